// The set shipped with the application: every calculator works offline from it.
// Refreshing these values each year is a release task; the backend tables win whenever they answer.
import type { HolidayEntry } from './holidays';
import type { AautStep, FeeRates, InfazRule, InterestRate, LaborConstants, LegalDataSet } from './legalDataTypes';

const RAMAZAN = 'Ramazan Bayramı';
const KURBAN = 'Kurban Bayramı';
const ATATURK = 'Atatürk’ü Anma, Gençlik ve Spor Bayramı';

export const BUILTIN_HOLIDAYS: readonly HolidayEntry[] = [
  { date: '2026-01-01', name: 'Yılbaşı', half: false },
  { date: '2026-03-19', name: `${RAMAZAN} arefesi`, half: true },
  { date: '2026-03-20', name: `${RAMAZAN} 1. gün`, half: false },
  { date: '2026-03-21', name: `${RAMAZAN} 2. gün`, half: false },
  { date: '2026-03-22', name: `${RAMAZAN} 3. gün`, half: false },
  { date: '2026-04-23', name: 'Ulusal Egemenlik ve Çocuk Bayramı', half: false },
  { date: '2026-05-01', name: 'Emek ve Dayanışma Günü', half: false },
  { date: '2026-05-19', name: ATATURK, half: false },
  { date: '2026-05-26', name: `${KURBAN} arefesi`, half: true },
  { date: '2026-05-27', name: `${KURBAN} 1. gün`, half: false },
  { date: '2026-05-28', name: `${KURBAN} 2. gün`, half: false },
  { date: '2026-05-29', name: `${KURBAN} 3. gün`, half: false },
  { date: '2026-05-30', name: `${KURBAN} 4. gün`, half: false },
  { date: '2026-07-15', name: 'Demokrasi ve Millî Birlik Günü', half: false },
  { date: '2026-08-30', name: 'Zafer Bayramı', half: false },
  { date: '2026-10-28', name: 'Cumhuriyet Bayramı arefesi', half: true },
  { date: '2026-10-29', name: 'Cumhuriyet Bayramı', half: false },
  { date: '2027-01-01', name: 'Yılbaşı', half: false },
  { date: '2027-03-08', name: `${RAMAZAN} arefesi`, half: true },
  { date: '2027-03-09', name: `${RAMAZAN} 1. gün`, half: false },
  { date: '2027-03-10', name: `${RAMAZAN} 2. gün`, half: false },
  { date: '2027-03-11', name: `${RAMAZAN} 3. gün`, half: false },
  { date: '2027-04-23', name: 'Ulusal Egemenlik ve Çocuk Bayramı', half: false },
  { date: '2027-05-01', name: 'Emek ve Dayanışma Günü', half: false },
  { date: '2027-05-15', name: `${KURBAN} arefesi`, half: true },
  { date: '2027-05-16', name: `${KURBAN} 1. gün`, half: false },
  { date: '2027-05-17', name: `${KURBAN} 2. gün`, half: false },
  { date: '2027-05-18', name: `${KURBAN} 3. gün`, half: false },
  { date: '2027-05-19', name: `${ATATURK} / ${KURBAN} 4. gün`, half: false },
  { date: '2027-07-15', name: 'Demokrasi ve Millî Birlik Günü', half: false },
  { date: '2027-08-30', name: 'Zafer Bayramı', half: false },
  { date: '2027-10-28', name: 'Cumhuriyet Bayramı arefesi', half: true },
  { date: '2027-10-29', name: 'Cumhuriyet Bayramı', half: false },
];

export const BUILTIN_FEE_RATES: Readonly<Record<number, FeeRates>> = {
  2026: {
    karar_orani: 0.06831,
    pesin_orani: 0.25,
    basvurma_harci: 732,
    maktu_karar_harci: 732,
    vekalet_suret_harci: 104,
  },
};

export const BUILTIN_AAUT_STEPS: Readonly<Record<number, AautStep[]>> = {
  2026: [
    { upperLimit: 600000, percentage: 16 },
    { upperLimit: 1200000, percentage: 15 },
    { upperLimit: 2400000, percentage: 14 },
    { upperLimit: 3600000, percentage: 13 },
    { upperLimit: 5400000, percentage: 11 },
    { upperLimit: 7800000, percentage: 8 },
    { upperLimit: 10800000, percentage: 5 },
    { upperLimit: 14400000, percentage: 3 },
    { upperLimit: 18600000, percentage: 2 },
    { upperLimit: null, percentage: 1 },
  ],
};

