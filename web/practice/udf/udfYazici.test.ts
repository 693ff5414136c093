import { unzipSync } from 'fflate';
import { describe, expect, it } from 'vitest';
import { davaDilekcesi } from '../../writing/test-fixtures/ornekler';
import { buildUdfBlob, buildUdfBytes, buildUdfContentXml, extractUdfText, parseXml } from './index';

const metneDon = (metin: string): string => {
  const sonuc = extractUdfText(buildUdfBytes(metin));
  if (!sonuc.tamam) throw new Error(sonuc.hata);
  return sonuc.metin;
};

const paragrafAraliklari = (metin: string) =>
  parseXml(buildUdfContentXml(metin))
    .children[0].children.find((c) => c.tag === 'elements')!
    .children.map((p) => p.children.map((c) => [Number(c.attrs.startOffset), Number(c.attrs.length)]));

describe('buildUdfContentXml', () => {
  it('writes the content document line by line', () => {
    const metin = 'ANKARA 1. İŞ MAHKEMESİNE\nDAVACI : Ali\n\nSaygılarımla arz ederim.\nAv. Şule';
    const tnr = 'family="Times New Roman" size="12"';
    expect(buildUdfContentXml(metin)).toBe(
      [
        '<?xml version="1.0" encoding="UTF-8" ?>',
        '<template format_id="1.8">',
        `<content><![CDATA[${metin}]]></content>`,
        '<properties><pageFormat mediaSizeName="1" leftMargin="70.866" rightMargin="70.866" topMargin="70.866" bottomMargin="70.866" paperOrientation="1" headerFOffset="20.0" footerFOffset="20.0" /></properties>',
        '<elements resolver="hvl-default">',
        `<paragraph Alignment="1" LeftIndent="0.0" RightIndent="0.0" LineSpacing="0.50"><content ${tnr} bold="true" startOffset="0" length="25" /></paragraph>`,
        `<paragraph Alignment="0" LeftIndent="0.0" RightIndent="0.0" SpaceBelow="3.0" LineSpacing="0.50"><content ${tnr} bold="true" startOffset="25" length="8" /><content ${tnr} startOffset="33" length="5" /></paragraph>`,
        `<paragraph Alignment="0" LeftIndent="0.0" RightIndent="0.0" LineSpacing="0.50"><content ${tnr} startOffset="38" length="1" /></paragraph>`,
        `<paragraph Alignment="0" LeftIndent="0.0" RightIndent="0.0" SpaceBelow="3.0" LineSpacing="0.50"><content ${tnr} startOffset="39" length="25" /></paragraph>`,
        `<paragraph Alignment="2" LeftIndent="0.0" RightIndent="0.0" LineSpacing="0.50"><content ${tnr} startOffset="64" length="8" /></paragraph>`,
        '</elements>',
        '<styles><style name="default" description="Geçerli" family="Dialog" size="12" bold="false" italic="false" foreground="-13421773" FONT_ATTRIBUTE_KEY="javax.swing.plaf.FontUIResource[family=Dialog,name=Dialog,style=plain,size=12]" /><style name="hvl-default" description="Gövde" family="Times New Roman" size="12" bold="false" italic="false" foreground="-13421773" /></styles>',
        '</template>',
        '',
      ].join('\n'),
    );
  });

  it('indents and spaces body, heading and item paragraphs', () => {
    const xml = buildUdfContentXml('DAVACI: A\nAÇIKLAMALAR\nDavalı borcunu ödemedi.\n1. Sözleşme');
    expect(xml.match(/<paragraph [^>]*>/g)?.slice(1)).toEqual([
      '<paragraph Alignment="0" LeftIndent="0.0" RightIndent="0.0" SpaceAbove="6.0" SpaceBelow="6.0" LineSpacing="0.50">',
      '<paragraph Alignment="3" LeftIndent="0.0" RightIndent="0.0" FirstLineIndent="35.433" SpaceBelow="6.0" LineSpacing="0.50">',
      '<paragraph Alignment="3" LeftIndent="0.0" RightIndent="0.0" SpaceBelow="6.0" LineSpacing="0.50">',
    ]);
  });

  it.each<[string, string, number[][][]]>([
    ['one line', 'Tek satır', [[[0, 9]]]],
    ['UTF-16 code units around characters outside the BMP', 'A📎\n𝔸B', [[[0, 4]], [[4, 3]]]],
    ['a label line that is only a label', 'DAVACI:\nKONU: x', [[[0, 8]], [[8, 5], [13, 2]]]],
    ['an empty last line', 'A\n', [[[0, 2]], [[2, 0]]]],
  ])('ranges: %s', (_ad, metin, araliklar) => {
    expect(paragrafAraliklari(metin)).toEqual(araliklar);
  });
});

describe('text → UDF → text', () => {
  it.each([
    ['a claim petition with tabs, long lines, items and a signature', davaDilekcesi()],
    ['"]]>" inside the text', 'Metin ]]> içinde ]]]]> iki kez\nve <![CDATA[ açılışı'],
    ['characters outside the BMP', 'Ek 📎 ve 𝔸\nİkinci satır'],
    ['a single character', 'A'],
    ['empty lines at both ends', '\n\nOrta\n\n'],
  ])('%s', (_ad, metin) => {
    expect(metneDon(metin)).toBe(metin);
  });

  it('stores Windows line ends as LF and drops characters XML cannot hold', () => {
    expect(metneDon('A\r\nB\u0007\rC')).toBe('A\nB\nC');
  });
});

describe('buildUdfBlob', () => {
  it('is a ZIP with one deflated content.xml', async () => {
    const blob = buildUdfBlob('Dilekçe');
    expect(blob.type).toBe('application/octet-stream');
    const baytlar = new Uint8Array(await blob.arrayBuffer());
    expect(Object.keys(unzipSync(baytlar))).toEqual(['content.xml']);
    expect(baytlar[8] | (baytlar[9] << 8)).toBe(8);
  });
});
