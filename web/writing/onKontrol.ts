import { satirlaraAyir, type Satir } from './satirSiniflandirici';
import { basHarfBuyuk, buyukHarf, kucukHarf } from './turkce';

export interface OnKontrolBulgusu {
  kod: 'D1' | 'D2' | 'D3' | 'D4';
  onem: 'UYARI' | 'BILGI';
  mesaj: string;
  dayanak?: string;
}

export interface Harclar {
  kararIlam: number;
  pesin: number;
  basvurma: number;
  vekaletSuret: number;
  toplam: number;
}

export interface Arabuluculuk {
  alan: string;
  dayanak: string;
  tutanakAnildi: boolean;
}

export interface OnKontrolSonucu {
  mahkemeTuru: string | null;
  yer: string | null;
  davaDegeri: number | null;
  harclar: Harclar | null;
  arabuluculuk: Arabuluculuk | null;
  ekSayisi: number;
  bulgular: OnKontrolBulgusu[];
}

// 2026 tariff
const KARAR_ILAM_ORANI = 0.06831;
const ASGARI_HARC = 732;
const BASVURMA_HARCI = 732;
const SULH_ICRA_BASVURMA_HARCI = 335.2;
const VEKALET_SURET_HARCI = 104;
const AZAMI_EK = 5;

const BUYUK = 'A-ZÇĞİÖŞÜÂÎÛ';
const IKIYE_YUVARLA = (x: number): number => Math.round((x + Number.EPSILON) * 100) / 100;
const PARA = new Intl.NumberFormat('tr-TR', { style: 'currency', currency: 'TRY' });

// Typed with İ or I alike; compare with İ folded to I.
const katla = (s: string): string => buyukHarf(s).replace(/İ/g, 'I');

const MAHKEME_TURLERI: readonly [string, string][] = [
  ['ASLİYE TİCARET', 'Asliye Ticaret Mahkemesi'],
  ['ASLİYE HUKUK', 'Asliye Hukuk Mahkemesi'],
  ['SULH HUKUK', 'Sulh Hukuk Mahkemesi'],
  ['İŞ', 'İş Mahkemesi'],
  ['TÜKETİCİ', 'Tüketici Mahkemesi'],
  ['AİLE', 'Aile Mahkemesi'],
  ['KADASTRO', 'Kadastro Mahkemesi'],
  ['İCRA HUKUK', 'İcra Hukuk Mahkemesi'],
  ['FİKRİ VE SINAİ HAKLAR HUKUK', 'Fikri ve Sınai Haklar Hukuk Mahkemesi'],
  ['İDARE', 'İdare Mahkemesi'],
  ['VERGİ', 'Vergi Mahkemesi'],
];

function kelimeVar(metin: string, kelime: string): boolean {
  return new RegExp(`(?<![${BUYUK}])${katla(kelime).replace(/ /g, '\\s+')}(?![${BUYUK}])`, 'u').test(metin);
}

function mahkemeBul(satirlar: readonly string[]): { tur: string | null; yer: string | null } {
  const satir = satirlar.map(buyukHarf).find((s) => s.includes('MAHKEMESİ') || s.includes('MAHKEMESI'));
  if (!satir) return { tur: null, yer: null };
  const katli = katla(satir);
  const tur = MAHKEME_TURLERI.find(([kelime]) => kelimeVar(katli, kelime))?.[1] ?? null;
  const yerEslesme = new RegExp(
    `(?<![${BUYUK}.])([${BUYUK}]+(?:\\s+[${BUYUK}]+)?)\\s+(?:NÖBETÇİ|\\d+\\s*\\.)`, 'u',
  ).exec(satir);
  const yer = yerEslesme ? yerEslesme[1].split(/\s+/).map(basHarfBuyuk).join(' ') : null;
  return { tur, yer };
}

/** The amount after "DAVA DEĞERİ": thousands by points or blanks, decimals after a comma. */
function davaDegeriBul(metin: string): number | null {
  const m = /DAVA\s+DEĞER[İI][^\d\n]*?(\d{1,3}(?:[. \u00A0]\d{3})+|\d+)(?:,(\d+))?/u.exec(buyukHarf(metin));
  if (!m) return null;
  const deger = Number(`${m[1].replace(/[. \u00A0]/g, '')}.${m[2] ?? '0'}`);
  return Number.isFinite(deger) ? deger : null;
}

