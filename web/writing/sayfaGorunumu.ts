import { satirlaraAyir, type Satir } from './satirSiniflandirici';

/** The blocks of a petition's formatted page, top to bottom. */
export type SayfaBlogu =
  | { tur: 'bosluk' }
  | { tur: 'mahkeme'; metin: string }
  | { tur: 'baslik'; metin: string }
  | { tur: 'madde'; numara: string; satirlar: string[] }
  | { tur: 'etiket'; etiket: string; deger: string; devam: string[] }
  | { tur: 'imza'; satirlar: string[] }
  | { tur: 'sag'; satirlar: string[] }
  | { tur: 'paragraf'; metin: string }
  /** Shown as written, preformatted, when the blocks could not be built. */
  | { tur: 'duz'; metin: string };

const NUMARALI = /^\s*(\d+)\.\s+(\S.*)$/u;
const ETIKET_SATIRI = /^\s*([A-ZÇĞİÖŞÜÂÎÛ ]{2,30}):\s*(.*)$/u;
const ROMA_NUMARALI = /^\s*(?:IX|IV|X|V?I{1,3}|V)\.\s/i;
const SAG_GIRINTI = 25;

const sagaYasli = (satir: string): boolean => satir.search(/[^ ]|$/) >= SAG_GIRINTI;

/**
 * Where a label's value or an item's text stops taking further lines. A section heading or
 * the signature also ends it: a party's address must not swallow "AÇIKLAMALAR".
 */
function devamBiter({ tur, metin }: Satir): boolean {
  return (
    metin.trim() === '' || NUMARALI.test(metin) || ETIKET_SATIRI.test(metin) || sagaYasli(metin) ||
    tur === 'bolum' || tur === 'imza'
  );
}

function bloklar(satirlar: readonly Satir[]): SayfaBlogu[] {
  const sonuc: SayfaBlogu[] = [];
  let i = 0;
  const devamSatirlari = (): string[] => {
    const devam: string[] = [];
    while (i < satirlar.length && !devamBiter(satirlar[i])) devam.push(satirlar[i++].metin.trim());
    return devam;
  };
  const ardisik = (uygun: (s: Satir) => boolean): string[] => {
    const grup: string[] = [];
    while (i < satirlar.length && uygun(satirlar[i])) grup.push(satirlar[i++].metin.trim());
    return grup;
  };

  while (i < satirlar.length) {
    const satir = satirlar[i];
    const metin = satir.metin;
    const numarali = NUMARALI.exec(metin);
    const etiket = ETIKET_SATIRI.exec(metin);
    if (metin.trim() === '') {
      sonuc.push({ tur: 'bosluk' });
      i++;
      continue;
    }
    if (satir.tur === 'mahkeme') {
      sonuc.push({ tur: 'mahkeme', metin: metin.trim() });
      i++;
    } else if (numarali) {
      i++;
      sonuc.push({ tur: 'madde', numara: numarali[1], satirlar: [numarali[2].trim(), ...devamSatirlari()] });
    } else if (satir.tur === 'imza') {
      sonuc.push({ tur: 'imza', satirlar: ardisik((s) => s.tur === 'imza' && s.metin.trim() !== '') });
    } else if (satir.tur === 'bolum') {
      const baslik = metin.trim().replace(/\s*:\s*$/, '');
      sonuc.push({ tur: 'baslik', metin: ROMA_NUMARALI.test(baslik) ? baslik : `${baslik} :` });
      i++;
    } else if (sagaYasli(metin)) {
      sonuc.push({ tur: 'sag', satirlar: ardisik((s) => s.metin.trim() !== '' && sagaYasli(s.metin)) });
    } else if (etiket) {
      i++;
      const deger = etiket[2].trim();
      const devam = devamSatirlari();
      sonuc.push(
        deger === '' && devam.length === 0
          ? { tur: 'baslik', metin: `${etiket[1].trim()} :` }
          : { tur: 'etiket', etiket: etiket[1].trim(), deger, devam },
      );
    } else {
      sonuc.push({ tur: 'paragraf', metin: metin.trim() });
      i++;
    }
  }
  while (sonuc[0]?.tur === 'bosluk') sonuc.shift();
  while (sonuc[sonuc.length - 1]?.tur === 'bosluk') sonuc.pop();
  return sonuc;
}

/** The formatted page of a petition as blocks; the text as written when that fails. */
export function sayfaBloklari(metin: string): SayfaBlogu[] {
  try {
    return bloklar(satirlaraAyir(metin));
  } catch (hata) {
    console.error('[dilekce-renderer] parse failed', hata);
    return [{ tur: 'duz', metin }];
  }
}
