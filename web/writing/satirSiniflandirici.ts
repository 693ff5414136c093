import { buyukHarf, kucukHarf, tamamiBuyukHarf } from './turkce';

export type SatirTuru = 'bos' | 'mahkeme' | 'etiket' | 'kimlik' | 'bolum' | 'govde' | 'madde' | 'imza';

export interface Satir {
  tur: SatirTuru;
  /** The line exactly as written (leading spaces included). */
  metin: string;
  /** For `etiket` lines: the position just after the first ":" of the line. */
  etiketSonu?: number;
}

type Durum = 'top' | 'identity' | 'body' | 'signature' | 'attachments';

/** Petitions arrive with Windows, old Mac or Unix line ends. */
export function satirSonlariniDuzelt(metin: string): string {
  return metin.replace(/\r\n?/g, '\n');
}

// Lawyers type both İ and I (and ı, i) in labels; accept all four wherever the label has one.
function esnekI(kalip: string): string {
  return kalip.replace(/[Iİ]/g, '[Iİıi]');
}

const BILINEN_ETIKETLER = [
  'DAVACILAR', 'DAVACI', 'DAVALILAR', 'DAVALI', 'VEKİLLERİ', 'VEKİLİ', 'KONU',
  'DOSYA ESAS NO', 'DOSYA NO', 'ESAS NO', 'TEBLİĞ TARİHİ', 'HARCA ESAS DEĞER', 'DAVA DEĞERİ',
  'İTİRAZ EDEN(?: BORÇLU)?', 'ALACAKLI', 'BORÇLU', 'ŞÜPHELİ ?LER', 'ŞÜPHELİ', 'MÜŞTEKİ',
  'ŞİKAYETÇİ', 'ŞİKAYET EDİLEN', 'SUÇ TARİHİ', 'SUÇ YERİ', 'SUÇ', 'ADRES',
  'T\\.? ?C\\.? ?KİMLİK ?NO\\.?', 'HUKUKİ SEBEPLER', 'HUKUKİ DELİLLER', 'DELİLLER',
  'NETİCE-İ TALEP', 'SONUÇ VE İSTEM', 'SONUÇ VE TALEP', 'AÇIKLAMALAR', 'TALEP',
  'İHTAR EDEN', 'MUHATAP', 'KARŞI TARAF', 'BAŞVURAN', 'BAŞVURUCU', 'TEMSİLCİ',
  'ALEYHİNE BAŞVURULAN TARAF', 'BAŞVURU KONUSU', 'MÜDAHİL',
];

// " ?" is an optional blank, " " one or more.
function bosluklariEsnet(kalip: string): string {
  return esnekI(kalip).replace(/ \?/g, '\\s*').replace(/ /g, '\\s+');
}

const BILINEN_ETIKET = new RegExp(
  `^\\s*(${BILINEN_ETIKETLER.map(bosluklariEsnet).join('|')})\\s*:`,
  'iu',
);

// Any short upper-case group before a colon also reads as a label ("İHTARNAME KONUSU:").
const SERBEST_ETIKET = /^\s*([A-ZÇĞİÖŞÜÂÎÛ .()[\]'’/-]{3,41}):(?!\/)/u;

const ROMA = '(?:IX|IV|X|V?I{1,3}|V)';

const BASLIK = new RegExp(
  `^(${['AÇIKLAMALAR', 'HUKUKİ SEBEPLER', 'HUKUKİ DELİLLER', 'DELİLLER', 'NETİCE-İ TALEP',
    'SONUÇ VE İSTEM', 'SONUÇ VE TALEP', 'EKLER', 'EK', 'DELİL LİSTESİ', 'OLAYLAR']
    .map(bosluklariEsnet).join('|')}|${ROMA}\\.\\s+\\S.*?)\\s*:?$`,
  'iu',
);

const ROMA_BASLIK = new RegExp(`^${ROMA}\\.\\s`, 'i');

const KAPANIS_IFADELERI = [
  'arz ve talep eder', 'arz ederim', 'arz ederiz', 'talep ederim', 'talep ederiz',
  'talep olunur', 'saygılarımla', 'saygılarımızla',
];

// "EK", "EKLER", "EK-1", "EKLER:" but not "Ekim 2026" or "Ekteki".
const EK_BASI = /^EK(?:LER)?(?![A-Za-zÇĞİÖŞÜÂÎÛçğıöşüâîû])/i;

const MADDE_BASI = /^(?:\d{1,2}[.)-]|[a-zçğıöşü]\)|[-•])[ \t]/u;