const YASAL_SOURCE = '3095 sk. m.1 ve yasal faiz oranını belirleyen kararlar (uygulamayla gelen tablo)';
const AVANS_SOURCE = 'TCMB reeskont ve avans faiz oranı duyuruları (uygulamayla gelen tablo)';
const TICARI_SOURCE = '3095 sk. m.2/2: TCMB avans oranı, 1 Ocak ve 1 Temmuz itibarıyla (uygulamayla gelen tablo)';

function rows(type: string, source: string, periods: ReadonlyArray<[string, string | null, number]>): InterestRate[] {
  return periods.map(([periodStart, periodEnd, rate]) => ({ type, periodStart, periodEnd, rate, source }));
}

const STATUTORY_PERIODS: ReadonlyArray<[string, string | null, number]> = [
  ['2006-01-01', '2024-05-31', 0.09],
  ['2024-06-01', '2026-07-30', 0.24],
  ['2026-07-31', null, 0.31],
];

export const BUILTIN_INTEREST_RATES: readonly InterestRate[] = [
  ...rows('yasal', YASAL_SOURCE, STATUTORY_PERIODS),
  ...rows('kanuni_temerrut', YASAL_SOURCE, STATUTORY_PERIODS),
  ...rows('avans', AVANS_SOURCE, [
    ['2022-12-31', '2023-06-23', 0.1075],
    ['2023-06-24', '2023-08-31', 0.1675],
    ['2023-09-01', '2023-09-27', 0.2675],
    ['2023-09-28', '2023-10-31', 0.3175],
    ['2023-11-01', '2023-11-30', 0.3675],
    ['2023-12-01', '2023-12-22', 0.4175],
    ['2023-12-23', '2024-03-31', 0.4425],
    ['2024-04-01', '2024-12-27', 0.5175],
    ['2024-12-28', '2025-03-07', 0.4925],
    ['2025-03-08', '2025-09-16', 0.4425],
    ['2025-09-17', '2025-12-19', 0.4225],
    ['2025-12-20', null, 0.3975],
  ]),
  ...rows('ticari_temerrut', TICARI_SOURCE, [
    ['2023-01-01', '2023-06-30', 0.1075],
    ['2023-07-01', '2023-12-31', 0.1675],
    ['2024-01-01', '2024-06-30', 0.4425],
    ['2024-07-01', '2024-12-31', 0.5175],
    ['2025-01-01', '2025-06-30', 0.4925],
    ['2025-07-01', '2025-12-31', 0.4425],
    ['2026-01-01', null, 0.3975],
  ]),
];

export const BUILTIN_INFAZ_RULES: Readonly<Record<number, InfazRule[]>> = {
  2024: [{ kategori: 'genel', kosulluSalivermeOrani: 0.5, denetimliKapiAy: 12, legalRef: '5275 sk. m.107/2', notlar: '' }],
};

export const BUILTIN_CEILING_PERIODS = [
  { from: '2024-01-01', value: 35058.58 },
  { from: '2024-07-01', value: 41828.42 },
  { from: '2025-01-01', value: 46655.43 },
  { from: '2025-07-01', value: 53919.68 },
  { from: '2026-01-01', value: 64948.77 },
  { from: '2026-07-01', value: 73729.87 },
] as const;

export const BUILTIN_LABOR_CONSTANTS: Readonly<Record<number, LaborConstants>> = {
  2026: {
    kidemTavani30Gun: 73729.87,
    kidemTavaniDonemleri: BUILTIN_CEILING_PERIODS.map((p) => ({ ...p })),
    aylikCalismaSaati: 225,
    fazlaMesaiZamOrani: 0.5,
    haftaTatiliZamOrani: 0.5,
    genelTatilZamOrani: 1,
  },
};

/** A fresh copy of the built-in set, so callers may keep or change it freely. */
export function builtinLegalData(): LegalDataSet {
  const set: LegalDataSet = {
    holidays: Object.fromEntries(BUILTIN_HOLIDAYS.map((h) => [h.date, { name: h.name, half: h.half }])),
    feeRates: BUILTIN_FEE_RATES,
    aautSteps: BUILTIN_AAUT_STEPS,
    interestRates: [...BUILTIN_INTEREST_RATES],
    infazRules: BUILTIN_INFAZ_RULES,
    laborConstants: BUILTIN_LABOR_CONSTANTS,
    unverified: { fees: true, aaut: true, labor: true },
    verifiedAt: { fees: null, aaut: null, interest: null, infaz: null, labor: null },
    fetchedAt: null,
    source: 'bundled',
  };
  return structuredClone(set);
}
