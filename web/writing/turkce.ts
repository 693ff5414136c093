// Turkish case rules (dotted and dotless i) for matching petition text.
export const buyukHarf = (s: string): string => s.toLocaleUpperCase('tr-TR');
export const kucukHarf = (s: string): string => s.toLocaleLowerCase('tr-TR');

/** True when the text has a cased letter and nothing in lower case. */
export function tamamiBuyukHarf(s: string): boolean {
  return s !== kucukHarf(s) && s === buyukHarf(s);
}

/** "İSTANBUL" → "İstanbul" */
export function basHarfBuyuk(kelime: string): string {
  return kelime ? buyukHarf(kelime.charAt(0)) + kucukHarf(kelime.slice(1)) : kelime;
}
