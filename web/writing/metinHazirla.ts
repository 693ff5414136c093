import { satirSonlariniDuzelt } from './satirSiniflandirici';

// Characters XML 1.0 forbids (C0 controls other than tab and LF, U+FFFE, U+FFFF) make Word
// and the UYAP editor refuse the whole file; they carry nothing a court needs, so they go.
const XML_DISI = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]/g;
const YALNIZ_VEKIL = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;

/**
 * The petition text as every file writer stores it: LF line ends, nothing XML cannot hold.
 * A broken surrogate becomes U+FFFD, one code unit like the one it replaces.
 */
export function dosyaIcinMetin(metin: string): string {
  return satirSonlariniDuzelt(metin).replace(XML_DISI, '').replace(YALNIZ_VEKIL, '\uFFFD');
}

export type BoyutSinifi = 'kisa' | 'orta' | 'uzun';

/** Size class carried by the export usage events. */
export function boyutSinifi(metin: string): BoyutSinifi {
  if (metin.length > 20_000) return 'uzun';
  if (metin.length > 5_000) return 'orta';
  return 'kisa';
}

/** Records a usage event; supplied by the shell's usage logging. */
export type KullanimKaydi = (olay: string, ayrinti: { chars: BoyutSinifi }) => void;

/** Usage logging must never stop an export. */
export function kullanimKaydet(kayit: KullanimKaydi | undefined, olay: string, metin: string): void {
  if (!kayit) return;
  try {
    kayit(olay, { chars: boyutSinifi(metin) });
  } catch (hata) {
    console.warn('[dilekce-disa-aktarim]', hata);
  }
}
