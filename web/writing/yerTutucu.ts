import { kucukHarf } from './turkce';

/** An unfilled value: an upper-case token in square brackets, such as [DAVALI_ADRESI]. */
export const YER_TUTUCU = /\[[A-ZÇĞİÖŞÜ0-9_]{2,}\]/gu;

/** The distinct placeholder tokens of a text, brackets removed, in order of first appearance. */
export function yerTutuculariBul(metin: string): string[] {
  return [...new Set(Array.from(metin.matchAll(YER_TUTUCU), (m) => m[0].slice(1, -1)))];
}

/** "DAVALI_ADRESI" → "davali adresi", as the page view shows it. */
export function yerTutucuGorunumu(ad: string): string {
  return kucukHarf(ad).replace(/_/g, ' ');
}

export function yerTutucuIpucu(ad: string): string {
  return `Doldurulması gereken alan: ${yerTutucuGorunumu(ad)}`;
}

export type MetinParcasi = { metin: string } | { alan: string };

/** A line cut into plain text and placeholders, for marking the fields to fill. */
export function yerTutucuParcalari(metin: string): MetinParcasi[] {
  const parcalar: MetinParcasi[] = [];
  let son = 0;
  for (const m of metin.matchAll(YER_TUTUCU)) {
    if (m.index > son) parcalar.push({ metin: metin.slice(son, m.index) });
    parcalar.push({ alan: m[0].slice(1, -1) });
    son = m.index + m[0].length;
  }
  if (son < metin.length) parcalar.push({ metin: metin.slice(son) });
  return parcalar;
}
