// Deflates the package a piece at a time, handing the thread back between pieces so the page
// stays responsive; the desktop window's policy allows no blob workers.
import { Zip, ZipDeflate } from 'fflate';

const PARCA = 1024 * 1024;
const nefes = () => new Promise<void>((r) => setTimeout(r, 0));

export async function zipYaz(dosyalar: readonly (readonly [string, Uint8Array])[], mtime: Date): Promise<Uint8Array[]> {
  const cikti: Uint8Array[] = [];
  let hata: Error | null = null;
  const zip = new Zip((err, veri) => {
    if (err) hata = err;
    else cikti.push(veri);
  });
  for (const [yol, veri] of dosyalar) {
    const dosya = new ZipDeflate(yol, { level: 6 });
    dosya.mtime = mtime;
    zip.add(dosya);
    if (veri.byteLength === 0) dosya.push(veri, true);
    for (let i = 0; i < veri.byteLength; i += PARCA) {
      dosya.push(veri.subarray(i, i + PARCA), i + PARCA >= veri.byteLength);
      await nefes();
    }
    if (hata) throw hata;
  }
  zip.end();
  if (hata) throw hata;
  return cikti;
}
