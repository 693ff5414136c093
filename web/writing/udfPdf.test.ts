import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium, type Browser } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { buildUdfContentXml, renderUdfPrintHtml } from '../practice/udf';
import { davaDilekcesi } from './test-fixtures/ornekler';
import { A4, govdeSatirlari, kelimeler, KENAR, sayfaSayisi, serifGomuluOlmali, turkceHarflerOlmali } from './test-fixtures/pdfOlcum';

// Prints the rendered UDF page in Chromium, as the program's own print does, and measures the
// printed pages. LibreOffice reads HTML through its web importer, which drops the print page's
// margins and the paragraph styles, so it would measure its own layout rather than ours.

const CHROMIUM = '/usr/bin/chromium';
const chromiumVar = existsSync(CHROMIUM);
if (!chromiumVar) console.warn('[udf-pdf] Chromium bulunamadı: UDF sayfasının PDF denetimi atlandı (Debian: chromium).');

describe.skipIf(!chromiumVar)('rendered UDF page printed to PDF', () => {
  let klasor = '';
  let tarayici: Browser | undefined;
  const pdf = (ad: string): string => join(klasor, `${ad}.pdf`);
  const belgeler: Record<string, string> = {
    dilekce: davaDilekcesi(),
    yirmi: govdeSatirlari(20),
    elli: govdeSatirlari(50),
    doksan: govdeSatirlari(90),
  };

  beforeAll(async () => {
    klasor = mkdtempSync(join(tmpdir(), 'udf-pdf-'));
    tarayici = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: ['--no-sandbox', '--disable-gpu'] });
    const sayfa = await tarayici.newPage();
    for (const [ad, metin] of Object.entries(belgeler)) {
      await sayfa.setContent(renderUdfPrintHtml(buildUdfContentXml(metin)), { waitUntil: 'load' });
      await sayfa.pdf({ path: pdf(ad), preferCSSPageSize: true, printBackground: true });
    }
  }, 120_000);

  afterAll(async () => {
    await tarayici?.close();
    if (klasor) rmSync(klasor, { recursive: true, force: true });
  });

  it('prints on A4 with 2.5 cm margins on every side of every page', () => {
    const bilgi = execFileSync('pdfinfo', ['-f', '1', '-l', '99', pdf('dilekce')], { encoding: 'utf8' });
    const boyutlar = Array.from(bilgi.matchAll(/Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/g));
    expect(boyutlar.length).toBe(sayfaSayisi(pdf('dilekce')));
    for (const [, en, boy] of boyutlar) {
      expect(Number(en)).toBeCloseTo(A4.en, 0);
      expect(Number(boy)).toBeCloseTo(A4.boy, 0);
    }

    const govde = kelimeler(pdf('dilekce'));
    expect(sayfaSayisi(pdf('dilekce'))).toBeGreaterThan(1);
    const solda = Math.min(...govde.map((k) => k.x0));
    const sagda = Math.max(...govde.map((k) => k.x1));
    expect(solda).toBeGreaterThan(KENAR - 1);
    expect(solda).toBeLessThan(KENAR + 1);
    // Justified body lines reach the right margin.
    expect(sagda).toBeGreaterThan(A4.en - KENAR - 1.5);
    expect(sagda).toBeLessThan(A4.en - KENAR + 1);
    for (const sayfa of new Set(govde.map((k) => k.sayfa))) {
      const buSayfa = govde.filter((k) => k.sayfa === sayfa);
      const ust = Math.min(...buSayfa.map((k) => k.y0));
      // A page that follows another starts its text right at the top margin, not at the paper's edge.
      expect(ust).toBeGreaterThan(KENAR - 1);
      expect(ust).toBeLessThan(KENAR + 18);
      expect(Math.max(...buSayfa.map((k) => k.y1))).toBeLessThan(A4.boy - KENAR + 1);
    }
  });

  it('uses the Times New Roman face (or its metric twin), embedded, regular and bold', () => {
    serifGomuluOlmali(pdf('dilekce'));
  });

  it('keeps every Turkish letter on the page', () => {
    turkceHarflerOlmali(pdf('dilekce'));
  });

  // Each line is 12 pt at 1.5 spacing, 18 pt, with no space between them; the page holds
  // 841.89 - 2 x 70.87 = 700.16 pt, so 38 lines (684 pt) fit and the 39th moves on.
  it.each([
    ['yirmi', 20, 1],
    ['elli', 50, 2],
    ['doksan', 90, 3],
  ])('breaks %s lines onto the expected pages, none lost', (ad, satirSayisi, beklenen) => {
    expect(sayfaSayisi(pdf(ad))).toBe(beklenen);
    const sayilar = kelimeler(pdf(ad))
      .filter((k) => /^\d+$/.test(k.metin))
      .map((k) => ({ no: Number(k.metin), sayfa: k.sayfa }));
    expect(sayilar.map((s) => s.no)).toEqual(Array.from({ length: satirSayisi }, (_, i) => i + 1));
    expect(sayilar.filter((s) => s.sayfa === 1).length).toBe(Math.min(satirSayisi, 38));
  });
});
