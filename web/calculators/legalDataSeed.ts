// The backend's sample legal_* rows, made from the built-in set so the two cannot drift apart.
// backend/seed/0001_legal_data.sql is this module's output; `npx vitest run
// calculators/legalDataSeed.test.ts -u` rewrites it after the built-in set changes.
import {
  BUILTIN_AAUT_STEPS,
  BUILTIN_FEE_RATES,
  BUILTIN_HOLIDAYS,
  BUILTIN_INFAZ_RULES,
  BUILTIN_INTEREST_RATES,
  BUILTIN_LABOR_CONSTANTS,
} from './builtinLegalData';
import { labourReceivables } from './labour';
import type { LegalTable } from './legalData';
import type { Row } from './legalDataRows';
import type { LegalDataSet } from './legalDataTypes';
import { laborConstantsFor } from './tariffs';

// Nobody has checked these figures against the official texts yet: "tahmin" keeps the
// calculators' red line on, and verified_at stays empty.
const HOLIDAY_SOURCE = '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)';
const FEE_SOURCE = 'Harçlar Kanunu Genel Tebliği (tahmin: uygulamayla gelen değer, doğrulanmadı)';
const AAUT_SOURCE = 'TBB Avukatlık Asgari Ücret Tarifesi (tahmin: uygulamayla gelen değer, doğrulanmadı)';
const INFAZ_SOURCE = '5275 sk. (örnek veri: uygulamayla gelen kural)';
const LABOR_SOURCE = 'ÇSGB kıdem tazminatı tavanı ve 4857 sk. (tahmin: uygulamayla gelen değer, doğrulanmadı)';

const LABOR_KEYS = {
  aylikCalismaSaati: 'aylik_calisma_saati',
  fazlaMesaiZamOrani: 'fazla_mesai_zam_orani',
  haftaTatiliZamOrani: 'hafta_tatili_zam_orani',
  genelTatilZamOrani: 'genel_tatil_zam_orani',
} as const;

function years<T>(map: Readonly<Record<number, T>>): Array<[number, T]> {
  return Object.entries(map).map(([y, v]) => [Number(y), v]);
}

/** The rows of each table, in the shape the backend answers them. */
export function legalDataSeedRows(): Record<LegalTable, Row[]> {
  const labor: Row[] = [];
  for (const [year, c] of years(BUILTIN_LABOR_CONSTANTS)) {
    for (const [field, key] of Object.entries(LABOR_KEYS)) {
      labor.push({ year, key, value: c[field as keyof typeof LABOR_KEYS], valid_from: null, source: LABOR_SOURCE, verified_at: null });
    }
    // Each ceiling period is a row of the year it starts in.
    for (const p of c.kidemTavaniDonemleri) {
      labor.push({ year: Number(p.from.slice(0, 4)), key: 'kidem_tavani_30gun', value: p.value, valid_from: p.from, source: LABOR_SOURCE, verified_at: null });
    }
  }
  return {
    legal_holidays: BUILTIN_HOLIDAYS.map((h) => ({ date: h.date, name: h.name, half: h.half, source: HOLIDAY_SOURCE, verified_at: null })),
    legal_fee_rates: years(BUILTIN_FEE_RATES).flatMap(([year, rates]) =>
      Object.entries(rates).map(([key, value]) => ({ year, key, value, source: FEE_SOURCE, verified_at: null })),
    ),
    legal_aaut_tariff: years(BUILTIN_AAUT_STEPS).flatMap(([year, steps]) =>
      steps.map((s, i) => ({ year, step_order: i + 1, upper_limit: s.upperLimit, percentage: s.percentage, source: AAUT_SOURCE, verified_at: null })),
    ),
    legal_interest_rates: BUILTIN_INTEREST_RATES.map((r) => ({
      type: r.type,
      period_start: r.periodStart,
      period_end: r.periodEnd,
      rate: r.rate,
      source: r.source,
      verified_at: null,
    })),
    legal_infaz_rules: years(BUILTIN_INFAZ_RULES).flatMap(([year, rules]) =>
      rules.map((r) => ({
        effective_year: year,
        category: r.kategori,
        kosullu_orani: r.kosulluSalivermeOrani,
        denetimli_kapi_ay: r.denetimliKapiAy,
        legal_ref: r.legalRef,
        notes: r.notlar,
        source: INFAZ_SOURCE,
        verified_at: null,
      })),
    ),
    legal_labor_constants: labor,
  };
}

function literal(value: unknown): string {
  if (value === null || value === undefined) return 'NULL';
  if (typeof value === 'boolean') return value ? 'true' : 'false';
  if (typeof value === 'number') {
    if (!Number.isFinite(value)) throw new Error(`sayı değil: ${value}`);
    return String(value);
  }
  return `'${String(value).replaceAll("'", "''")}'`;
}

/** The seed file: one INSERT per table, columns in the order of the first row. */
export function legalDataSeedSql(tables: Record<LegalTable, Row[]> = legalDataSeedRows()): string {
  const parts = [
    '-- Örnek veri: the calculators\' legal-data set as the application ships it (fee rates, attorney-fee',
    '-- brackets and labour constants are unverified estimates, marked "tahmin" in their source).',
    '-- Generated from web/calculators/builtinLegalData.ts by web/calculators/legalDataSeed.ts; do not',
    '-- edit by hand: change the built-in set and run `npx vitest run calculators/legalDataSeed.test.ts -u` in web/.',
    '',
  ];
  for (const [table, rows] of Object.entries(tables)) {
    if (rows.length === 0) continue;
    const columns = Object.keys(rows[0]!);
    parts.push(`INSERT INTO public.${table} (${columns.join(', ')}) VALUES`);
    parts.push(rows.map((r) => `(${columns.map((c) => literal(r[c])).join(', ')})`).join(',\n') + ';', '');
  }
  return parts.join('\n');
}

const EXITS = ['2023-06-30', '2024-03-01', '2024-09-01', '2025-03-01', '2025-09-01', '2026-03-01', '2026-09-01', '2027-03-01'];

/**
 * What the built-in set and the backend's rows must agree on: every group as the calculators
 * read it, and for labour constants (whose rows are keyed by year) the severance, notice and
 * overtime they give for a wage above every ceiling.
 */
export function figuresOf(set: LegalDataSet) {
  const labour = EXITS.map((cikis) => {
    const constants = laborConstantsFor(set, Number(cikis.slice(0, 4))).values;
    const iseGiris = `${Number(cikis.slice(0, 4)) - 3}${cikis.slice(4)}`;
    return labourReceivables(
      { iseGiris, cikis, brutAylikUcret: 100000, kullanilmamisIzinGun: 10, fazlaMesaiSaat: 10, haftaTatiliSaat: 10, genelTatilSaat: 10 },
      constants,
    );
  });
  // The backend answers rows in no set order; the interest calculator sorts periods itself.
  const interestRates = [...set.interestRates].sort((a, b) => `${a.type} ${a.periodStart}`.localeCompare(`${b.type} ${b.periodStart}`));
  const { holidays, feeRates, aautSteps, infazRules, unverified, verifiedAt } = set;
  return { holidays, feeRates, aautSteps, interestRates, infazRules, unverified, verifiedAt, labour };
}
