// @vitest-environment jsdom
import { strFromU8, unzipSync } from 'fflate';
import { davaDilekcesi } from './test-fixtures/ornekler';
import { describe, expect, it } from 'vitest';
import { buildDocxBytes, uzantiliAd } from './index';

const W = 'http://schemas.openxmlformats.org/wordprocessingml/2006/main';

async function docxAc(metin: string, baslik = 'dilekce.docx') {
  const dosyalar = unzipSync(await buildDocxBytes(metin, baslik));
  const xml = (ad: string): Document => {
    const belge = new DOMParser().parseFromString(strFromU8(dosyalar[ad]), 'application/xml');
    expect(belge.getElementsByTagName('parsererror')).toHaveLength(0);
    return belge;
  };
  const belge = xml('word/document.xml');
  const govde = belge.getElementsByTagNameNS(W, 'body')[0];
  const paragraflar = Array.from(govde.children).filter((c) => c.localName === 'p');
  return { dosyalar, xml, belge, paragraflar };
}

const ogeler = (kok: Element, ad: string): Element[] => Array.from(kok.getElementsByTagNameNS(W, ad));
/** An on/off property such as w:b holds unless its value says false. */
const acik = (kok: Element, ad: string): boolean =>
  ogeler(kok, ad).some((o) => !['false', '0'].includes(o.getAttributeNS(W, 'val') ?? ''));
const deger = (kok: Element, ad: string, nitelik = 'val'): string | null =>
  ogeler(kok, ad)[0]?.getAttributeNS(W, nitelik) ?? null;

/** A paragraph's text as Word shows it: text runs and tab elements in order. */
function paragrafMetni(p: Element): string {
  return ogeler(p, 'r')
    .flatMap((r) => Array.from(r.children))
    .map((c) => (c.localName === 't' ? c.textContent : c.localName === 'tab' ? '\t' : ''))
    .join('');
}

describe('buildDocxBytes', () => {
  it('keeps every character of every line, one paragraph per line', async () => {
    const metin = davaDilekcesi();
    const { paragraflar } = await docxAc(metin);
    expect(paragraflar.map(paragrafMetni)).toEqual(metin.split('\n'));
  });

  it('lays the page out as A4 with 2.5 cm margins and numbered pages', async () => {
    const { belge, dosyalar, xml } = await docxAc('ANKARA 1. İŞ MAHKEMESİNE');
    const bolum = ogeler(belge.documentElement, 'sectPr')[0];
    expect([deger(bolum, 'pgSz', 'w'), deger(bolum, 'pgSz', 'h')]).toEqual(['11907', '16840']);
    const kenar = ogeler(bolum, 'pgMar')[0];
    expect(['top', 'right', 'bottom', 'left'].map((k) => kenar.getAttributeNS(W, k))).toEqual(['1418', '1418', '1418', '1418']);

    const stiller = xml('word/styles.xml').documentElement;
    const varsayilan = ogeler(stiller, 'docDefaults')[0];
    expect([deger(varsayilan, 'rFonts', 'ascii'), deger(varsayilan, 'sz'), deger(varsayilan, 'spacing', 'line')]).toEqual(['Times New Roman', '24', '360']);

    const altlikAdi = Object.keys(dosyalar).find((ad) => /^word\/footer\d*\.xml$/.test(ad));
    const altlik = xml(altlikAdi ?? '').documentElement;
    expect(ogeler(altlik, 't').map((t) => t.textContent)).toEqual(['Sayfa ', ' / ']);
    expect(ogeler(altlik, 'instrText').map((t) => t.textContent?.trim())).toEqual(['PAGE', 'NUMPAGES']);
    expect(deger(altlik, 'jc')).toBe('center');
    expect(ogeler(altlik, 'sz').every((s) => s.getAttributeNS(W, 'val') === '20')).toBe(true);

    const cekirdek = strFromU8(dosyalar['docProps/core.xml']);
    expect(cekirdek).toContain('<dc:creator>Mizanet AI</dc:creator>');
    expect(cekirdek).toContain('<dc:title>dilekce.docx</dc:title>');
  });

  it('gives each line kind its paragraph style', async () => {
    const metin = [
      "ANKARA 1. ASLİYE HUKUK MAHKEMESİ'NE", 'DAVACI      : Ali', 'AÇIKLAMALAR', 'Davalı borcunu ödememiştir.',
      '1. Sözleşme', 'Saygılarımla arz ederim.', 'Av. X',
    ].join('\n');
    const { paragraflar } = await docxAc(metin);
    const bicim = (p: Element) => ({
      jc: deger(p, 'jc'),
      once: deger(p, 'spacing', 'before'),
      sonra: deger(p, 'spacing', 'after'),
      satir: deger(p, 'spacing', 'line'),
      girinti: deger(p, 'ind', 'firstLine'),
      birlikte: acik(p, 'keepNext'),
      bolunmez: acik(p, 'keepLines'),
      kalin: ogeler(p, 'r').map((r) => acik(r, 'b')),
      yazi: ogeler(p, 'r').map((r) => `${deger(r, 'rFonts', 'ascii')}/${deger(r, 'sz')}`),
    });
    const tnr = 'Times New Roman/24';
    expect(paragraflar.map(bicim)).toEqual([
      { jc: 'center', once: '0', sonra: '0', satir: '360', girinti: null, birlikte: false, bolunmez: false, kalin: [true], yazi: [tnr] },
      { jc: 'left', once: '0', sonra: '60', satir: '360', girinti: null, birlikte: false, bolunmez: false, kalin: [true, false], yazi: [tnr, tnr] },
      { jc: 'left', once: '120', sonra: '120', satir: '360', girinti: null, birlikte: true, bolunmez: false, kalin: [true], yazi: [tnr] },
      { jc: 'both', once: '0', sonra: '120', satir: '360', girinti: '709', birlikte: false, bolunmez: false, kalin: [false], yazi: [tnr] },
      { jc: 'both', once: '0', sonra: '120', satir: '360', girinti: null, birlikte: false, bolunmez: false, kalin: [false], yazi: [tnr] },
      { jc: 'both', once: '0', sonra: '120', satir: '360', girinti: '709', birlikte: false, bolunmez: false, kalin: [false], yazi: [tnr] },
      { jc: 'right', once: '0', sonra: '0', satir: '360', girinti: null, birlikte: true, bolunmez: true, kalin: [false], yazi: [tnr] },
    ]);
    expect(ogeler(paragraflar[1], 't').map((t) => t.textContent)).toEqual(['DAVACI      :', ' Ali']);
  });

  it.each([
    ['an empty petition', '', ['']],
    ['three empty lines in a row', 'A\n\n\n\nB', ['A', '', '', '', 'B']],
    ['characters XML cannot hold', 'A\u0001B\u000C\r\nC\uD800', ['AB', 'C\uFFFD']],
  ])('%s', async (_ad, metin, satirlar) => {
    const { paragraflar } = await docxAc(metin);
    expect(paragraflar.map(paragrafMetni)).toEqual(satirlar);
  });
});

describe('uzantiliAd', () => {
  it.each([
    ['dilekce-v2', '.docx', 'dilekce-v2.docx'],
    ['dilekce.docx', '.docx', 'dilekce.docx'],
    ['DILEKCE.DOCX', '.docx', 'DILEKCE.DOCX'],
    ['dilekce.docx', '.udf', 'dilekce.docx.udf'],
  ])('%s + %s', (ad, uzanti, beklenen) => {
    expect(uzantiliAd(ad, uzanti)).toBe(beklenen);
  });
});
