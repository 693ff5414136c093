import type { DenetimSonucu } from './denetimTurleri';
import { dilekceTuru, kanunYoluTuru, katla, type DilekceTuru } from './dilekceTuru';
import { satirlaraAyir, satirSonlariniDuzelt, type Satir } from './satirSiniflandirici';
import { kucukHarf } from './turkce';

export type BolumRolu = 'talep' | 'delil' | 'hukuki_sebep' | 'emsal' | 'basvuru_sebebi' | 'aciklama' | 'diger';

export interface Taraf {
  sifat: string;
  ad: string;
  tckn?: string;
  vkn?: string;
  adres?: string;
  vekil?: { ad: string; adres?: string };
}

export interface DilekceBolumu {
  rol: BolumRolu;
  baslik: string;
  bloklar: { tur: 'govde' | 'madde'; metin: string }[];
}

export interface KararAtfi {
  kunye: string;
  dogrulandi?: boolean;
}

export interface MaddeAtfi {
  kanun: string;
  madde: string;
  yururlukte?: boolean;
}

export interface DilekceYapisi {
  surum: 1;
  tur: DilekceTuru;
  durum: string;
  merci: { satirlar: string[]; kanunYolu: boolean };
  taraflar: Taraf[];
  dosya?: { esasNo?: string; kararNo?: string; kararTarihi?: string; tebligTarihi?: string };
  konu?: string;
  davaDegeri?: { tutar: number; paraBirimi: 'TRY' };
  bolumler: DilekceBolumu[];
  ekler: string[];
  atiflar: { kararlar: KararAtfi[]; maddeler: MaddeAtfi[] };
  kapanis: { cumle?: string; tarih?: string; imza: { sifat?: string; ad?: string } };
  denetim?: { kod: string; onem: string; mesaj: string; satir?: number }[];
}

