// Pre-fills the cover account from a UYAP enforcement file's account items and collections.
import type { Collection } from './coverAccount';
import { isIsoDate } from './dates';
import { parseTurkishNumber, round2 } from './numbers';

export interface UyapAccountItem {
  ad: string;
  deger: number | string;
}

export interface CoverPrefill {
  asilAlacak: number | null;
  islemisFaiz: number | null;
  masraf: number | null;
  vekaletUcreti: number | null;
  tahsilatlar: Collection[];
}

/** Session storage key of the pre-fill record, read once when the tab opens. */
export const COVER_PREFILL_KEY = 'mizanet:kapakOnDolu';

const PRINCIPAL = /as[ıi]l\s*alaca/;
const PRIOR_INTEREST = /i[şs]lemi[şs]\s*faiz|takip\s*[öo]ncesi\s*faiz/;
const FEE = /vek[âa]let/;
const COST_TOTAL = /toplam.*(masraf|gider)|(masraf|gider).*toplam/;
const COST_ITEM = /masraf|gider|har[çc]|tebligat|posta/;
const NOT_A_COST = /toplam|tahsil\s*har|cezaevi|vekalet|vekâlet/;

function amount(value: number | string): number {
  if (typeof value === 'number') return value;
  return parseTurkishNumber(String(value).replace(/[^\d.,\s-]/g, ''));
}

export function coverPrefillFromUyap(items: readonly UyapAccountItem[], collections: readonly Collection[]): CoverPrefill {
  const positive = items
    .map((i) => ({ name: String(i.ad ?? '').toLocaleLowerCase('tr-TR'), value: amount(i.deger) }))
    .filter((i) => Number.isFinite(i.value) && i.value > 0);
  const first = (re: RegExp) => positive.find((i) => re.test(i.name))?.value ?? null;

  let masraf = first(COST_TOTAL);
  if (masraf === null) {
    const sum = round2(positive.filter((i) => COST_ITEM.test(i.name) && !NOT_A_COST.test(i.name)).reduce((s, i) => s + i.value, 0));
    masraf = sum > 0 ? sum : null;
  }
  return {
    asilAlacak: first(PRINCIPAL),
    islemisFaiz: first(PRIOR_INTEREST),
    masraf,
    vekaletUcreti: first(FEE),
    tahsilatlar: collections.filter((c) => c.tutar > 0 && isIsoDate(c.tarih)).map((c) => ({ tarih: c.tarih, tutar: c.tutar })),
  };
}

/** What the UYAP mirror leaves for the cover-account tab. */
export interface CoverPrefillRecord extends CoverPrefill {
  takipTarihi?: string;
  /** Court and file number joined by " · ". */
  kunye: string;
}

interface SessionLike {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
}

export function storeCoverPrefill(storage: SessionLike, record: CoverPrefillRecord): void {
  storage.setItem(COVER_PREFILL_KEY, JSON.stringify(record));
}

function numberOrNull(value: unknown): number | null {
  return typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : null;
}

/** Reads the pre-fill once and removes it, so reopening the tab starts clean. */
export function takeCoverPrefill(storage: SessionLike): CoverPrefillRecord | null {
  const raw = storage.getItem(COVER_PREFILL_KEY);
  if (raw === null) return null;
  storage.removeItem(COVER_PREFILL_KEY);
  let parsed: Partial<CoverPrefillRecord>;
  try {
    parsed = JSON.parse(raw) as Partial<CoverPrefillRecord>;
  } catch {
    return null; // a damaged record is dropped: the form opens empty
  }
  if (!parsed || typeof parsed !== 'object') return null;
  return {
    asilAlacak: numberOrNull(parsed.asilAlacak),
    islemisFaiz: numberOrNull(parsed.islemisFaiz),
    masraf: numberOrNull(parsed.masraf),
    vekaletUcreti: numberOrNull(parsed.vekaletUcreti),
    takipTarihi: isIsoDate(parsed.takipTarihi) ? parsed.takipTarihi : undefined,
    tahsilatlar: Array.isArray(parsed.tahsilatlar)
      ? parsed.tahsilatlar.filter((c) => c && numberOrNull(c.tutar) !== null && isIsoDate(c.tarih))
      : [],
    kunye: typeof parsed.kunye === 'string' ? parsed.kunye : '',
  };
}
