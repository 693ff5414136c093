import { udfArsiviniAc } from './kapsayici';
import { bosOlmayanSay, paragrafOku, parcalarMetni, type ListeSayaclari } from './paragrafOkuyucu';
import { child, children, parseXml, type XmlOge } from './xmlOkuyucu';

export type UdfMetinSonucu = { tamam: true; metin: string } | { tamam: false; hata: string };

const ASGARI_KAPSAMA = 0.9;

/** The template element, or the document root for files written without one. */
export function sablonBul(kok: XmlOge): XmlOge {
  return child(kok, 'template') ?? kok;
}

/** header, body blocks, footer: the three sections in reading order. */
export function bolumler(elements: XmlOge): XmlOge[][] {
  const govde = elements.children.filter((c) => c.tag !== 'header' && c.tag !== 'footer');
  return [child(elements, 'header')?.children ?? [], govde, child(elements, 'footer')?.children ?? []];
}

class MetinYazari {
  readonly satirlar: string[] = [];
  kapsama = 0;
  private tablodanSonra = false;
  private readonly sayaclar: ListeSayaclari = new Map();

  constructor(private readonly belgeMetni: string) {}

  bosSatir(): void {
    const son = this.satirlar[this.satirlar.length - 1];
    if (son !== undefined && son.trim() !== '') this.satirlar.push('');
  }

  bolumAyraci(): void {
    this.tablodanSonra = false;
    this.bosSatir();
  }

  blok(oge: XmlOge): void {
    if (oge.tag === 'paragraph') {
      if (this.tablodanSonra) {
        this.bosSatir();
        this.tablodanSonra = false;
      }
      this.satirlar.push(this.paragrafSatiri(oge));
    } else if (oge.tag === 'table') {
      this.bosSatir();
      this.tablodanSonra = false;
      this.tablo(oge, 0);
      this.tablodanSonra = true;
    }
  }

  private paragrafSatiri(p: XmlOge): string {
    const okunan = paragrafOku(p, this.belgeMetni, this.sayaclar);
    this.kapsama += okunan.kapsama;
    const metin = parcalarMetni(okunan.parcalar);
    return okunan.isaret === null ? metin : `${okunan.isaret} ${metin}`;
  }

  private tablo(t: XmlOge, derinlik: number): void {
    for (const satir of children(t, 'row')) {
      const hucreler = children(satir, 'cell');
      const metinler = hucreler.map((h) =>
        children(h, 'paragraph')
          .map((p) => this.paragrafSatiri(p))
          .join(' ')
          .replace(/\s+/g, ' ')
          .trim(),
      );
      if (metinler.some((m) => m !== '')) {
        this.satirlar.push(('  '.repeat(derinlik) + metinler.join(' | ')).trimEnd());
      }
      for (const h of hucreler) for (const ic of children(h, 'table')) this.tablo(ic, derinlik + 1);
    }
  }
}

/** Plain text of a UDF content document: paragraphs, list markers and tables as lines. */
export function udfXmlToText(xml: string): string {
  let ham = '';
  try {
    const sablon = sablonBul(parseXml(xml));
    ham = child(sablon, 'content')?.text ?? '';
    const elements = child(sablon, 'elements');
    if (!elements) return ham;
    const yazar = new MetinYazari(ham);
    let oncekiVar = false;
    for (const bolum of bolumler(elements)) {
      if (bolum.length === 0) continue;
      if (oncekiVar) yazar.bolumAyraci();
      oncekiVar = true;
      for (const blok of bolum) yazar.blok(blok);
    }
    const sonuc = yazar.satirlar.join('\n');
    if (sonuc.trim() === '') return ham;
    // Paragraph ranges that miss most of the text mean the structure cannot be trusted.
    const hamSayisi = bosOlmayanSay(ham.replace(/\u200B/g, ''));
    if (hamSayisi > 0 && yazar.kapsama < ASGARI_KAPSAMA * hamSayisi) return ham;
    return sonuc;
  } catch (hata) {
    console.warn('[udf]', hata);
    return ham;
  }
}

const CDATA_BASI = '<content><![CDATA[';
const CDATA_SONU = ']]></content>';

/** Last resort for documents the reader could not make sense of: the raw CDATA text. */
function cdataAra(xml: string): string | null {
  const bas = xml.indexOf(CDATA_BASI);
  if (bas < 0) return null;
  const son = xml.lastIndexOf(CDATA_SONU);
  if (son < bas + CDATA_BASI.length) return null;
  return xml.slice(bas + CDATA_BASI.length, son).split(']]><![CDATA[').join('');
}

/** Text of a UDF file, or the Turkish sentence the user reads when it cannot be had. */
export function extractUdfText(baytlar: Uint8Array | ArrayBuffer): UdfMetinSonucu {
  const arsiv = udfArsiviniAc(baytlar instanceof Uint8Array ? baytlar : new Uint8Array(baytlar));
  if (!arsiv.tamam) return arsiv;
  try {
    const metin = udfXmlToText(arsiv.xml);
    if (metin.trim() !== '') return { tamam: true, metin };
  } catch (hata) {
    console.warn('[udf]', hata);
  }
  // An empty answer would look like an empty document; only real text counts.
  const ham = cdataAra(arsiv.xml);
  if (ham !== null && ham.trim() !== '') return { tamam: true, metin: ham };
  return { tamam: false, hata: 'UDF içeriği okunamadı.' };
}
