import { strToU8, unzipSync, zipSync } from 'fflate';

export const ICERIK_GIRDISI = 'content.xml';

export type UdfArsivi = { tamam: true; xml: string } | { tamam: false; hata: string };

const BOZUK_ARSIV = 'UDF dosyası açılamadı (bozuk arşiv olabilir).';

/** The UDF archive: one deflated content.xml entry. */
export function udfArsiviYaz(icerikXml: string): Uint8Array<ArrayBuffer> {
  return zipSync({ [ICERIK_GIRDISI]: [strToU8(icerikXml), { level: 6 }] }) as Uint8Array<ArrayBuffer>;
}

const CRC_TABLOSU = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(veri: Uint8Array): number {
  let c = 0xffffffff;
  for (const b of veri) c = CRC_TABLOSU[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

/** CRC-32 of each entry as the central directory records it. */
function kayitliCrcler(baytlar: Uint8Array): Map<string, number> {
  const crcler = new Map<string, number>();
  const v = new DataView(baytlar.buffer, baytlar.byteOffset, baytlar.byteLength);
  let son = baytlar.length - 22;
  while (son >= 0 && v.getUint32(son, true) !== 0x06054b50) son--;
  if (son < 0) return crcler;
  const adet = v.getUint16(son + 10, true);
  let i = v.getUint32(son + 16, true);
  for (let n = 0; n < adet && i + 46 <= baytlar.length && v.getUint32(i, true) === 0x02014b50; n++) {
    const adUzunlugu = v.getUint16(i + 28, true);
    const ad = new TextDecoder().decode(baytlar.subarray(i + 46, i + 46 + adUzunlugu));
    if (!crcler.has(ad)) crcler.set(ad, v.getUint32(i + 16, true));
    i += 46 + adUzunlugu + v.getUint16(i + 30, true) + v.getUint16(i + 32, true);
  }
  return crcler;
}

/** The content document of a UDF archive, wherever its content.xml entry lies. */
export function udfArsiviniAc(baytlar: Uint8Array): UdfArsivi {
  let girdiler: Record<string, Uint8Array>;
  try {
    girdiler = unzipSync(baytlar, { filter: (g) => g.name.toLowerCase().endsWith(ICERIK_GIRDISI) });
  } catch {
    return { tamam: false, hata: BOZUK_ARSIV };
  }
  const ad = Object.keys(girdiler)[0];
  if (ad === undefined) return { tamam: false, hata: 'UDF dosyası okunamadı (dosya bozuk olabilir).' };
  // The unpacker does not check checksums; a damaged entry must not pass as the petition's text.
  const kayitli = kayitliCrcler(baytlar).get(ad);
  if (kayitli !== undefined && kayitli !== crc32(girdiler[ad])) return { tamam: false, hata: BOZUK_ARSIV };
  return { tamam: true, xml: new TextDecoder('utf-8').decode(girdiler[ad]) };
}
