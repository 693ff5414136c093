import {
  DILEKCE_DUZENI, SATIR_STILI, cmPt, dosyaIcinMetin, dosyaIndir, kullanimKaydet, satirlaraAyir, uzantiliAd,
  type Hiza, type KullanimKaydi, type Satir,
} from '../../writing';
import { udfArsiviYaz } from './kapsayici';

const HIZA_KODU: Readonly<Record<Hiza, number>> = { sol: 0, orta: 1, sag: 2, 'iki-yana': 3 };

const KENAR = cmPt(DILEKCE_DUZENI.kenarCm).toFixed(3);
const SATIR_ARALIGI = (DILEKCE_DUZENI.satirAraligi - 1).toFixed(2);

const STILLER =
  '<styles><style name="default" description="Geçerli" family="Dialog" size="12" bold="false" italic="false" foreground="-13421773" FONT_ATTRIBUTE_KEY="javax.swing.plaf.FontUIResource[family=Dialog,name=Dialog,style=plain,size=12]" />' +
  `<style name="hvl-default" description="Gövde" family="${DILEKCE_DUZENI.aile}" size="${DILEKCE_DUZENI.punto}" bold="false" italic="false" foreground="-13421773" /></styles>`;

function icerik(baslangic: number, uzunluk: number, kalin: boolean): string {
  return `<content family="${DILEKCE_DUZENI.aile}" size="${DILEKCE_DUZENI.punto}"${kalin ? ' bold="true"' : ''} startOffset="${baslangic}" length="${uzunluk}" />`;
}

function paragraf(satir: Satir, baslangic: number, uzunluk: number): string {
  const stil = SATIR_STILI[satir.tur];
  let nitelikler = `Alignment="${HIZA_KODU[stil.hiza]}" LeftIndent="0.0" RightIndent="0.0"`;
  if (stil.ilkSatirCm) nitelikler += ` FirstLineIndent="${cmPt(stil.ilkSatirCm)}"`;
  if (stil.oncePt) nitelikler += ` SpaceAbove="${stil.oncePt.toFixed(1)}"`;
  if (stil.sonraPt) nitelikler += ` SpaceBelow="${stil.sonraPt.toFixed(1)}"`;
  nitelikler += ` LineSpacing="${SATIR_ARALIGI}"`;
  const son = satir.etiketSonu;
  const parcalar =
    stil.kalin === 'etiket' && son !== undefined && son > 0 && son < satir.metin.length
      ? icerik(baslangic, son, true) + icerik(baslangic + son, uzunluk - son, false)
      : icerik(baslangic, uzunluk, stil.kalin !== false);
  return `<paragraph ${nitelikler}>${parcalar}</paragraph>`;
}

/** The UDF content document of a petition; every range counts UTF-16 code units. */
export function buildUdfContentXml(metin: string): string {
  const duz = dosyaIcinMetin(metin);
  const satirlar = satirlaraAyir(duz);
  let konum = 0;
  const paragraflar = satirlar.map((satir, i) => {
    const uzunluk = satir.metin.length + (i < satirlar.length - 1 ? 1 : 0);
    const xml = paragraf(satir, konum, uzunluk);
    konum += uzunluk;
    return xml;
  });
  return [
    '<?xml version="1.0" encoding="UTF-8" ?>',
    '<template format_id="1.8">',
    `<content><![CDATA[${duz.split(']]>').join(']]]]><![CDATA[>')}]]></content>`,
    `<properties><pageFormat mediaSizeName="1" leftMargin="${KENAR}" rightMargin="${KENAR}" topMargin="${KENAR}" bottomMargin="${KENAR}" paperOrientation="1" headerFOffset="20.0" footerFOffset="20.0" /></properties>`,
    '<elements resolver="hvl-default">',
    ...paragraflar,
    '</elements>',
    STILLER,
    '</template>',
    '',
  ].join('\n');
}

export function buildUdfBytes(metin: string): Uint8Array<ArrayBuffer> {
  return udfArsiviYaz(buildUdfContentXml(metin));
}

export function buildUdfBlob(metin: string): Blob {
  return new Blob([buildUdfBytes(metin)], { type: 'application/octet-stream' });
}

/** Writes the petition as a UDF file and starts its download. */
export function exportDraftAsUdf(metin: string, dosyaAdi: string, kayit?: KullanimKaydi): void {
  kullanimKaydet(kayit, 'export_udf', metin);
  dosyaIndir(buildUdfBlob(metin), uzantiliAd(dosyaAdi, '.udf'));
}
