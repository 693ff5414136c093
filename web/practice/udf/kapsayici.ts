import { strToU8, unzipSync, zipSync } from 'fflate';

export const ICERIK_GIRDISI = 'content.xml';

export type UdfArsivi = { tamam: true; xml: string } | { tamam: false; hata: string };

/** The UDF archive: one deflated content.xml entry. */
export function udfArsiviYaz(icerikXml: string): Uint8Array<ArrayBuffer> {
  return zipSync({ [ICERIK_GIRDISI]: [strToU8(icerikXml), { level: 6 }] }) as Uint8Array<ArrayBuffer>;
}

/** The content document of a UDF archive, wherever its content.xml entry lies. */
export function udfArsiviniAc(baytlar: Uint8Array): UdfArsivi {
  let girdiler: Record<string, Uint8Array>;
  try {
    girdiler = unzipSync(baytlar, { filter: (g) => g.name.toLowerCase().endsWith(ICERIK_GIRDISI) });
  } catch {
    return { tamam: false, hata: 'UDF dosyası açılamadı (bozuk arşiv olabilir).' };
  }
  const ad = Object.keys(girdiler)[0];
  if (ad === undefined) return { tamam: false, hata: 'UDF dosyası okunamadı (dosya bozuk olabilir).' };
  return { tamam: true, xml: new TextDecoder('utf-8').decode(girdiler[ad]) };
}
