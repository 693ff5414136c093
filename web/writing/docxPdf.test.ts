import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { buildDocxBytes } from './index';
import { davaDilekcesi } from './test-fixtures/ornekler';
import { A4, govdeSatirlari, kelimeler, KENAR, serifGomuluOlmali, turkceHarflerOlmali } from './test-fixtures/pdfOlcum';

// Opens the written Word files in LibreOffice, as a colleague would, and measures the printed pages.

function komutVar(ad: string): boolean {
  try {
    execFileSync('sh', ['-c', `command -v ${ad}`], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

const sofficeVar = komutVar('soffice');
if (!sofficeVar) console.warn('[docx-pdf] soffice bulunamadı: LibreOffice ile PDF denetimi atlandı (Debian: libreoffice-writer).');

describe.skipIf(!sofficeVar)('DOCX opened in LibreOffice', () => {
  let klasor = '';
  const pdf = (ad: string): string => join(klasor, `${ad}.pdf`);
  const belgeler: Record<string, string> = {
    dilekce: davaDilekcesi(),
    yirmi: govdeSatirlari(20),
    elli: govdeSatirlari(50),
    doksan: govdeSatirlari(90),
  };

  beforeAll(async () => {
    klasor = mkdtempSync(join(tmpdir(), 'docx-pdf-'));
    const dosyalar = await Promise.all(
      Object.entries(belgeler).map(async ([ad, metin]) => {
        const yol = join(klasor, `${ad}.docx`);
        writeFileSync(yol, await buildDocxBytes(metin, `${ad}.docx`));
        return yol;
      }),
    );
    // A private profile, so a LibreOffice already running for someone else is not reused.
    const profil = pathToFileURL(join(klasor, 'profil')).href;
    execFileSync('soffice', [`-env:UserInstallation=${profil}`, '--headless', '--convert-to', 'pdf', '--outdir', klasor, ...dosyalar], {
      stdio: 'ignore',
      timeout: 170_000,
    });
  }, 180_000);

  afterAll(() => {
    if (klasor) rmSync(klasor, { recursive: true, force: true });
  });

  it('prints on A4 with 2.5 cm margins on every side', () => {
    const bilgi = execFileSync('pdfinfo', [pdf('dilekce')], { encoding: 'utf8' });
    const [, en, boy] = /Page size:\s+([\d.]+) x ([\d.]+) pts/.exec(bilgi) ?? [];
    expect(Number(en)).toBeCloseTo(A4.en, 0);
    expect(Number(boy)).toBeCloseTo(A4.boy, 0);

    const govde = kelimeler(pdf('dilekce')).filter((k) => !/^(Sayfa|\/|\d+)$/.test(k.metin));
    const solda = Math.min(...govde.map((k) => k.x0));
    const sagda = Math.max(...govde.map((k) => k.x1));
    expect(solda).toBeGreaterThan(KENAR - 1);
    expect(solda).toBeLessThan(KENAR + 1);
    // Justified body lines reach the right margin.
    expect(sagda).toBeGreaterThan(A4.en - KENAR - 1.5);
    expect(sagda).toBeLessThan(A4.en - KENAR + 1);
    for (const sayfa of new Set(govde.map((k) => k.sayfa))) {
      const buSayfa = govde.filter((k) => k.sayfa === sayfa);
      expect(Math.min(...buSayfa.map((k) => k.y0))).toBeGreaterThan(KENAR - 1);
      expect(Math.max(...buSayfa.map((k) => k.y1))).toBeLessThan(A4.boy - KENAR + 1);
    }
  });

  it('uses the Times New Roman face (or its metric twin), embedded, regular and bold', () => {
    serifGomuluOlmali(pdf('dilekce'));
  });

  it('keeps every Turkish letter on the page', () => {
    turkceHarflerOlmali(pdf('dilekce'));
  });

  it.each([
    ['yirmi', 1],
    ['elli', 2],
    ['doksan', 3],
  ])('numbers the pages of %s lines "Sayfa N / M"', (ad, sayfaSayisi) => {
    const bilgi = execFileSync('pdfinfo', [pdf(ad)], { encoding: 'utf8' });
    expect(/Pages:\s+(\d+)/.exec(bilgi)?.[1]).toBe(String(sayfaSayisi));
    const metin = execFileSync('pdftotext', [pdf(ad), '-'], { encoding: 'utf8' });
    const numaralar = Array.from(metin.matchAll(/Sayfa (\d+) \/ (\d+)/g), (m) => `${m[1]}/${m[2]}`);
    expect(numaralar).toEqual(Array.from({ length: sayfaSayisi }, (_, i) => `${i + 1}/${sayfaSayisi}`));
  });
});
