import {
  AlignmentType, Document, Footer, LineRuleType, Packer, PageNumber, PageOrientation, Paragraph, Tab, TextRun,
} from 'docx';
import { dosyaIndir, uzantiliAd } from './indir';
import { dosyaIcinMetin, kullanimKaydet, type KullanimKaydi } from './metinHazirla';
import { satirlaraAyir, type Satir } from './satirSiniflandirici';
import { DILEKCE_DUZENI, SATIR_STILI, cmTwip, ptTwip, type Hiza } from './sayfaDuzeni';

const WORD_HIZASI = {
  sol: AlignmentType.LEFT,
  orta: AlignmentType.CENTER,
  sag: AlignmentType.RIGHT,
  'iki-yana': AlignmentType.BOTH,
} as const satisfies Record<Hiza, string>;

const YAZI_BOYU = DILEKCE_DUZENI.punto * 2;
const SATIR_ARALIGI = Math.round(240 * DILEKCE_DUZENI.satirAraligi);

// Tabs become Word tab elements: a raw tab inside w:t is not a tab to every reader.
function yaziParcalari(metin: string): (string | Tab)[] {
  return metin.split('\t').flatMap((parca, i) => (i === 0 ? [parca] : [new Tab(), parca])).filter((p) => p !== '');
}

function calisma(metin: string, kalin: boolean): TextRun {
  return new TextRun({ children: yaziParcalari(metin), ...(kalin ? { bold: true } : {}), font: DILEKCE_DUZENI.aile, size: YAZI_BOYU });
}

function calismalar(satir: Satir): TextRun[] {
  const { kalin } = SATIR_STILI[satir.tur];
  if (satir.metin === '') return [];
  if (kalin === 'etiket' && satir.etiketSonu !== undefined) {
    const etiket = satir.metin.slice(0, satir.etiketSonu);
    const deger = satir.metin.slice(satir.etiketSonu);
    return deger === '' ? [calisma(etiket, true)] : [calisma(etiket, true), calisma(deger, false)];
  }
  return [calisma(satir.metin, kalin === true)];
}

function paragraf(satir: Satir): Paragraph {
  const stil = SATIR_STILI[satir.tur];
  return new Paragraph({
    alignment: WORD_HIZASI[stil.hiza],
    spacing: {
      before: ptTwip(stil.oncePt),
      after: ptTwip(stil.sonraPt),
      line: SATIR_ARALIGI,
      lineRule: LineRuleType.AUTO,
    },
    ...(stil.ilkSatirCm ? { indent: { firstLine: cmTwip(stil.ilkSatirCm) } } : {}),
    ...(stil.sonrakiyleBirlikte ? { keepNext: true } : {}),
    ...(stil.bolunmez ? { keepLines: true } : {}),
    children: calismalar(satir),
  });
}

function sayfaAltligi(): Footer {
  return new Footer({
    children: [
      new Paragraph({
        alignment: AlignmentType.CENTER,
        children: [
          new TextRun({
            children: ['Sayfa ', PageNumber.CURRENT, ' / ', PageNumber.TOTAL_PAGES],
            font: DILEKCE_DUZENI.aile,
            size: DILEKCE_DUZENI.sayfaNoPunto * 2,
          }),
        ],
      }),
    ],
  });
}

function dilekceBelgesi(metin: string, baslik: string): Document {
  const kenar = cmTwip(DILEKCE_DUZENI.kenarCm);
  return new Document({
    creator: 'Mizanet AI',
    title: baslik,
    styles: {
      default: {
        document: {
          run: { font: DILEKCE_DUZENI.aile, size: YAZI_BOYU },
          paragraph: { spacing: { line: SATIR_ARALIGI } },
        },
      },
    },
    sections: [
      {
        properties: {
          page: {
            size: {
              width: cmTwip(DILEKCE_DUZENI.sayfaGenislikCm),
              height: cmTwip(DILEKCE_DUZENI.sayfaYukseklikCm),
              orientation: PageOrientation.PORTRAIT,
            },
            margin: { top: kenar, right: kenar, bottom: kenar, left: kenar },
          },
        },
        footers: { default: sayfaAltligi() },
        children: satirlaraAyir(dosyaIcinMetin(metin)).map(paragraf),
      },
    ],
  });
}

/** The petition as a Word file, one paragraph per line in the court layout. */
export async function buildDocxBytes(metin: string, baslik: string): Promise<Uint8Array<ArrayBuffer>> {
  return new Uint8Array(await Packer.toArrayBuffer(dilekceBelgesi(metin, baslik)));
}

const DOCX_TURU = 'application/vnd.openxmlformats-officedocument.wordprocessingml.document';

/** Builds the Word file and starts its download; errors reach the caller. */
export async function exportDraftAsDocx(metin: string, dosyaAdi: string, kayit?: KullanimKaydi): Promise<void> {
  kullanimKaydet(kayit, 'export_docx', metin);
  const ad = uzantiliAd(dosyaAdi, '.docx');
  const baytlar = await buildDocxBytes(metin, ad);
  dosyaIndir(new Blob([baytlar], { type: DOCX_TURU }), ad);
}
