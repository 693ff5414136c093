import type { SatirTuru } from './satirSiniflandirici';

// One layout for every petition output (Word, UDF, print), so the three look alike.
export const DILEKCE_DUZENI = {
  kenarCm: 2.5,
  aile: 'Times New Roman',
  punto: 12,
  satirAraligi: 1.5,
  sayfaNoPunto: 10,
  sayfaGenislikCm: 21,
  sayfaYukseklikCm: 29.7,
} as const;

export type Hiza = 'sol' | 'orta' | 'sag' | 'iki-yana';

export interface SatirStili {
  hiza: Hiza;
  /** `"etiket"`: only the label, up to and including the first colon, is bold. */
  kalin: boolean | 'etiket';
  oncePt: number;
  sonraPt: number;
  ilkSatirCm?: number;
  sonrakiyleBirlikte?: boolean;
  bolunmez?: boolean;
}

export const SATIR_STILI: Readonly<Record<SatirTuru, SatirStili>> = {
  bos: { hiza: 'sol', kalin: false, oncePt: 0, sonraPt: 0 },
  mahkeme: { hiza: 'orta', kalin: true, oncePt: 0, sonraPt: 0 },
  etiket: { hiza: 'sol', kalin: 'etiket', oncePt: 0, sonraPt: 3 },
  kimlik: { hiza: 'sol', kalin: false, oncePt: 0, sonraPt: 3 },
  bolum: { hiza: 'sol', kalin: true, oncePt: 6, sonraPt: 6, sonrakiyleBirlikte: true },
  govde: { hiza: 'iki-yana', kalin: false, oncePt: 0, sonraPt: 6, ilkSatirCm: 1.25 },
  madde: { hiza: 'iki-yana', kalin: false, oncePt: 0, sonraPt: 6 },
  imza: { hiza: 'sag', kalin: false, oncePt: 0, sonraPt: 0, bolunmez: true, sonrakiyleBirlikte: true },
};

/** Centimetres to twips, rounded half up (2.5 cm → 1418). */
export function cmTwip(cm: number): number {
  return Math.floor(cm * 567 + 0.5);
}

export function ptTwip(pt: number): number {
  return Math.round(pt * 20);
}

/** Centimetres to points, to three decimals (2.5 cm → 70.866). */
export function cmPt(cm: number): number {
  return Math.round(cm * 28.3465 * 1000) / 1000;
}
