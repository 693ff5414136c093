// Measures printed pages with poppler's tools: word boxes, page count, embedded fonts.
import { execFileSync } from 'node:child_process';

export const CM_PT = 72 / 2.54;
export const KENAR = 2.5 * CM_PT;
export const A4 = { en: 21 * CM_PT, boy: 29.7 * CM_PT };

export interface Kelime {
  sayfa: number;
  metin: string;
  x0: number;
  y0: number;
  x1: number;
  y1: number;
}

export function kelimeler(pdf: string): Kelime[] {
  const html = execFileSync('pdftotext', ['-bbox', pdf, '-'], { encoding: 'utf8' });
  const sonuc: Kelime[] = [];
  html.split('<page ').slice(1).forEach((sayfa, i) => {
    for (const m of sayfa.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g)) {
      sonuc.push({ sayfa: i + 1, metin: m[5]!, x0: +m[1]!, y0: +m[2]!, x1: +m[3]!, y1: +m[4]! });
    }
  });
  return sonuc;
}

export const sayfaSayisi = (pdf: string): number =>
  Number(/Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [pdf], { encoding: 'utf8' }))?.[1]);

// The font lines of `pdffonts`, without its two heading lines.
export const yaziTipleri = (pdf: string): string[] =>
  execFileSync('pdffonts', [pdf], { encoding: 'utf8' }).trim().split('\n').slice(2);

// A body of n numbered lines, for page-count cases.
export const govdeSatirlari = (n: number): string => Array.from({ length: n }, (_, i) => `Metin satırı ${i + 1}`).join('\n');
