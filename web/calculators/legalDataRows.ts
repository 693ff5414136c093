// Turns the rows of the six legal_* tables into the groups of the legal-data set.
import { isIsoDate } from './dates';
import type { HolidayEntry } from './holidays';
import type { AautStep, CeilingPeriod, FeeRates, InfazRule, InterestRate, LaborConstants } from './legalDataTypes';

export type Row = Record<string, unknown>;

function num(value: unknown): number {
  return typeof value === 'number' ? value : Number(value);
}

function text(value: unknown): string {
  return value === null || value === undefined ? '' : String(value);
}

function dateOrNull(value: unknown): string | null {
  const s = text(value).slice(0, 10);
  return isIsoDate(s) ? s : null;
}

/** True when any row's source says it is an estimate ("tahmin"). */
export function hasEstimate(rows: readonly Row[]): boolean {
  return rows.some((r) => text(r.source).toLocaleLowerCase('tr-TR').includes('tahmin'));
}

/** The earliest verified_at of the rows, or null when there are none or any row lacks one. */
export function earliestVerifiedAt(rows: readonly Row[]): string | null {
  let earliest: string | null = null;
  for (const r of rows) {
    const v = text(r.verified_at);
    if (!v) return null;
    if (earliest === null || v < earliest) earliest = v;
  }
  return earliest;
}

export function holidaysFromRows(rows: readonly Row[]): HolidayEntry[] {
  const out: HolidayEntry[] = [];
  for (const r of rows) {
    const date = dateOrNull(r.date);
    if (date) out.push({ date, name: text(r.name), half: r.half === true || r.half === 'true' });
  }
  return out;
}

export function feeRatesFromRows(rows: readonly Row[]): Record<number, FeeRates> {
  const out: Record<number, Record<string, number>> = {};
  for (const r of rows) {
    const year = num(r.year);
    const key = text(r.key);
    if (!Number.isInteger(year) || !key) continue;
    (out[year] ??= {})[key] = num(r.value);
  }
  return out as Record<number, FeeRates>;
}

export function aautStepsFromRows(rows: readonly Row[]): Record<number, AautStep[]> {
  const sorted = [...rows].sort((a, b) => num(a.year) - num(b.year) || num(a.step_order) - num(b.step_order));
  const out: Record<number, AautStep[]> = {};
  for (const r of sorted) {
    const year = num(r.year);
    if (!Number.isInteger(year)) continue;
    const upper = r.upper_limit === null || r.upper_limit === undefined || r.upper_limit === '' ? null : num(r.upper_limit);
    (out[year] ??= []).push({ upperLimit: upper, percentage: num(r.percentage) });
  }
  return out;
}

export function interestRatesFromRows(rows: readonly Row[]): InterestRate[] {
  const out: InterestRate[] = [];
  for (const r of rows) {
    const periodStart = dateOrNull(r.period_start);
    if (!periodStart) continue;
    out.push({
      type: text(r.type),
      periodStart,
      periodEnd: dateOrNull(r.period_end),
      rate: num(r.rate),
      source: text(r.source),
    });
  }
  return out;
}

export function infazRulesFromRows(rows: readonly Row[]): Record<number, InfazRule[]> {
  const out: Record<number, InfazRule[]> = {};
  for (const r of rows) {
    const year = num(r.effective_year);
    if (!Number.isInteger(year)) continue;
    (out[year] ??= []).push({
      kategori: text(r.category),
      kosulluSalivermeOrani: num(r.kosullu_orani),
      denetimliKapiAy: num(r.denetimli_kapi_ay),
      legalRef: text(r.legal_ref),
      notlar: text(r.notes),
    });
  }
  return out;
}

const LABOR_KEYS = {
  aylik_calisma_saati: 'aylikCalismaSaati',
  fazla_mesai_zam_orani: 'fazlaMesaiZamOrani',
  hafta_tatili_zam_orani: 'haftaTatiliZamOrani',
  genel_tatil_zam_orani: 'genelTatilZamOrani',
} as const;

/**
 * Labour constants per year. Severance-ceiling rows also form the ceiling periods over all
 * years; a year's own ceiling is its row with the latest valid_from. Missing keys take `fallback`.
 */
export function laborConstantsFromRows(
  rows: readonly Row[],
  fallback: LaborConstants,
): Record<number, LaborConstants> {
  const ceilings: Array<CeilingPeriod & { year: number }> = [];
  const perYear = new Map<number, Partial<LaborConstants>>();
  for (const r of rows) {
    const year = num(r.year);
    const key = text(r.key);
    if (!Number.isInteger(year)) continue;
    const entry = perYear.get(year) ?? {};
    perYear.set(year, entry);
    if (key === 'kidem_tavani_30gun') {
      ceilings.push({ year, from: dateOrNull(r.valid_from) ?? `${year}-01-01`, value: num(r.value) });
    } else if (key in LABOR_KEYS) {
      entry[LABOR_KEYS[key as keyof typeof LABOR_KEYS]] = num(r.value);
    }
  }
  ceilings.sort((a, b) => (a.from < b.from ? -1 : a.from > b.from ? 1 : 0));
  const periods = ceilings.length
    ? ceilings.map(({ from, value }) => ({ from, value }))
    : fallback.kidemTavaniDonemleri.map((p) => ({ ...p }));

  const out: Record<number, LaborConstants> = {};
  for (const [year, entry] of perYear) {
    const own = ceilings.filter((c) => c.year === year);
    out[year] = {
      ...fallback,
      ...entry,
      kidemTavani30Gun: own.length ? own[own.length - 1].value : fallback.kidemTavani30Gun,
      kidemTavaniDonemleri: periods,
    };
  }
  return out;
}
