// @vitest-environment node
import { strToU8, zipSync } from 'fflate';
import { describe, expect, it } from 'vitest';
import { davaDilekcesi } from '../../writing/test-fixtures/ornekler';
import { buildUdfBytes, buildUdfContentXml, extractUdfText, renderUdfXml, udfXmlToText } from './index';
import { ornekMetin } from './test-fixtures/ornekler';

// Damaged files of every shape: the reader answers text or one of its sentences, never throws,
// never reports success with nothing in hand.

const HATALAR = ['UDF dosyası açılamadı (bozuk arşiv olabilir).', 'UDF dosyası okunamadı (dosya bozuk olabilir).', 'UDF içeriği okunamadı.'];

function rastgele(tohum: number): () => number {
  let s = tohum >>> 0;
  return () => {
    s = (Math.imul(s, 1664525) + 1013904223) >>> 0;
    return s / 2 ** 32;
  };
}

const PARCALAR = ['<', '>', '"', "'", '&', '&#x;', ']]>', '<![CDATA[', '</paragraph>', '<paragraph', '</content>', '/>', '=', '-99', '99999', '\u200B', '<!--', '?>'];

function boz(xml: string, r: () => number): string {
  const i = Math.floor(r() * xml.length);
  switch (Math.floor(r() * 3)) {
    case 0:
      return xml.slice(0, i) + xml.slice(i + 1 + Math.floor(r() * 40));
    case 1:
      return xml.slice(0, i) + PARCALAR[Math.floor(r() * PARCALAR.length)] + xml.slice(i);
    default:
      return xml.slice(0, i);
  }
}

function gecerliSonuc(sonuc: ReturnType<typeof extractUdfText>): boolean {
  return sonuc.tamam ? sonuc.metin.trim() !== '' : HATALAR.includes(sonuc.hata);
}

describe('damaged UDF files', () => {
  it.each([
    ['lists and tables', ornekMetin('listeler-tablolar.xml')],
    ['a written petition', buildUdfContentXml(davaDilekcesi())],
  ])('content documents of %s, damaged 400 ways', (_ad, xml) => {
    const r = rastgele(20261215);
    for (let n = 0; n < 400; n++) {
      let bozuk = xml;
      for (let k = 1 + Math.floor(r() * 4); k > 0; k--) bozuk = boz(bozuk, r);
      expect(() => renderUdfXml(bozuk)).not.toThrow();
      expect(typeof udfXmlToText(bozuk)).toBe('string');
      const sonuc = extractUdfText(zipSync({ 'content.xml': strToU8(bozuk) }));
      expect(gecerliSonuc(sonuc), JSON.stringify(sonuc).slice(0, 200)).toBe(true);
    }
  });

  it('archives cut off at every length', () => {
    const baytlar = buildUdfBytes('DAVACI: Ali\nAÇIKLAMALAR\nMetin.');
    for (let n = 0; n < baytlar.length; n++) {
      const sonuc = extractUdfText(baytlar.slice(0, n));
      expect(sonuc).toEqual({ tamam: false, hata: HATALAR[0] });
    }
    expect(extractUdfText(baytlar)).toEqual({ tamam: true, metin: 'DAVACI: Ali\nAÇIKLAMALAR\nMetin.' });
  });

  it('archives with a flipped byte give the petition unchanged or an error, never other text', () => {
    const metin = davaDilekcesi();
    const baytlar = buildUdfBytes(metin);
    const r = rastgele(7);
    for (let n = 0; n < 300; n++) {
      const bozuk = baytlar.slice();
      bozuk[Math.floor(r() * bozuk.length)] ^= 1 + Math.floor(r() * 255);
      const sonuc = extractUdfText(bozuk);
      if (sonuc.tamam) expect(sonuc.metin).toBe(metin);
      else expect(HATALAR).toContain(sonuc.hata);
    }
  });
});
