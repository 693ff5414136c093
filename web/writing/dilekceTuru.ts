import { buyukHarf } from './turkce';

export type DilekceTuru =
  | 'aym_bireysel' | 'istinafa_cevap'
  | 'temyiz_ceza' | 'temyiz_idari' | 'temyiz_hukuk'
  | 'istinaf_ceza' | 'istinaf_idari' | 'istinaf_hukuk'
  | 'bilirkisi_itiraz' | 'ikinci_cevap' | 'cevaba_cevap' | 'cevap'
  | 'itirazin_kaldirilmasi' | 'itirazin_iptali' | 'odeme_emri_itiraz' | 'icra_takip'
  | 'suc_duyurusu' | 'idari_dava' | 'beyan' | 'hukuk_dava' | 'diger';

/** Upper case with İ folded to I, so "ISTINAF" typed without dots still matches. */
export function katla(s: string): string {
  return buyukHarf(s).replace(/İ/g, 'I');
}

const herhangi = (metin: string, kaliplar: readonly string[]): boolean => kaliplar.some((k) => metin.includes(katla(k)));

const CEZA = ['CEZA DAİRESİ', 'CEZA MAHKEMESİ', 'SANIK', 'MÜDAFİ', 'CMK'];
const IDARI = ['İDARE MAHKEMESİ', 'VERGİ MAHKEMESİ', 'İDARİ DAVA DAİRESİ', 'VERGİ DAVA DAİRESİ', 'DANIŞTAY', 'BÖLGE İDARE', 'İYUK'];

function kanunYoluAlani(govde: string): 'ceza' | 'idari' | 'hukuk' {
  if (herhangi(govde, CEZA)) return 'ceza';
  if (herhangi(govde, IDARI)) return 'idari';
  return 'hukuk';
}

export interface TurGirdisi {
  /** Court lines, KONU values and section headings. */
  baslik: string;
  /** The opening of the petition. */
  metin: string;
  davaciVeDavali: boolean;
}

/** The petition's type, first matching rule wins: the specific kinds are tried before the general ones. */
export function dilekceTuru({ baslik, metin, davaciVeDavali }: TurGirdisi): DilekceTuru {
  const b = katla(baslik);
  const m = katla(metin.slice(0, 6000));
  if (herhangi(b, ['ANAYASA MAHKEMESİ', 'BİREYSEL BAŞVURU'])) return 'aym_bireysel';
  if (herhangi(b, ['İSTİNAF']) && herhangi(b, ['CEVAP'])) return 'istinafa_cevap';
  if (herhangi(b, ['TEMYİZ'])) return `temyiz_${kanunYoluAlani(m)}`;
  if (herhangi(b, ['İSTİNAF'])) return `istinaf_${kanunYoluAlani(m)}`;
  if (herhangi(b, ['BİLİRKİŞİ']) && herhangi(b, ['İTİRAZ'])) return 'bilirkisi_itiraz';
  if (herhangi(b, ['İKİNCİ CEVAP', 'DÜPLİK'])) return 'ikinci_cevap';
  if (herhangi(b, ['CEVABA CEVAP', 'REPLİK'])) return 'cevaba_cevap';
  if (herhangi(b, ['CEVAP'])) return 'cevap';
  if (herhangi(b, ['İTİRAZIN KALDIRILMASI'])) return 'itirazin_kaldirilmasi';
  if (herhangi(b, ['İTİRAZIN İPTALİ'])) return 'itirazin_iptali';
  if (herhangi(b, ['ÖDEME EMRİ']) && herhangi(b, ['İTİRAZ'])) return 'odeme_emri_itiraz';
  if (herhangi(b, ['TAKİP TALEBİ', 'İCRA DAİRESİ', 'İCRA MÜDÜRLÜĞÜ'])) return 'icra_takip';
  if (herhangi(b, ['SUÇ DUYURUSU', 'SAVCILIĞI', 'ŞİKAYET'])) return 'suc_duyurusu';
  if (herhangi(b, ['İDARE MAHKEMESİ', 'VERGİ MAHKEMESİ', 'YÜRÜTMENİN DURDURULMASI'])) return 'idari_dava';
  if (herhangi(b, ['BEYAN'])) return 'beyan';
  if (davaciVeDavali) return 'hukuk_dava';
  return 'diger';
}

/** Appeals and constitutional applications go to a higher authority. */
export function kanunYoluTuru(tur: DilekceTuru): boolean {
  return tur === 'aym_bireysel' || tur === 'istinafa_cevap' || tur.startsWith('istinaf_') || tur.startsWith('temyiz_');
}