interface Etiket {
  /** The label as written, trimmed. */
  ad: string;
  /** Whether the line carries a value after the label's colon. */
  degerli: boolean;
}

function etiketBul(satir: string): Etiket | null {
  const eslesme = BILINEN_ETIKET.exec(satir) ?? serbestEtiket(satir);
  if (!eslesme) return null;
  return { ad: eslesme[1].trim(), degerli: satir.trimEnd().length > eslesme[0].length + 1 };
}

function serbestEtiket(satir: string): RegExpExecArray | null {
  const m = SERBEST_ETIKET.exec(satir);
  if (!m) return null;
  const ad = m[1].trim();
  if (ad.split(/\s+/).length > 5) return null;
  const koseliDisinda = ad.replace(/\([^)]*\)|\[[^\]]*\]/g, '');
  return tamamiBuyukHarf(koseliDisinda) ? m : null;
}

function katla(s: string): string {
  return buyukHarf(s).replace(/İ/g, 'I');
}

const GOVDE_ACAN = ['AÇIKLAMALAR', 'OLAYLAR', 'HUKUKİ SEBEPLER', 'HUKUKİ DELİLLER', 'DELİLLER'].map(katla);

/** Whether a heading or label opens the body of the petition. */
function govdeAcar(baslik: string): boolean {
  const k = katla(baslik.replace(/\s*:\s*$/, '').trim());
  return GOVDE_ACAN.includes(k) || k.startsWith('NETICE') || k.startsWith('SONUÇ VE') || ROMA_BASLIK.test(baslik);
}

/** Index of the last line holding a closing formula, or -1. */
function kapanisSatiri(satirlar: readonly string[]): number {
  for (let i = satirlar.length - 1; i >= 0; i--) {
    const k = kucukHarf(satirlar[i]);
    if (KAPANIS_IFADELERI.some((ifade) => k.includes(ifade))) return i;
  }
  return -1;
}

/** Classifies every line of a petition by its role; one entry per line, in order. */
export function satirlaraAyir(metin: string): Satir[] {
  const satirlar = satirSonlariniDuzelt(metin).split('\n');
  const kapanis = kapanisSatiri(satirlar);
  let durum: Durum = 'top';
  return satirlar.map((satir, i): Satir => {
    const u = satir.trim();
    const kapanistanSonra = kapanis >= 0 && i > kapanis;
    if (u === '') return { tur: 'bos', metin: satir };
    if (EK_BASI.test(u) && (durum === 'signature' || kapanistanSonra)) {
      durum = 'attachments';
      return { tur: 'bolum', metin: satir };
    }
    if (durum === 'attachments') return { tur: 'madde', metin: satir };
    if (durum === 'signature' || kapanistanSonra) {
      durum = 'signature';
      return { tur: 'imza', metin: satir };
    }
    const etiket = etiketBul(satir);
    if (durum === 'top') {
      if (!etiket) {
        const govde = !tamamiBuyukHarf(u) && u.length > 50 && /[.!?]$/.test(u);
        return { tur: govde ? 'govde' : 'mahkeme', metin: satir };
      }
      durum = 'identity';
    }
    const baslik = BASLIK.exec(u);
    if (baslik && !etiket?.degerli) {
      if (govdeAcar(baslik[1])) durum = 'body';
      return { tur: 'bolum', metin: satir };
    }
    if (etiket) {
      if (durum === 'identity' && /^\s{2,}/.test(satir)) return { tur: 'kimlik', metin: satir };
      if (govdeAcar(etiket.ad)) durum = 'body';
      return { tur: 'etiket', metin: satir, etiketSonu: satir.indexOf(':') + 1 };
    }
    if (durum === 'identity') return { tur: 'kimlik', metin: satir };
    if (MADDE_BASI.test(u)) return { tur: 'madde', metin: satir };
    if (u.length <= 90 && tamamiBuyukHarf(u) && !/[.;,]$/.test(u)) return { tur: 'bolum', metin: satir };
    return { tur: 'govde', metin: satir };
  });
}