function harclariHesapla(deger: number, mahkemeTuru: string | null): Harclar {
  const kararIlam = IKIYE_YUVARLA(Math.max(deger * KARAR_ILAM_ORANI, ASGARI_HARC));
  const pesin = IKIYE_YUVARLA(kararIlam / 4);
  const dusuk = mahkemeTuru === 'Sulh Hukuk Mahkemesi' || mahkemeTuru === 'İcra Hukuk Mahkemesi';
  const basvurma = dusuk ? SULH_ICRA_BASVURMA_HARCI : BASVURMA_HARCI;
  const toplam = IKIYE_YUVARLA(pesin + basvurma + VEKALET_SURET_HARCI);
  return { kararIlam, pesin, basvurma, vekaletSuret: VEKALET_SURET_HARCI, toplam };
}

const IS_UYUSMAZLIGI = [
  /(?:k[ıi]dem|ihbar)\s+(?:ve\s+(?:k[ıi]dem|ihbar)\s+)?tazminat/u,
  /i[şs]e\s+iade/u,
  /fazla\s+(?:mesai|[çc]al[ıi][şs]ma)/u,
  /i[şs][çc][ıi](?:l[ıi]k)?\s+alaca/u,
];

function arabuluculukAlani(
  kucuk: string, mahkemeTuru: string | null, davaDegeri: number | null,
): { alan: string; dayanak: string } | null {
  if (mahkemeTuru === 'İş Mahkemesi' || IS_UYUSMAZLIGI.some((r) => r.test(kucuk))) {
    return { alan: 'işçi ile işveren arasındaki alacak, tazminat ve işe iade', dayanak: '7036 sk. m.3' };
  }
  if (/ortakl[ıi][ğg][ıi]n\s+giderilmesi|izale-?\s?i\s+[şs]uyu/u.test(kucuk)) {
    return { alan: 'ortaklığın giderilmesi', dayanak: '6325 sk. m.18/B' };
  }
  if (/kat\s+m[üu]lkiyet|kat\s+malik|y[öo]netim\s+plan[ıi]/u.test(kucuk)) {
    return { alan: 'kat mülkiyetinden doğan uyuşmazlık', dayanak: '6325 sk. m.18/B' };
  }
  // At a word's start only: "kiracı", "kiraya" count, "şakirane" does not.
  if (/(?<![a-zçğıöşüâîû])kira/u.test(kucuk) && !/ilams[ıi]z/u.test(kucuk)) {
    return { alan: 'kira ilişkisinden doğan uyuşmazlık', dayanak: '6325 sk. m.18/B' };
  }
  if (mahkemeTuru === 'Tüketici Mahkemesi') {
    return { alan: 'tüketici uyuşmazlığı (hakem heyeti sınırının üstü)', dayanak: '6502 sk. m.73/A' };
  }
  if (mahkemeTuru === 'Asliye Ticaret Mahkemesi' && davaDegeri !== null && /alaca[kğ]|tazminat|bedel|fatura/u.test(kucuk)) {
    return { alan: 'ticari davada bir miktar paranın ödenmesi', dayanak: 'TTK m.5/A' };
  }
  return null;
}

function arabulucuTutanagiAnilmis(kucuk: string): boolean {
  return (
    /arabulucu[\s\S]{0,120}?(?:tutana[kğ]|anla[şs]ma|son\s+tutanak|dosya\s+no|b[üu]ro)/u.test(kucuk) ||
    /(?:tutanak|anla[şs]ma)[\s\S]{0,60}?arabulucu/u.test(kucuk)
  );
}

const EK_MADDESI = /^(?:\d+\s*[.)-]|[-–•]|EK[-\s]?\d+)/iu;

