// The legal constants every calculator reads: one set per page.
import type { IsoDate } from './dates';

export interface FeeRates {
  karar_orani: number;
  pesin_orani: number;
  basvurma_harci: number;
  maktu_karar_harci: number;
  vekalet_suret_harci: number;
  [key: string]: number;
}

export interface AautStep {
  /** Upper limit of the bracket in TL; null for the open last bracket. */
  upperLimit: number | null;
  /** Percent, e.g. 16 for 16 %. */
  percentage: number;
}

export type InterestType = 'yasal' | 'kanuni_temerrut' | 'ticari_temerrut' | 'avans';

export interface InterestRate {
  type: string;
  periodStart: IsoDate;
  /** Last day the rate applies; null while it is still in force. */
  periodEnd: IsoDate | null;
  /** Yearly rate as a fraction (0.24 for 24 %). */
  rate: number;
  source: string;
}

export interface InfazRule {
  kategori: string;
  kosulluSalivermeOrani: number;
  denetimliKapiAy: number;
  legalRef: string;
  notlar: string;
}

export interface CeilingPeriod {
  from: IsoDate;
  value: number;
}

export interface LaborConstants {
  kidemTavani30Gun: number;
  kidemTavaniDonemleri: CeilingPeriod[];
  aylikCalismaSaati: number;
  fazlaMesaiZamOrani: number;
  haftaTatiliZamOrani: number;
  genelTatilZamOrani: number;
}

export interface HolidayInfo {
  name: string;
  half: boolean;
}

export type LegalDataSource = 'bundled' | 'cache' | 'server';

export interface LegalDataSet {
  holidays: Record<IsoDate, HolidayInfo>;
  feeRates: Record<number, FeeRates>;
  aautSteps: Record<number, AautStep[]>;
  interestRates: InterestRate[];
  infazRules: Record<number, InfazRule[]>;
  laborConstants: Record<number, LaborConstants>;
  unverified: { fees: boolean; aaut: boolean; labor: boolean };
  verifiedAt: {
    fees: string | null;
    aaut: string | null;
    interest: string | null;
    infaz: string | null;
    labor: string | null;
  };
  /** ISO timestamp of the last download; null for the built-in set. */
  fetchedAt: string | null;
  source: LegalDataSource;
}
