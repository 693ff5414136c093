// List markers as the UYAP editor numbers and bullets its paragraphs.

const ROMA_CIFTLERI: readonly [number, string][] = [
  [1000, 'm'], [900, 'cm'], [500, 'd'], [400, 'cd'], [100, 'c'], [90, 'xc'],
  [50, 'l'], [40, 'xl'], [10, 'x'], [9, 'ix'], [5, 'v'], [4, 'iv'], [1, 'i'],
];

/** Lower-case Roman numeral; empty for 0 or less. */
export function toRoman(n: number): string {
  let kalan = Math.floor(n);
  let sonuc = '';
  for (const [deger, harf] of ROMA_CIFTLERI) {
    while (kalan >= deger) {
      sonuc += harf;
      kalan -= deger;
    }
  }
  return sonuc;
}

/** Bijective base 26: 1 a, 26 z, 27 aa. Empty for 0 or less. */
export function toAlpha(n: number): string {
  let kalan = Math.floor(n);
  let sonuc = '';
  while (kalan > 0) {
    kalan -= 1;
    sonuc = String.fromCharCode(97 + (kalan % 26)) + sonuc;
    kalan = Math.floor(kalan / 26);
  }
  return sonuc;
}

/** The marker of the n-th item of a numbered list. */
export function numberMarker(tur: string | undefined, n: number): string {
  switch (tur) {
    case 'NUMBER_TYPE_NUMBER_PARANTHESE':
    case 'NUMBER_TYPE_NUMBER_PARANTHESE_2':
      return `${n})`;
    case 'NUMBER_TYPE_NUMBER_TRE':
      return String(n);
    case 'NUMBER_TYPE_ROMAN_BIG_DOT':
      return `${toRoman(n).toUpperCase()}.`;
    case 'NUMBER_TYPE_ROMAN_SMALL_DOT':
      return `${toRoman(n)}.`;
    case 'NUMBER_TYPE_CHAR_BIG_DOT':
    case 'NUMBER_TYPE_CHAR_BIG_2':
      return `${toAlpha(n).toUpperCase()}.`;
    case 'NUMBER_TYPE_CHAR_SMALL_DOT':
      return `${toAlpha(n)}.`;
    case 'NUMBER_TYPE_CHAR_SMALL_PARANTHESE':
      return `${toAlpha(n)})`;
    default:
      return `${n}.`;
  }
}

export const BULLET: Readonly<Record<string, string>> = Object.freeze({
  BULLET_TYPE_RECTANGLE: '■',
  BULLET_TYPE_RECTANGLE_D: '□',
  BULLET_TYPE_DIAMOND: '◆',
  BULLET_TYPE_DIAMOND_2: '◇',
  BULLET_TYPE_ARROW: '➢',
  BULLET_TYPE_TRIANGLE: '►',
});

export function bulletMarker(tur: string | undefined): string {
  return tur !== undefined && Object.hasOwn(BULLET, tur) ? BULLET[tur] : '•';
}

/** A signed 32-bit ARGB colour as "#rrggbb"; alpha is ignored. */
export function argbHex(argb: number): string {
  return `#${((argb >>> 0) & 0xffffff).toString(16).padStart(6, '0')}`;
}