/** Items of the attachment list under the last "EK"/"EKLER" line. */
function ekleriSay(satirlar: readonly string[]): number {
  let baslik = -1;
  satirlar.forEach((s, i) => {
    if (/^EK(?:LER)?\s*:?$/u.test(katla(s.trim()))) baslik = i;
  });
  if (baslik < 0) return 0;
  let sayi = 0;
  for (const satir of satirlar.slice(baslik + 1)) {
    if (EK_MADDESI.test(satir.trim())) sayi++;
    else if (sayi > 0) break;
  }
  return sayi;
}

const YANIT_DILEKCESI = /(?:CEVAP|CEVABA|ISTINAF|TEMYIZ|BEYAN|ITIRAZ|REPLIK|DÜPLIK)[\s\S]*(?:DILEKÇE|LAYIHA)/u;

/** A first-instance claim: DAVACI and DAVALI lines, not titled as a reply, appeal, statement or objection. */
function ilkDerecedeDavaMi(siniflar: readonly Satir[]): boolean {
  const katli = siniflar.map((s) => katla(s.metin.trim()));
  if (!katli.some((s) => s.startsWith('DAVACI')) || !katli.some((s) => s.startsWith('DAVALI'))) return false;
  return !siniflar.some((s, i) => {
    const baslikSatiri = s.tur === 'mahkeme' || s.tur === 'bolum' || (s.tur === 'etiket' && katli[i].startsWith('KONU'));
    if (!baslikSatiri) return false;
    return YANIT_DILEKCESI.test(katli[i]) || (s.tur === 'mahkeme' && /ISTINAF|TEMYIZ/u.test(katli[i]));
  });
}

/** Local checks before filing a first-instance claim petition; null for any other petition. */
export function onKontrol(metin: string): OnKontrolSonucu | null {
  const siniflar = satirlaraAyir(metin);
  if (!ilkDerecedeDavaMi(siniflar)) return null;
  const satirlar = siniflar.map((s) => s.metin);
  const kucuk = kucukHarf(metin);
  const { tur: mahkemeTuru, yer } = mahkemeBul(satirlar);
  const davaDegeri = davaDegeriBul(metin);
  const harclar = davaDegeri === null ? null : harclariHesapla(davaDegeri, mahkemeTuru);
  const alan = arabuluculukAlani(kucuk, mahkemeTuru, davaDegeri);
  const arabuluculuk = alan ? { ...alan, tutanakAnildi: arabulucuTutanagiAnilmis(kucuk) } : null;
  const ekSayisi = ekleriSay(satirlar);

  const bulgular: OnKontrolBulgusu[] = [];
  if (arabuluculuk && !arabuluculuk.tutanakAnildi) {
    bulgular.push({
      kod: 'D1',
      onem: 'UYARI',
      mesaj: `Dava şartı arabuluculuk: ${arabuluculuk.alan} için arabuluculuk son tutanağı dilekçede anılmamış görünüyor; tutanak yoksa dava usulden reddedilir.`,
      dayanak: arabuluculuk.dayanak,
    });
  }
  if (ekSayisi > AZAMI_EK) {
    bulgular.push({
      kod: 'D2',
      onem: 'UYARI',
      mesaj: `Dilekçede ${ekSayisi} ek var; UYAP’ta ek sayısı sınırlı. Dosya ekranındaki “Ekleri birleştirin” ile tek PDF yapabilirsiniz.`,
    });
  }
  if (mahkemeTuru) {
    bulgular.push({
      kod: 'D3',
      onem: 'BILGI',
      mesaj: `UYAP dava açılışında mahkeme türü: ${mahkemeTuru}${yer ? ` · yer: ${yer}` : ''}`,
    });
  }
  if (harclar) {
    bulgular.push({
      kod: 'D4',
      onem: 'BILGI',
      mesaj: `Harç: peşin ${PARA.format(harclar.pesin)} + başvurma ${PARA.format(harclar.basvurma)} + vekalet suret ${PARA.format(harclar.vekaletSuret)} = ${PARA.format(harclar.toplam)}. Gider avansı ayrıca yatırılır; eksik kalırsa 2 haftalık kesin süre verilir (HMK m.120).`,
      dayanak: '492 sk. (1) sayılı tarife, 2026 · UYAP’ın hesabıyla karşılaştırın',
    });
  }
  return { mahkemeTuru, yer, davaDegeri, harclar, arabuluculuk, ekSayisi, bulgular };
}
