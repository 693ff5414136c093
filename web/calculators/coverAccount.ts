// The enforcement cover account (kapak hesabı): what the debtor owes on a given day,
// with partial collections set off against costs and interest before principal (TBK m.100).
import { isCalcError } from './calcError';
import { daysBetween, formatDmy, type IsoDate, isIsoDate } from './dates';
import { INTEREST_TYPE_LABELS, statutoryInterest } from './interest';
import type { InterestRate } from './legalDataTypes';
import { formatAmount, round2 } from './numbers';

export type CoverInterestType = 'yasal' | 'ticari_temerrut' | 'avans' | 'sabit';

export interface Collection {
  tarih: string;
  tutar: number;
}

export interface CoverInput {
  asilAlacak: number;
  islemisFaiz: number;
  masraf: number;
  vekaletUcreti: number;
  takipTarihi: string;
  hesapTarihi: string;
  faizTuru: CoverInterestType;
  /** Yearly fixed rate as a fraction, for `sabit`. */
  sabitOran: number;
  tahsilatlar: Collection[];
}

export interface CoverBalances {
  asil: number;
  islemisFaiz: number;
  takipSonrasiFaiz: number;
  masraf: number;
  toplam: number;
}

export interface CoverStep {
  tarih: IsoDate;
  olay: string;
  asil: number;
  /** Pre- and post-enforcement interest together. */
  faiz: number;
  masraf: number;
}

export interface CoverResult {
  takipSonrasiFaiz: number;
  tahsilatToplam: number;
  kalan: CoverBalances;
  adimlar: CoverStep[];
  uyarilar: string[];
}

export const COVER_INTEREST_LABELS: Readonly<Record<CoverInterestType, string>> = {
  yasal: INTEREST_TYPE_LABELS.yasal,
  ticari_temerrut: INTEREST_TYPE_LABELS.ticari_temerrut,
  avans: INTEREST_TYPE_LABELS.avans,
  sabit: 'Sözleşmedeki sabit oran',
};

const EXCLUDED_COSTS_NOTE =
  'Tahsil harcı, cezaevi harcı ve takipten sonra eklenen masraflar hesaba dahil değildir; UYAP’taki dosya hesabından ekleyin.';

function validate(input: CoverInput): string | null {
  if (!(input.asilAlacak > 0)) return 'Asıl alacak girin.';
  if (!isIsoDate(input.takipTarihi) || !isIsoDate(input.hesapTarihi)) return 'Takip ve hesap tarihini girin.';
  if (input.hesapTarihi < input.takipTarihi) return 'Hesap tarihi takip tarihinden önce olamaz.';
  if (input.faizTuru === 'sabit' && !(input.sabitOran > 0)) return 'Sözleşmedeki yıllık faiz oranını girin.';
  return null;
}

