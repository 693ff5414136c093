/**
 * Where a finding's quotation sits in the text, as [start, end) in UTF-16 units, for selecting it
 * in the editor. The backend may quote a long passage with a changed ending, so the opening
 * 40 characters are tried when the whole quotation is not found.
 */
export function alintiAraligi(metin: string, alinti: string): [number, number] | null {
  const aranan = alinti.trim();
  if (aranan === '') return null;
  const tam = metin.indexOf(aranan);
  if (tam >= 0) return [tam, tam + aranan.length];
  const bas = aranan.slice(0, 40);
  const kismi = metin.indexOf(bas);
  return kismi >= 0 ? [kismi, kismi + bas.length] : null;
}

/** The scroll position that puts a line a third of the way down the view. */
export function ucteBirKaydirma(satirUstu: number, gorunumYuksekligi: number): number {
  return Math.max(0, satirUstu - gorunumYuksekligi / 3);
}
