// Court fees (492 sayılı Harçlar Kanunu, tariff (1)), the attorney fee by AAÜT brackets, and VAT.
import type { AautStep, FeeRates } from './legalDataTypes';
import { formatTL, round2 } from './numbers';

export interface CourtFees {
  davaDegeri: number;
  karar_ve_ilam_harci: number;
  pesin_harc: number;
  basvurma_harci: number;
  toplam_pesin: number;
  bakiye_harc: number;
}

function finiteOrZero(value: number): number {
  return Number.isFinite(value) ? value : 0;
}

export function courtFees(claimValue: number, rates: FeeRates): CourtFees {
  const value = finiteOrZero(claimValue);
  const karar = Math.max(value * rates.karar_orani, rates.maktu_karar_harci);
  const pesin = karar * rates.pesin_orani;
  return {
    davaDegeri: value,
    karar_ve_ilam_harci: round2(karar),
    pesin_harc: round2(pesin),
    basvurma_harci: round2(rates.basvurma_harci),
    toplam_pesin: round2(pesin + rates.basvurma_harci),
    bakiye_harc: round2(karar - pesin),
  };
}

export interface AttorneyFeeLine {
  dilim: string;
  tutar: number;
}

export interface AttorneyFee {
  davaDegeri: number;
  vekalet_ucreti: number;
  detay: AttorneyFeeLine[];
}

/** Progressive: each bracket's rate applies only to the part of the value inside it. */
export function attorneyFee(claimValue: number, steps: readonly AautStep[]): AttorneyFee {
  const value = finiteOrZero(claimValue);
  const detay: AttorneyFeeLine[] = [];
  let total = 0;
  let lower = 0;
  let remaining = value;
  for (const step of steps) {
    if (remaining <= 0) break;
    const width = step.upperLimit === null ? Infinity : step.upperLimit - lower;
    const slice = Math.min(remaining, width);
    if (slice > 0) {
      const amount = (slice * step.percentage) / 100;
      const percent = `%${Math.round(step.percentage)}`;
      const label =
        step.upperLimit === null
          ? `${formatTL(lower)} ve üzeri (${percent})`
          : `${formatTL(lower)} – ${formatTL(step.upperLimit)} (${percent})`;
      detay.push({ dilim: label, tutar: round2(amount) });
      total += amount;
      remaining -= slice;
    }
    if (step.upperLimit !== null) lower = step.upperLimit;
  }
  return { davaDegeri: value, vekalet_ucreti: round2(total), detay };
}

export const VAT_RATES = [1, 10, 20] as const;

export interface Vat {
  matrah: number;
  oran: number;
  kdv: number;
  toplam: number;
}

export function vat(base: number, ratePercent: number): Vat {
  const matrah = finiteOrZero(base);
  const kdv = (matrah * ratePercent) / 100;
  return { matrah, oran: ratePercent, kdv: round2(kdv), toplam: round2(matrah + kdv) };
}
