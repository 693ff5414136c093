// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { buildUdfContentXml, renderUdfXml } from './index';

function ciz(xml: string): HTMLElement {
  const kap = document.createElement('div');
  kap.innerHTML = renderUdfXml(xml);
  const sayfa = kap.firstElementChild as HTMLElement;
  expect(sayfa.className).toBe('udf-page');
  return sayfa;
}

/** The style attribute as written, property by property. */
function stil(el: Element | null | undefined): Record<string, string> {
  const sonuc: Record<string, string> = {};
  for (const bildirim of (el?.getAttribute('style') ?? '').split(';')) {
    const i = bildirim.indexOf(':');
    if (i > 0) sonuc[bildirim.slice(0, i).trim()] = bildirim.slice(i + 1).trim();
  }
  return sonuc;
}

const belge = (govde: string, metin: string, ek = ''): string =>
  `<template><content><![CDATA[${metin}]]></content>${ek}<elements>${govde}</elements></template>`;

describe('renderUdfXml', () => {
  it.each<[string, string, Record<string, string>]>([
    ['default margins without a page format', '', { width: '595.28pt', 'min-height': '841.89pt', padding: '14.17pt 28.35pt 14.17pt 42.52pt' }],
    ['margins from the page format', '<properties><pageFormat leftMargin="70.866" rightMargin="56.7" topMargin="70" bottomMargin="" /></properties>', { width: '595.28pt', padding: '70pt 56.7pt 14.17pt 70.87pt' }],
    ['a landscape page', '<properties><pageFormat paperOrientation="2" /></properties>', { width: '841.89pt', 'min-height': '595.28pt' }],
  ])('page: %s', (_ad, ek, beklenen) => {
    const sayfa = stil(ciz(belge('<paragraph><content startOffset="0" length="1"/></paragraph>', 'x', ek)));
    expect(sayfa).toMatchObject({ ...beklenen, 'max-width': '100%', 'font-family': "'Times New Roman',serif", 'font-size': '12pt' });
  });

  it('styles paragraphs by alignment, spacing and indents', () => {
    const sayfa = ciz(
      belge(
        '<paragraph Alignment="3" SpaceAbove="6" SpaceBelow="3.333" LineSpacing="0.5" FirstLineIndent="35.433" LeftIndent="10"><content startOffset="0" length="6"/></paragraph>' +
          '<paragraph Alignment="1"><content startOffset="6" length="4"/></paragraph>',
        'Gövde\nOrta',
      ),
    );
    const [govde, orta] = Array.from(sayfa.children);
    expect(stil(govde)).toEqual({
      margin: '0', 'white-space': 'pre-wrap', 'overflow-wrap': 'break-word', 'tab-size': '8', 'text-align': 'justify',
      'margin-top': '6pt', 'margin-bottom': '3.33pt', 'line-height': '1.5', 'margin-left': '10pt', 'text-indent': '35.43pt',
    });
    expect(govde.textContent).toBe('Gövde');
    expect(stil(orta)['text-align']).toBe('center');
  });

  it('puts list markers in front and hangs the text', () => {
    const liste = 'Numbered="true" NumberType="NUMBER_TYPE_ROMAN_SMALL_DOT" ListId="7"';
    const sayfa = ciz(
      belge(
        `<paragraph ${liste}><content startOffset="0" length="2"/></paragraph>` +
          `<paragraph ${liste} ListLevel="1" LeftIndent="10" RightIndent="5"><content startOffset="2" length="2"/></paragraph>` +
          '<paragraph Bulleted="true" BulletType="BULLET_TYPE_DIAMOND"><content startOffset="4" length="1"/></paragraph>' +
          '<paragraph><content startOffset="0" length="1"/></paragraph>',
        'a\nb\nc',
      ),
    );
    const [bir, iki, isaret, bos] = Array.from(sayfa.children);
    expect([bir, iki, isaret].map((p) => [p.firstElementChild?.textContent, p.textContent])).toEqual([
      ['i.', 'i.a'], ['ii.', 'ii.b'], ['◆', '◆c'],
    ]);
    expect(stil(bir)).toMatchObject({ 'margin-left': '18pt', 'text-indent': '-18pt' });
    expect(stil(iki)).toMatchObject({ 'margin-left': '46pt', 'text-indent': '-18pt', 'margin-right': '5pt' });
    expect(stil(bir.firstElementChild)).toEqual({ display: 'inline-block', 'min-width': '14pt' });
    expect(bos.innerHTML).toBe('<br>');
  });

  it('styles runs and keeps tabs and blanks', () => {
    const sayfa = ciz(
      belge(
        '<paragraph><content startOffset="0" length="1" family="Arial" size="14" bold="true" italic="true" underline="true" strikethrough="true" foreground="-65536" background="-256"/>' +
          '<tab/><content startOffset="1" length="1" family="Times New Roman" size="12" foreground="-16777216" bold="false"/><space/>' +
          '<content startOffset="2" length="1" family="O\'Brien \\ Sans"/></paragraph>',
        'abc',
      ),
    );
    const p = sayfa.firstElementChild!;
    expect(p.textContent).toBe('a\tb c');
    const [ilk, son] = Array.from(p.querySelectorAll('span'));
    expect(stil(ilk)).toEqual({
      'font-family': "'Arial'", 'font-size': '14pt', 'font-weight': 'bold', 'font-style': 'italic',
      'text-decoration': 'underline line-through', color: '#ff0000', 'background-color': '#ffff00',
    });
    expect(p.querySelectorAll('span')).toHaveLength(2);
    expect(stil(son)['font-family']).toBe("'O\\'Brien \\\\ Sans'");
  });

  it('draws images and page breaks', () => {
    const sayfa = ciz(
      belge(
        '<paragraph><image imageData=" /9j/4AAQ\n SkZJRg== " width="100" height="50.555"/></paragraph><page-break/>' +
          '<paragraph><image imageData="R0lGODlh"/><image imageData="  "/></paragraph>',
        '',
      ),
    );
    const resimler = Array.from(sayfa.querySelectorAll('img'));
    expect(resimler.map((r) => r.getAttribute('src'))).toEqual(['data:image/jpeg;base64,/9j/4AAQSkZJRg==', 'data:image/gif;base64,R0lGODlh']);
    expect(stil(resimler[0])).toEqual({ 'max-width': '100%', width: '100pt', height: '50.56pt' });
    expect(sayfa.children[1].textContent).toBe('──────── Sayfa Sonu ────────');
  });

  it('lays out tables with column weights, borders and fills', () => {
    const sayfa = ciz(
      belge(
        '<table columnCount="3" columnSpans="200,100" align="center" borderSpec="5" borderWidth="1" borderColor="-16776961">' +
          '<row height_min="20"><cell align="vcenter"><paragraph><content startOffset="0" length="1"/></paragraph></cell><cell fillColor="-256" borderStyle="borderStyle-none"/><cell fillColor="16777215" borderSpec="15" borderColor="-65536"/></row>' +
          '<row columnSpans="1,3"><cell/><cell align="bottom"/></row>' +
          '<row><cell colspan="3"><table><row><cell><paragraph><content startOffset="1" length="1"/></paragraph></cell></row></table></cell></row>' +
          '</table>',
        'AB',
      ),
    );
    const tablo = sayfa.querySelector('table')!;
    expect(stil(tablo)).toEqual({ 'border-collapse': 'collapse', 'table-layout': 'fixed', width: '100%', 'margin-left': 'auto', 'margin-right': 'auto' });
    const satirlar = Array.from(tablo.querySelector('tbody')!.children);
    expect(stil(satirlar[0])).toEqual({ height: '20pt' });
    const hucre = (r: number, c: number) => stil(satirlar[r].children[c]);
    expect([0, 1, 2].map((c) => hucre(0, c).width)).toEqual(['50%', '25%', '25%']);
    expect(hucre(0, 0)).toMatchObject({
      padding: '3pt', 'vertical-align': 'middle', height: '20pt',
      'border-top': '1pt solid #0000ff', 'border-right': 'none', 'border-bottom': '1pt solid #0000ff', 'border-left': 'none',
    });
    expect(hucre(0, 1)).toMatchObject({ 'background-color': '#ffff00', 'border-top': 'none', 'border-bottom': 'none' });
    expect(hucre(0, 2)['background-color']).toBeUndefined();
    expect(hucre(0, 2)).toMatchObject({ 'border-left': '1pt solid #ff0000', 'border-right': '1pt solid #ff0000' });
    expect([hucre(1, 0).width, hucre(1, 1).width, hucre(1, 1)['vertical-align']]).toEqual(['25%', '75%', 'bottom']);
    expect(satirlar[1].children[0].innerHTML).toBe('<br>');
    expect([satirlar[2].children[0].getAttribute('colspan'), hucre(2, 0).width]).toEqual(['3', '100%']);
    expect(satirlar[2].querySelector('table td')?.textContent).toBe('B');
  });

  it('escapes text and attribute values', () => {
    const saldiri = '<img src=x onerror="alert(1)"> & <script>';
    const sayfa = ciz(belge(`<paragraph><content startOffset="0" length="${saldiri.length}" family="x&quot;&gt;&lt;b&gt;"/></paragraph>`, saldiri));
    expect(sayfa.querySelectorAll('img, script, b')).toHaveLength(0);
    expect(sayfa.textContent).toBe(saldiri);
  });

  it('shows the text alone when the tables nest too deep to draw', () => {
    const derin = '<table><row><cell>'.repeat(50_000) + '<paragraph><content startOffset="0" length="5"/></paragraph>';
    const sayfa = ciz(belge(derin, 'Derin'));
    expect(sayfa.querySelector('table')).toBeNull();
    expect(sayfa.textContent).toBe('Derin');
  });

  it('shows a document without elements line by line', () => {
    const sayfa = ciz('<template><content><![CDATA[Bir <x>\n\nÜç]]></content></template>');
    expect(Array.from(sayfa.children).map((p) => p.innerHTML)).toEqual(['Bir &lt;x&gt;', '<br>', 'Üç']);
    expect(stil(sayfa.children[0])['text-align']).toBe('left');
  });

  it('shows a written petition in the court layout', () => {
    const sayfa = ciz(buildUdfContentXml("ANKARA 1. İŞ MAHKEMESİ'NE\nDAVACI : Ali\nAÇIKLAMALAR\nDavalı borcunu ödemedi.\nSaygılarımla arz ederim.\nAv. Şule"));
    const p = Array.from(sayfa.children);
    expect(p.map((x) => [stil(x)['text-align'], x.querySelector('span')?.textContent ?? null])).toEqual([
      ['center', "ANKARA 1. İŞ MAHKEMESİ'NE"], ['left', 'DAVACI :'], ['left', 'AÇIKLAMALAR'],
      ['justify', null], ['justify', null], ['right', null],
    ]);
    expect(stil(sayfa).padding).toBe('70.87pt 70.87pt 70.87pt 70.87pt');
    expect(stil(p[3])).toMatchObject({ 'text-indent': '35.43pt', 'line-height': '1.5', 'margin-bottom': '6pt' });
  });
});