export function coverAccount(input: CoverInput, rates: readonly InterestRate[]): CoverResult | { hata: string } {
  const hata = validate(input);
  if (hata) return { hata };

  let asil = input.asilAlacak;
  let onceFaiz = Math.max(0, input.islemisFaiz || 0);
  let sonraFaiz = 0;
  let masraf = Math.max(0, (input.masraf || 0) + (input.vekaletUcreti || 0));
  let accrued = 0;
  let applied = 0;
  let last = input.takipTarihi;
  const notes: string[] = [];
  const adimlar: CoverStep[] = [];

  const note = (text: string) => {
    if (!notes.includes(text)) notes.push(text);
  };
  const step = (tarih: IsoDate, olay: string) =>
    adimlar.push({ tarih, olay, asil: round2(asil), faiz: round2(onceFaiz + sonraFaiz), masraf: round2(masraf) });

  // Interest runs on the principal outstanding only: never on interest or costs.
  const accrueTo = (to: IsoDate) => {
    if (to > last && asil > 0) {
      let interest = 0;
      if (input.faizTuru === 'sabit') {
        interest = (asil * input.sabitOran * daysBetween(last, to)) / 365;
      } else {
        const r = statutoryInterest(asil, last, to, input.faizTuru, rates);
        if (isCalcError(r)) {
          note(`${formatDmy(last)} ile ${formatDmy(to)} arası faiz hesaplanamadı: ${r.mesaj}`);
        } else {
          interest = r.toplamFaiz;
          if (r.uyari) note(r.uyari);
        }
      }
      sonraFaiz += interest;
      accrued += interest;
    }
    if (to > last) last = to;
  };

  step(input.takipTarihi, 'Takip');

  const collections = input.tahsilatlar
    .filter((c) => c.tutar > 0 && isIsoDate(c.tarih))
    .sort((a, b) => (a.tarih < b.tarih ? -1 : a.tarih > b.tarih ? 1 : 0));
  for (const c of collections) {
    if (c.tarih > input.hesapTarihi) {
      note(`${formatDmy(c.tarih)} tarihli tahsilat hesap tarihinden sonra, hesaba katılmadı.`);
      continue;
    }
    const at = c.tarih < input.takipTarihi ? input.takipTarihi : c.tarih;
    accrueTo(at);
    let rest = c.tutar;
    const take = (balance: number) => {
      const used = Math.min(rest, balance);
      rest -= used;
      applied += used;
      return balance - used;
    };
    masraf = take(masraf);
    onceFaiz = take(onceFaiz);
    sonraFaiz = take(sonraFaiz);
    asil = take(asil);
    if (rest > 0.005) {
      note(`${formatDmy(c.tarih)} tahsilatından ${formatAmount(rest)} TL borcu aşıyor, iade ya da fazla ödeme olarak ayrıca değerlendirin.`);
    }
    step(at, `Tahsilat ${formatAmount(c.tutar)} TL`);
  }

  accrueTo(input.hesapTarihi);
  step(input.hesapTarihi, 'Hesap tarihi');
  note(EXCLUDED_COSTS_NOTE);

  return {
    takipSonrasiFaiz: round2(accrued),
    tahsilatToplam: round2(applied),
    kalan: {
      asil: round2(asil),
      islemisFaiz: round2(onceFaiz),
      takipSonrasiFaiz: round2(sonraFaiz),
      masraf: round2(masraf),
      toplam: round2(asil + onceFaiz + sonraFaiz + masraf),
    },
    adimlar,
    uyarilar: notes,
  };
}

/** "Yasal faiz (3095 sk. m.1)" or, for a fixed rate, "Sözleşmedeki oran (%24)". */
export function coverInterestLabel(input: Pick<CoverInput, 'faizTuru' | 'sabitOran'>): string {
  if (input.faizTuru !== 'sabit') return COVER_INTEREST_LABELS[input.faizTuru];
  const rate =
    input.sabitOran > 0 ? (input.sabitOran * 100).toLocaleString('tr-TR', { maximumFractionDigits: 4, useGrouping: false }) : '?';
  return `Sözleşmedeki oran (%${rate})`;
}

/** The plain text the lawyer copies; `kunye` (court · file number) heads it when known. */
export function coverAccountSummary(input: CoverInput, result: CoverResult, interestLabel: string, kunye?: string): string {
  const k = result.kalan;
  const lines = [
    ...(kunye ? [kunye] : []),
    `KAPAK HESABI (${formatDmy(input.hesapTarihi)} itibarıyla)`,
    `Takip tarihi: ${formatDmy(input.takipTarihi)} · Faiz: ${interestLabel}`,
    '',
    `Asıl alacak: ${formatAmount(input.asilAlacak)} TL`,
    `İşlemiş faiz (takip öncesi): ${formatAmount(Math.max(0, input.islemisFaiz || 0))} TL`,
    `Takip sonrası faiz: ${formatAmount(result.takipSonrasiFaiz)} TL`,
    `Masraf ve vekalet ücreti: ${formatAmount(Math.max(0, (input.masraf || 0) + (input.vekaletUcreti || 0)))} TL`,
    `Tahsilatlar: -${formatAmount(result.tahsilatToplam)} TL`,
    '',
    `KALAN BORÇ: ${formatAmount(k.toplam)} TL`,
    `  asıl alacak ${formatAmount(k.asil)} · işlemiş faiz ${formatAmount(k.islemisFaiz)} · takip sonrası faiz ${formatAmount(k.takipSonrasiFaiz)} · masraf ${formatAmount(k.masraf)}`,
    '',
    'Kısmi tahsilatlar TBK m.100 uyarınca önce masraf ve faize, kalanı asıl alacağa mahsup edilmiştir.',
    ...result.uyarilar.map((n) => `Not: ${n}`),
  ];
  return lines.join('\n');
}