const KAPANIS = ['talep ederim', 'talep ederiz', 'talep olunur', 'arz ederim', 'arz ederiz', 'saygılarımla', 'saygılarımızla'];
const TARIH = /\b(\d{1,2})[./](\d{1,2})[./](\d{4})\b/;
const YIL_SAYI = String.raw`\d{4}\s*\/\s*\d+`;
const ESAS_NO = new RegExp(String.raw`(${YIL_SAYI})\s*(?:E\.|Esas\b)`, 'u');
const KARAR_NO = new RegExp(String.raw`(${YIL_SAYI})\s*(?:K\.|Karar\b)`, 'u');
const HERHANGI_YIL_SAYI = new RegExp(YIL_SAYI, 'u');
const KUNYE = new RegExp(String.raw`(${YIL_SAYI})\s*(?:E\.|Esas\b)\s*,?\s*(${YIL_SAYI})\s*(?:K\.|Karar\b)`, 'gu');
const TCKN = /(?<![A-Za-zÇĞİÖŞÜçğıöşü])(?:T\.?\s*C\.?(?:\s*K[İIıi]ML[İIıi]K)?(?:\s*NO)?|TCKN)\s*[.:]?\s*(\d{11}|\[[A-ZÇĞİÖŞÜ0-9_]{2,}\])/iu;
const VKN = /(?<![A-Za-zÇĞİÖŞÜçğıöşü])(?:V\.\s*K\.\s*N\.?|VERG[İIıi]\s*(?:K[İIıi]ML[İIıi]K\s*)?NO)\s*[.:]?\s*(\d{10}|\[[A-ZÇĞİÖŞÜ0-9_]{2,}\])/iu;
const ETIKET_BICIMI = /^([A-ZÇĞİÖŞÜÂÎÛ .()[\]'’/_-]+?)\s*:\s*(.*)$/u;
const EK_BASLIGI = /^EK(?:LER)?(?![A-Za-zÇĞİÖŞÜÂÎÛçğıöşüâîû])/i;
const MADDE_ISARETI = /^(?:\d+\s*[.)-]|[-•])\s*/u;
const KIMLIK_ETIKETI = /^(?:ADRES|T\.?\s*C\.?\s*KIMLIK|TCKN|V\.?\s*K\.?\s*N|VERGI)/u;

const TARAF_ETIKETLERI = [
  'DAVACI', 'DAVALI', 'BAŞVURAN', 'BAŞVURUCU', 'İTİRAZ EDEN', 'ALACAKLI', 'BORÇLU', 'ŞÜPHELİ', 'MÜŞTEKİ',
  'ŞİKAYETÇİ', 'ŞİKAYET ED', 'SANIK', 'KATILAN', 'MÜDAHİL', 'KARŞI TARAF', 'ALEYHİNE', 'İHTAR EDEN',
  'MUHATAP', 'KEŞİDECİ', 'İSTİNAF EDEN', 'İSTİNAF YOLUNA', 'TEMYİZ EDEN', 'TALEP EDEN', 'CEVAP VEREN',
].map(katla);

const bosluksuz = (s: string): string => s.replace(/\s+/g, '');

function isoTarih(s: string): string | undefined {
  const m = TARIH.exec(s);
  if (!m) return undefined;
  return `${m[3]}-${m[2].padStart(2, '0')}-${m[1].padStart(2, '0')}`;
}

function bolumRolu(baslik: string): BolumRolu {
  const b = katla(baslik);
  const var_ = (...k: string[]) => k.some((x) => b.includes(katla(x)));
  if (var_('TALEP', 'NETİCE', 'SONUÇ', 'İSTEM')) return 'talep';
  if (var_('DELİL')) return 'delil';
  if (var_('HUKUKİ SEBEP', 'HUKUKİ NEDEN', 'YASAL NEDEN', 'HUKUKİ DEĞERLEND')) return 'hukuki_sebep';
  if (var_('EMSAL', 'İÇTİHAT', 'YARGITAY KARARLARI')) return 'emsal';
  if (/(?:ISTINAF|TEMYIZ|ITIRAZ|BAŞVURU|BOZMA|KALDIRMA).*(?:SEBEP|NEDEN)|IHLAL/u.test(b)) return 'basvuru_sebebi';
  if (var_('AÇIKLAMA', 'OLAY', 'İZAHAT', 'VAKIA', 'SAVUNMA', 'CEVAP')) return 'aciklama';
  return 'diger';
}

/** Takes identity and tax numbers out of a party's text; what is left is the name or address. */
function numaralariAyir(metin: string): { kalan: string; tckn?: string; vkn?: string } {
  let kalan = metin;
  const tckn = TCKN.exec(kalan);
  if (tckn) kalan = kalan.replace(tckn[0], ' ');
  const vkn = VKN.exec(kalan);
  if (vkn) kalan = kalan.replace(vkn[0], ' ');
  kalan = kalan.replace(/\(\s*[,;:-]?\s*\)/g, ' ').replace(/\s+/g, ' ').replace(/^[\s,;:–-]+|[\s,;:–-]+$/g, '');
  return { kalan, tckn: tckn?.[1], vkn: vkn?.[1] };
}

/** "100.000,50 TL" → 100000.5: points and spaces group thousands, the comma starts the decimals. */
function tutar(deger: string): number | undefined {
  const rakamlar = deger.replace(/[^\d,]/g, '').replace(',', '.').replace(/,/g, '');
  const sayi = Number.parseFloat(rakamlar);
  return Number.isFinite(sayi) && sayi > 0 ? sayi : undefined;
}

function etiketVeDeger(s: Satir): { etiket: string; deger: string } | null {
  if (s.tur === 'etiket' && s.etiketSonu !== undefined) {
    return { etiket: s.metin.slice(0, s.etiketSonu - 1).trim(), deger: s.metin.slice(s.etiketSonu).trim() };
  }
  if (s.tur === 'kimlik' && !/^\s/.test(s.metin)) {
    const m = ETIKET_BICIMI.exec(s.metin.trim());
    if (m && m[1].trim().length >= 2) return { etiket: m[1].trim(), deger: m[2].trim() };
  }
  return null;
}

function kapanisBul(satirlar: readonly Satir[]): number {
  for (let i = satirlar.length - 1; i >= 0; i--) {
    if (satirlar[i].tur === 'imza') continue;
    const k = kucukHarf(satirlar[i].metin);
    if (KAPANIS.some((ifade) => k.includes(ifade))) return i;
  }
  return -1;
}

function kapanisImzasi(imzalar: readonly string[], cumle: string | undefined): DilekceYapisi['kapanis'] {
  const tarihli = imzalar.find((s) => TARIH.test(s));
  const digerleri = imzalar.filter((s) => !TARIH.test(s) && !EK_BASLIGI.test(s));
  const sifat = digerleri.find(
    (s) => /vekil|müdafi|başvurucu|davacı|davalı|şikayetçi|borçlu/u.test(kucukHarf(s)) && !/^Av\./i.test(s),
  );
  const ad = digerleri.find((s) => s !== sifat);
  return {
    cumle,
    tarih: isoTarih(tarihli ?? cumle ?? ''),
    imza: { ...(sifat ? { sifat } : {}), ...(ad ? { ad } : {}) },
  };
}

const KANUN_ATFI = /\b([A-ZÇĞİÖŞÜ]{2,6}|\d{3,4}\s+sayılı\s+[^\n.]*?Kanun\S*)\s*(?:m\.|md\.|maddesi\b|madde\b)\s*(\d+(?:\/\d+)?(?:-[a-zçğıöşü])?)/gu;
const KANUNUN_MADDESI = /\b(\d{3,4})\s+sayılı\s+[^\n.]*?Kanun\S*\s+(\d+)\.\s*maddesi/gu;
const SAHTE_KODLAR = new Set(['TC', 'AV', 'NO', 'DOSYA', 'ESAS', 'KARAR', 'EK']);

function maddeAtiflari(metin: string): MaddeAtfi[] {
  const sonuc = new Map<string, MaddeAtfi>();
  const ekle = (kanun: string, madde: string) => {
    if (SAHTE_KODLAR.has(kanun)) return;
    const anahtar = `${kanun} ${madde}`;
    if (!sonuc.has(anahtar)) sonuc.set(anahtar, { kanun, madde });
  };
  for (const m of metin.matchAll(KANUN_ATFI)) ekle(/^\d/.test(m[1]) ? m[1].slice(0, m[1].search(/\s/)) : m[1], m[2]);
  for (const m of metin.matchAll(KANUNUN_MADDESI)) ekle(m[1], m[2]);
  return [...sonuc.values()];
}

function kararAtiflari(metin: string): string[] {
  return [...new Set(Array.from(metin.matchAll(KUNYE), (m) => `${bosluksuz(m[1])} E., ${bosluksuz(m[2])} K.`))];
}

function denetimUygula(model: DilekceYapisi, metinSatirlari: readonly string[], denetim: DenetimSonucu): void {
  const bulgular = denetim.bulgular;
  const yazisi = (kod: string) => bulgular.filter((b) => b.kod === kod).map((b) => `${b.mesaj} ${b.alinti ?? ''}`);
  const v07 = yazisi('V07').map(bosluksuz);
  for (const k of model.atiflar.kararlar) {
    const esas = new RegExp(String.raw`(?<!\d)${k.kunye.split(' ')[0]}(?!\d)`, 'u');
    k.dogrulandi = !v07.some((y) => esas.test(y));
  }
  const v06 = yazisi('V06');
  for (const m of model.atiflar.maddeler) {
    // A finding about article 49 also concerns a citation of 49/2-a.
    const numara = new RegExp(String.raw`(?<![\d/])${m.madde.split(/[/-]/)[0]}(?!\d)`, 'u');
    m.yururlukte = !v06.some((y) => y.includes(m.kanun) && numara.test(y));
  }
  model.denetim = bulgular.map((b) => {
    const parca = b.alinti?.trim().slice(0, 40);
    const i = parca ? metinSatirlari.findIndex((s) => s.includes(parca)) : -1;
    return { kod: b.kod, onem: b.onem, mesaj: b.mesaj, ...(i >= 0 ? { satir: i + 1 } : {}) };
  });
  model.durum = denetim.durum;
}

/** The petition as structured data, read from its classified lines; with an audit, its findings placed on lines. */
export function dilekceYapisi(metin: string, denetim?: DenetimSonucu): DilekceYapisi {
  const duz = satirSonlariniDuzelt(metin);
  const metinSatirlari = duz.split('\n');
  const satirlar = satirlaraAyir(duz);
  const kapanis = kapanisBul(satirlar);
  const ekBasi = satirlar.findIndex(
    (s, i) => s.tur === 'bolum' && i > kapanis && EK_BASLIGI.test(s.metin.trim()),
  );

  const taraflar: Taraf[] = [];
  const bolumler: DilekceBolumu[] = [];
  const dosya: NonNullable<DilekceYapisi['dosya']> = {};
  const merciSatirlari: string[] = [];
  const imzalar: string[] = [];
  const basliklar: string[] = [];
  const ekler: string[] = [];
  let konu: string | undefined;
  let davaDegeri: DilekceYapisi['davaDegeri'];
  // Which party (or its representative) the detail lines under a label belong to.
  let ayrinti: { taraf: Taraf; vekil: boolean } | null = null;

  const adresEkle = (hedef: { adres?: string }, metin: string) => {
    if (metin) hedef.adres = hedef.adres ? `${hedef.adres} ${metin}` : metin;
  };
  const bolumAc = (baslik: string): DilekceBolumu => {
    const bolum: DilekceBolumu = { rol: bolumRolu(baslik), baslik, bloklar: [] };
    bolumler.push(bolum);
    basliklar.push(baslik);
    return bolum;
  };
  const blokEkle = (tur: 'govde' | 'madde', metin: string) => {
    const bolum = bolumler[bolumler.length - 1] ?? bolumAc('');
    bolum.bloklar.push({ tur, metin });
  };

  const etiketOku = (etiket: string, deger: string) => {
    const e = katla(etiket);
    const onceki: { taraf: Taraf; vekil: boolean } | null = ayrinti;
    ayrinti = null;
    if (/^(?:VEKIL|MÜDAFI|TEMSILCI)/u.test(e)) {
      const taraf = taraflar[taraflar.length - 1];
      if (taraf) {
        taraf.vekil = { ad: deger };
        ayrinti = { taraf, vekil: true };
      }
    } else if (TARAF_ETIKETLERI.some((t) => e.startsWith(t)) || (e.includes('[') && e.includes('SIFAT'))) {
      const { kalan, tckn, vkn } = numaralariAyir(deger);
      const taraf: Taraf = { sifat: etiket, ad: kalan, ...(tckn ? { tckn } : {}), ...(vkn ? { vkn } : {}) };
      taraflar.push(taraf);
      ayrinti = { taraf, vekil: false };
    } else if (e.startsWith('KONU')) {
      konu = deger;
      basliklar.push(deger);
    } else if (e.startsWith('DAVA DEĞER') || e.startsWith('HARCA ESAS')) {
      const t = tutar(deger);
      if (t !== undefined) davaDegeri = { tutar: t, paraBirimi: 'TRY' };
    } else if (e.includes('TEBLIĞ') || e.includes('TEBELLÜĞ')) {
      dosya.tebligTarihi = isoTarih(deger);
    } else if (e.includes('ESAS') || e.includes('DOSYA')) {
      const m = ESAS_NO.exec(deger) ?? HERHANGI_YIL_SAYI.exec(deger);
      if (m) dosya.esasNo = bosluksuz(m[1] ?? m[0]);
    } else if (e.includes('KARAR')) {
      const m = HERHANGI_YIL_SAYI.exec(deger);
      if (m) dosya.kararNo = bosluksuz(m[0]);
      const t = isoTarih(deger);
      if (t) dosya.kararTarihi = t;
    } else if (KIMLIK_ETIKETI.test(e) && taraflar.length > 0) {
      // An address or ID label under a party is still that party's detail, not a section.
      ayrinti = onceki ?? { taraf: taraflar[taraflar.length - 1], vekil: false };
      ayrintiEkle(ayrinti.taraf, `${etiket}: ${deger}`, ayrinti.vekil);
    } else {
      bolumAc(etiket);
      if (deger) blokEkle('govde', deger);
    }
  };

  const ayrintiEkle = (taraf: Taraf, metin: string, vekil = false) => {
    const { kalan, tckn, vkn } = numaralariAyir(metin.replace(/^ADRES\s*:/iu, ''));
    // The number written beside the name comes first; a later one is usually a company's other ID.
    if (!vekil && tckn) taraf.tckn ??= tckn;
    if (!vekil && vkn) taraf.vkn ??= vkn;
    adresEkle(vekil && taraf.vekil ? taraf.vekil : taraf, kalan);
  };

  satirlar.forEach((s, i) => {
    const u = s.metin.trim();
    if (u === '' || i === kapanis) return;
    if (ekBasi >= 0 && i >= ekBasi) {
      if (i > ekBasi) ekler.push(u.replace(MADDE_ISARETI, ''));
      return;
    }
    if (s.tur === 'imza') {
      imzalar.push(u);
      return;
    }
    if (s.tur === 'mahkeme') {
      merciSatirlari.push(u);
      return;
    }
    const etiket = etiketVeDeger(s);
    if (etiket) return etiketOku(etiket.etiket, etiket.deger);
    if (s.tur === 'kimlik' && ayrinti) {
      const a: { taraf: Taraf; vekil: boolean } = ayrinti;
      return ayrintiEkle(a.taraf, u, a.vekil);
    }
    ayrinti = null;
    if (s.tur === 'bolum') {
      bolumAc(u.replace(/\s*:\s*$/, ''));
      return;
    }
    blokEkle(s.tur === 'madde' ? 'madde' : 'govde', u);
  });
  if (!dosya.esasNo && !dosya.kararNo) {
    const bas = metinSatirlari.slice(0, 40).join('\n');
    const esas = ESAS_NO.exec(bas);
    const karar = KARAR_NO.exec(bas);
    if (esas) dosya.esasNo = bosluksuz(esas[1]);
    if (karar) dosya.kararNo = bosluksuz(karar[1]);
  }

  const cumle = kapanis >= 0 ? satirlar[kapanis].metin.trim() : undefined;
  const tur = dilekceTuru({
    baslik: [...merciSatirlari, ...basliklar].join('\n'),
    metin: duz,
    davaciVeDavali: ['DAVACI', 'DAVALI'].every((t) => taraflar.some((p) => katla(p.sifat).startsWith(t))),
  });
  const model: DilekceYapisi = {
    surum: 1,
    tur,
    durum: 'taslak',
    merci: {
      satirlar: merciSatirlari,
      kanunYolu:
        kanunYoluTuru(tur) ||
        /ISTINAF|TEMYIZ|BÖLGE ADLIYE|BÖLGE IDARE|YARGITAY|DANIŞTAY|ANAYASA/u.test(katla(merciSatirlari.join(' '))),
    },
    taraflar,
    ...(Object.values(dosya).some(Boolean) ? { dosya } : {}),
    ...(konu !== undefined ? { konu } : {}),
    ...(davaDegeri ? { davaDegeri } : {}),
    bolumler,
    ekler,
    atiflar: { kararlar: kararAtiflari(duz).map((kunye) => ({ kunye })), maddeler: maddeAtiflari(duz) },
    kapanis: kapanisImzasi(imzalar, cumle),
  };
  if (denetim) denetimUygula(model, metinSatirlari, denetim);
  return model;
}
