// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { exportDraftAsUdf } from '../practice/udf';
import { boyutSinifi, exportDraftAsDocx } from './index';

describe('petition downloads', () => {
  let indirilenler: { ad: string; tur: string; url: string }[];
  let birakilan: string[];

  beforeEach(() => {
    vi.useFakeTimers();
    indirilenler = [];
    birakilan = [];
    let sira = 0;
    const bloblar = new Map<string, Blob>();
    vi.spyOn(URL, 'createObjectURL').mockImplementation((b) => {
      const url = `blob:test/${++sira}`;
      bloblar.set(url, b as Blob);
      return url;
    });
    vi.spyOn(URL, 'revokeObjectURL').mockImplementation((url) => void birakilan.push(url));
    vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
      indirilenler.push({ ad: this.download, tur: bloblar.get(this.href)?.type ?? '', url: this.href });
    });
  });

  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  it.each<[string, (metin: string, ad: string, kayit: (olay: string, ayrinti: { chars: string }) => void) => unknown, string, string, string, string]>([
    ['Word', exportDraftAsDocx, 'dilekce-v2', 'dilekce-v2.docx', 'application/vnd.openxmlformats-officedocument.wordprocessingml.document', 'export_docx'],
    ['Word, name already ending in .docx', exportDraftAsDocx, 'dilekce.docx', 'dilekce.docx', 'application/vnd.openxmlformats-officedocument.wordprocessingml.document', 'export_docx'],
    ['UDF', exportDraftAsUdf, 'dilekce', 'dilekce.udf', 'application/octet-stream', 'export_udf'],
  ])('%s', async (_ad, disaAktar, dosyaAdi, indirilenAd, tur, olay) => {
    const olaylar: [string, { chars: string }][] = [];
    await disaAktar('x'.repeat(5001), dosyaAdi, (o, a) => olaylar.push([o, a]));
    expect(olaylar).toEqual([[olay, { chars: 'orta' }]]);
    expect(indirilenler).toEqual([{ ad: indirilenAd, tur, url: 'blob:test/1' }]);
    expect(document.querySelectorAll('a')).toHaveLength(0);
    vi.advanceTimersByTime(999);
    expect(birakilan).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(birakilan).toEqual(['blob:test/1']);
  });

  it('exports even when usage logging fails', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    exportDraftAsUdf('metin', 'd', () => {
      throw new Error('kayıt yok');
    });
    expect(indirilenler.map((i) => i.ad)).toEqual(['d.udf']);
  });
});

describe('boyutSinifi', () => {
  it.each([[5000, 'kisa'], [5001, 'orta'], [20000, 'orta'], [20001, 'uzun']])('%i characters: %s', (n, sinif) => {
    expect(boyutSinifi('a'.repeat(n))).toBe(sinif);
  });
});
