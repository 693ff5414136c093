// Simple statutory interest over rate periods (365-day year).
import type { CalcError } from './calcError';
import { addDays, daysBetween, type IsoDate, isIsoDate, maxDate, minDate } from './dates';
import type { InterestRate } from './legalDataTypes';
import { round2 } from './numbers';

export const INTEREST_TYPE_LABELS: Readonly<Record<string, string>> = {
  yasal: 'Yasal faiz (3095 sk. m.1)',
  kanuni_temerrut: 'Kanuni temerrüt faizi (3095 sk. m.2/1)',
  ticari_temerrut: 'Ticari temerrüt faizi (3095 sk. m.2/2)',
  avans: 'TCMB kısa vadeli avans faizi',
};

export interface InterestPiece {
  baslangic: IsoDate;
  /** The piece runs up to this day, exclusive, like the range itself. */
  bitis: IsoDate;
  oran: number;
  gunSayisi: number;
  tutar: number;
}

export interface InterestResult {
  anapara: number;
  faizTuru: string;
  baslangic: IsoDate;
  bitis: IsoDate;
  toplamFaiz: number;
  toplam: number;
  dilimler: InterestPiece[];
  uyari: string | null;
}

const OPEN_END = '9999-12-31';

/** True when a rate of that type is marked as an estimate. */
export function interestTypeUnverified(rates: readonly InterestRate[], type: string): boolean {
  return rates.some((r) => r.type === type && r.source.toLocaleLowerCase('tr-TR').includes('tahmin'));
}

/** Interest on `principal` for the days from `start` up to `end` (end day not counted). */
export function statutoryInterest(
  principal: number,
  start: string,
  end: string,
  type: string,
  rates: readonly InterestRate[],
): InterestResult | CalcError {
  if (!Number.isFinite(principal) || principal <= 0) {
    return { kod: 'NEGATIF_ANAPARA', mesaj: 'Anapara pozitif bir sayı olmalı.' };
  }
  if (!isIsoDate(start) || !isIsoDate(end) || end <= start) {
    return { kod: 'GECERSIZ_TARIH', mesaj: 'Bitiş tarihi başlangıçtan sonra olmalı.' };
  }
  const periods = rates
    .filter((r) => r.type === type && r.periodStart <= end && (r.periodEnd ?? OPEN_END) >= start)
    .sort((a, b) => (a.periodStart < b.periodStart ? -1 : a.periodStart > b.periodStart ? 1 : 0));
  if (periods.length === 0) {
    return { kod: 'ORAN_YOK', mesaj: 'Bu tarih aralığında bu faiz türü için kayıtlı oran bulunamadı.' };
  }

  const dilimler: InterestPiece[] = [];
  let cursor = start;
  let gapDays = 0;
  let total = 0;
  for (const period of periods) {
    const pieceStart = maxDate(cursor, period.periodStart);
    const pieceEnd = period.periodEnd ? minDate(end, addDays(period.periodEnd, 1)) : end;
    if (pieceEnd <= pieceStart) continue;
    gapDays += Math.max(0, daysBetween(cursor, pieceStart));
    const days = daysBetween(pieceStart, pieceEnd);
    const amount = (principal * period.rate * days) / 365;
    dilimler.push({ baslangic: pieceStart, bitis: pieceEnd, oran: period.rate, gunSayisi: days, tutar: round2(amount) });
    total += amount;
    cursor = pieceEnd;
  }
  if (dilimler.length === 0) {
    return { kod: 'ORAN_YOK', mesaj: 'Bu tarih aralığında uygulanabilir oran bulunamadı.' };
  }
  gapDays += Math.max(0, daysBetween(cursor, end));
  return {
    anapara: principal,
    faizTuru: type,
    baslangic: start,
    bitis: end,
    toplamFaiz: round2(total),
    toplam: round2(principal + total),
    dilimler,
    uyari: gapDays > 0 ? `Aralığın ${gapDays} günü için oran verisi yok; yalnızca veri bulunan dönemler hesaplandı.` : null,
  };
}
