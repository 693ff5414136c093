import { argbHex } from './listeIsaretleri';
import { bolumler, sablonBul } from './metinCikarici';
import { paragrafOku, type ListeSayaclari, type Parca } from './paragrafOkuyucu';
import { child, children, flag, num, numOrNull, parseXml, spanList, type XmlOge } from './xmlOkuyucu';

const A4_GENISLIK = 595.28;
const A4_YUKSEKLIK = 841.89;
const VARSAYILAN_KENAR = { top: 14.17, right: 28.35, bottom: 14.17, left: 42.52 };
const LISTE_GIRINTISI = 18;
const OPAK_SIYAH = -16777216;
const BEYAZ = 16777215;

/** Points for a style: two decimals at most, no trailing zeros. */
function pt(n: number): string {
  const r = Math.round(n * 100) / 100;
  return String(r === 0 ? 0 : r);
}

function metinKacis(s: string): string {
  return s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

function nitelikKacis(s: string): string {
  return metinKacis(s).replace(/"/g, '&quot;');
}

const HIZALAR: Readonly<Record<number, string>> = { 1: 'center', 2: 'right', 3: 'justify' };

function temelStil(p: XmlOge | null): string {
  let stil = 'margin:0;white-space:pre-wrap;overflow-wrap:break-word;tab-size:8;';
  stil += `text-align:${(p && HIZALAR[num(p, 'Alignment')]) || 'left'};`;
  if (!p) return stil;
  const ust = num(p, 'SpaceAbove');
  const alt = num(p, 'SpaceBelow');
  const aralik = num(p, 'LineSpacing');
  if (ust !== 0) stil += `margin-top:${pt(ust)}pt;`;
  if (alt !== 0) stil += `margin-bottom:${pt(alt)}pt;`;
  if (aralik > 0) stil += `line-height:${pt(1 + aralik)};`;
  return stil;
}

function girintiStili(p: XmlOge, liste: boolean): string {
  const sol = num(p, 'LeftIndent');
  const sag = num(p, 'RightIndent');
  if (liste) {
    let stil = `margin-left:${pt((Math.max(0, num(p, 'ListLevel')) + 1) * LISTE_GIRINTISI + sol)}pt;text-indent:-${LISTE_GIRINTISI}pt;`;
    if (sag > 0) stil += `margin-right:${pt(sag)}pt;`;
    return stil;
  }
  const ilk = num(p, 'FirstLineIndent');
  let stil = '';
  if (sol !== 0) stil += `margin-left:${pt(sol)}pt;`;
  if (sag !== 0) stil += `margin-right:${pt(sag)}pt;`;
  if (ilk !== 0) stil += `text-indent:${pt(ilk)}pt;`;
  return stil;
}

function yaziStili(c: XmlOge): string {
  let stil = '';
  const aile = c.attrs.family;
  if (aile && aile !== 'Times New Roman') stil += `font-family:'${aile.replace(/\\/g, '\\\\').replace(/'/g, "\\'")}';`;
  const boy = num(c, 'size', 12);
  if (boy > 0 && boy !== 12) stil += `font-size:${pt(boy)}pt;`;
  if (flag(c, 'bold')) stil += 'font-weight:bold;';
  if (flag(c, 'italic')) stil += 'font-style:italic;';
  const cizgiler = [flag(c, 'underline') && 'underline', flag(c, 'strikethrough') && 'line-through'].filter(Boolean);
  if (cizgiler.length) stil += `text-decoration:${cizgiler.join(' ')};`;
  const on = num(c, 'foreground', OPAK_SIYAH);
  if (on !== OPAK_SIYAH) stil += `color:${argbHex(on)};`;
  const arka = num(c, 'background', -1);
  if ('background' in c.attrs) stil += `background-color:${argbHex(arka)};`;
  return stil;
}

function resim(oge: XmlOge): string {
  const veri = (oge.attrs.imageData ?? '').replace(/\s/g, '');
  if (veri === '') return '';
  const tur = veri.startsWith('/9j/') ? 'jpeg' : veri.startsWith('R0lGOD') ? 'gif' : 'png';
  let stil = 'max-width:100%;';
  const en = num(oge, 'width');
  const boy = num(oge, 'height');
  if (en > 0) stil += `width:${pt(en)}pt;`;
  if (boy > 0) stil += `height:${pt(boy)}pt;`;
  return `<img src="data:image/${tur};base64,${nitelikKacis(veri)}" style="${stil}" alt="">`;
}

function parcaHtml(pr: Parca): string {
  switch (pr.tur) {
    case 'metin': {
      if (pr.metin === '') return '';
      const stil = yaziStili(pr.oge);
      const metin = metinKacis(pr.metin);
      return stil ? `<span style="${nitelikKacis(stil)}">${metin}</span>` : metin;
    }
    case 'sekme':
      return '\t';
    case 'bosluk':
      return ' ';
    case 'resim':
      return resim(pr.oge);
  }
}

class SayfaCizici {
  private readonly sayaclar: ListeSayaclari = new Map();

  constructor(private readonly belgeMetni: string) {}

  blok(oge: XmlOge): string {
    switch (oge.tag) {
      case 'paragraph':
        return this.paragraf(oge);
      case 'table':
        return this.tablo(oge);
      case 'page-break':
        return '<div style="text-align:center;color:#999;margin:12pt 0;">──────── Sayfa Sonu ────────</div>';
      default:
        return '';
    }
  }

  private paragraf(p: XmlOge): string {
    const liste = flag(p, 'Numbered') || flag(p, 'Bulleted');
    const okunan = paragrafOku(p, this.belgeMetni, this.sayaclar);
    let ic = okunan.parcalar.map(parcaHtml).join('');
    if (okunan.isaret !== null) {
      ic = `<span style="display:inline-block;min-width:14pt;">${metinKacis(okunan.isaret)}</span>${ic}`;
    }
    const stil = temelStil(p) + girintiStili(p, liste);
    return `<p style="${nitelikKacis(stil)}">${ic === '' ? '<br>' : ic}</p>`;
  }

  private tablo(t: XmlOge): string {
    const tabloAgirliklari = spanList(t.attrs.columnSpans);
    const sutunSayisi = Math.max(num(t, 'columnCount'), tabloAgirliklari.length);
    const agirliklar = Array.from({ length: sutunSayisi }, (_, i) => tabloAgirliklari[i] ?? 100);
    let stil = 'border-collapse:collapse;table-layout:fixed;width:100%;';
    if (t.attrs.align === 'center') stil += 'margin-left:auto;margin-right:auto;';
    else if (t.attrs.align === 'right') stil += 'margin-left:auto;';
    const satirlar = children(t, 'row').map((r) => this.tabloSatiri(r, t, agirliklar));
    return `<table style="${stil}"><tbody>${satirlar.join('')}</tbody></table>`;
  }

  private tabloSatiri(r: XmlOge, t: XmlOge, tabloAgirliklari: readonly number[]): string {
    const hucreler = children(r, 'cell');
    const satirAgirliklari = 'columnSpans' in r.attrs ? spanList(r.attrs.columnSpans) : null;
    const agirliklar = hucreler.map((h, i) => {
      const yayilim = num(h, 'colspan');
      if (yayilim > 1) return yayilim * 100;
      if (satirAgirliklari) return satirAgirliklari[i] ?? 100;
      return tabloAgirliklari[i] ?? 100;
    });
    const toplam = Math.max(1, agirliklar.reduce((a, b) => a + b, 0));
    const yukseklik = numOrNull(r, 'height_min');
    const satirStili = yukseklik !== null ? ` style="height:${pt(yukseklik)}pt;"` : '';
    const hucreHtml = hucreler.map((h, i) =>
      this.hucre(h, t, Math.round((agirliklar[i] / toplam) * 100), yukseklik ?? 0),
    );
    return `<tr${satirStili}>${hucreHtml.join('')}</tr>`;
  }

  private hucre(h: XmlOge, t: XmlOge, yuzde: number, yukseklik: number): string {
    const dikey = h.attrs.align;
    let stil = `padding:3pt;width:${yuzde}%;vertical-align:${
      dikey === 'vcenter' || dikey === 'center' || dikey === 'middle' ? 'middle' : dikey === 'bottom' ? 'bottom' : 'top'
    };`;
    if (yukseklik > 0) stil += `height:${pt(yukseklik)}pt;`;
    const dolgu = numOrNull(h, 'fillColor');
    if (dolgu !== null && dolgu !== BEYAZ && dolgu !== -1) stil += `background-color:${argbHex(dolgu)};`;
    stil += kenarliklar(h, t);
    const yayilim = num(h, 'colspan');
    const ic = h.children.map((c) => (c.tag === 'paragraph' || c.tag === 'table' ? this.blok(c) : '')).join('');
    return `<td${yayilim > 1 ? ` colspan="${Math.floor(yayilim)}"` : ''} style="${nitelikKacis(stil)}">${ic === '' ? '<br>' : ic}</td>`;
  }
}

function kenarliklar(h: XmlOge, t: XmlOge): string {
  const nitelik = (ad: string): string | undefined => h.attrs[ad] ?? t.attrs[ad];
  const sayisal = (ad: string, varsayilan: number): number => numOrNull(h, ad) ?? numOrNull(t, ad) ?? varsayilan;
  const cizgi = nitelik('borderStyle') ?? 'borderStyle-solid';
  const kalinlik = sayisal('borderWidth', 0.5);
  const renk = argbHex(sayisal('borderColor', 0));
  const kenarlar = sayisal('borderSpec', 15);
  const yonler: [string, number][] = [['top', 1], ['right', 2], ['bottom', 4], ['left', 8]];
  return yonler
    .map(([yon, bit]) =>
      `border-${yon}:${cizgi !== 'borderStyle-none' && (kenarlar & bit) !== 0 ? `${pt(kalinlik)}pt solid ${renk}` : 'none'};`,
    )
    .join('');
}

interface SayfaOlcusu {
  genislik: number;
  yukseklik: number;
  /** top, right, bottom, left in points */
  kenarlar: [number, number, number, number];
}

function sayfaOlcusu(sablon: XmlOge | null): SayfaOlcusu {
  const sayfa = child(child(sablon, 'properties'), 'pageFormat');
  const yatay = sayfa !== null && num(sayfa, 'paperOrientation') === 2;
  const kenar = (ad: string, varsayilan: number): number => (sayfa ? num(sayfa, ad, varsayilan) : varsayilan);
  return {
    genislik: yatay ? A4_YUKSEKLIK : A4_GENISLIK,
    yukseklik: yatay ? A4_GENISLIK : A4_YUKSEKLIK,
    kenarlar: [
      kenar('topMargin', VARSAYILAN_KENAR.top),
      kenar('rightMargin', VARSAYILAN_KENAR.right),
      kenar('bottomMargin', VARSAYILAN_KENAR.bottom),
      kenar('leftMargin', VARSAYILAN_KENAR.left),
    ],
  };
}

/** One page of a UDF content document as an HTML fragment. */
export function renderUdfXml(xml: string): string {
  return sayfaHtml(sablonBul(parseXml(xml)));
}

function sayfaHtml(sablon: XmlOge | null): string {
  const belgeMetni = child(sablon, 'content')?.text ?? '';
  const olcu = sayfaOlcusu(sablon);
  const sayfaStili =
    'background:#fff;color:#000;margin:0 auto;box-sizing:border-box;box-shadow:0 1pt 6pt rgba(0,0,0,0.25);' +
    `width:${pt(olcu.genislik)}pt;max-width:100%;min-height:${pt(olcu.yukseklik)}pt;padding:${olcu.kenarlar.map((k) => `${pt(k)}pt`).join(' ')};` +
    "font-family:'Times New Roman',serif;font-size:12pt;";
  return `<div class="udf-page" style="${nitelikKacis(sayfaStili)}">${sayfaGovdesi(child(sablon, 'elements'), belgeMetni)}</div>`;
}

/**
 * A UDF content document as a whole HTML document for printing: the paper size and margins
 * move from the on-screen sheet to the printed page, so every page, not only the first and
 * the last, keeps the document's margins.
 */
export function renderUdfPrintHtml(xml: string, baslik = 'Dilekçe'): string {
  const sablon = sablonBul(parseXml(xml));
  const olcu = sayfaOlcusu(sablon);
  const kenarlar = olcu.kenarlar.map((k) => `${pt(k)}pt`).join(' ');
  const stil =
    `@page{size:${pt(olcu.genislik)}pt ${pt(olcu.yukseklik)}pt;margin:${kenarlar};}` +
    'html,body{margin:0;padding:0;background:#fff;}' +
    '@media print{.udf-page{width:auto!important;max-width:none!important;min-height:0!important;padding:0!important;box-shadow:none!important;}' +
    '.udf-page p{orphans:2;widows:2;}.udf-page tr{break-inside:avoid;}}';
  return (
    `<!DOCTYPE html><html lang="tr"><head><meta charset="utf-8"><title>${metinKacis(baslik)}</title>` +
    `<style>${stil}</style></head><body>${sayfaHtml(sablon)}</body></html>`
  );
}

function sayfaGovdesi(elements: XmlOge | null, belgeMetni: string): string {
  if (elements) {
    try {
      const cizici = new SayfaCizici(belgeMetni);
      return bolumler(elements).flat().map((b) => cizici.blok(b)).join('');
    } catch (hata) {
      // Structure too deep to draw (a hostile or broken file): the text alone still shows.
      console.warn('[udf]', hata);
    }
  }
  const stil = temelStil(null);
  return belgeMetni
    .split('\n')
    .map((s) => `<p style="${stil}">${s === '' ? '<br>' : metinKacis(s)}</p>`)
    .join('');
}
