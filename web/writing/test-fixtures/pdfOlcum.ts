// Measures printed pages with poppler's tools: word boxes, page count, embedded fonts.
import { execFileSync } from 'node:child_process';
import { expect } from 'vitest';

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

// The shared layout's serif face (or its metric twin), embedded, in regular and bold.
export function serifGomuluOlmali(pdf: string): void {
  const satirlar = yaziTipleri(pdf);
  const yazilar = satirlar.map((s) => s.split(/\s+/)[0]!.replace(/^[A-Z]{6}\+/, ''));
  expect(yazilar).toEqual(
    expect.arrayContaining([
      expect.stringMatching(/^(TimesNewRomanPS-BoldMT|LiberationSerif-Bold)$/),
      expect.stringMatching(/^(TimesNewRomanPSMT|LiberationSerif)$/),
    ]),
  );
  expect(yazilar.every((y) => /^(TimesNewRoman|LiberationSerif)/.test(y))).toBe(true);
  expect(satirlar.every((s) => / yes yes yes /.test(s))).toBe(true);
}

// Pieces of the sample petition with every Turkish letter, as they must come out of the page.
export function turkceHarflerOlmali(pdf: string): void {
  const metin = execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8' }).replace(/\s+/g, ' ');
  for (const parca of ["İSTANBUL ANADOLU NÖBETÇİ ASLİYE TİCARET MAHKEMESİ'NE", 'Çağlar ÖZTÜRK', 'Av. Şule IŞIK', 'İstiklal Cad. No:7 Beyoğlu/İSTANBUL', 'yükletilmesine', 'Vekâletname']) {
    expect(metin).toContain(parca);
  }
}
