import { describe, expect, it, vi } from 'vitest';
import { isFullHoliday, isHalfHoliday } from './holidays';
import { CACHE_KEY, createLegalDataStore, type FetchTable, type KeyValueStorage, type LegalTable, pickYear } from './legalData';
import type { Row } from './legalDataRows';

class MemoryStorage implements KeyValueStorage {
  readonly items = new Map<string, string>();
  getItem(key: string) {
    return this.items.get(key) ?? null;
  }
  setItem(key: string, value: string) {
    this.items.set(key, value);
  }
  removeItem(key: string) {
    this.items.delete(key);
  }
}

const TABLES: Record<LegalTable, Row[]> = {
  legal_holidays: [
    { date: '2028-01-01', name: 'Yılbaşı', half: false },
    { date: '2028-02-25', name: 'Ramazan Bayramı arefesi', half: true },
  ],
  legal_fee_rates: [
    { year: 2027, key: 'karar_orani', value: '0.07', source: 'RG 2026-12-30', verified_at: '2027-01-05' },
    { year: 2027, key: 'maktu_karar_harci', value: '900', source: 'RG 2026-12-30', verified_at: '2027-01-02' },
  ],
  legal_aaut_tariff: [
    { year: 2027, step_order: 2, upper_limit: null, percentage: '10', source: 'TBB tahmini', verified_at: null },
    { year: 2027, step_order: 1, upper_limit: '700000', percentage: '16', source: 'TBB tahmini', verified_at: null },
  ],
  legal_interest_rates: [
    { type: 'yasal', period_start: '2027-01-01', period_end: null, rate: '0.3', source: 'RG', verified_at: '2027-01-03' },
  ],
  legal_infaz_rules: [],
  legal_labor_constants: [
    { year: 2026, key: 'kidem_tavani_30gun', value: '64948.77', valid_from: '2026-01-01', source: 'ÇSGB', verified_at: '2026-01-10' },
    { year: 2026, key: 'kidem_tavani_30gun', value: '73729.87', valid_from: '2026-07-01', source: 'ÇSGB', verified_at: '2026-07-10' },
    { year: 2027, key: 'kidem_tavani_30gun', value: '80000', source: 'ÇSGB', verified_at: '2027-01-10' },
    { year: 2027, key: 'aylik_calisma_saati', value: '225', source: 'ÇSGB', verified_at: '2027-01-10' },
  ],
};

function fetchFrom(tables: Partial<Record<LegalTable, Row[] | Error>>) {
  return vi.fn<FetchTable>(async (table) => {
    const answer = tables[table] ?? TABLES[table];
    if (answer instanceof Error) throw answer;
    return answer;
  });
}

const NOW = new Date('2027-01-15T09:00:00Z');

function store(storage = new MemoryStorage(), now = NOW) {
  const log = vi.fn();
  return { store: createLegalDataStore({ storage, now: () => now, log }), storage, log };
}

describe('year pick', () => {
  it.each([
    [{ 2024: 1, 2026: 1 }, 2025, 2024],
    [{ 2024: 1, 2026: 1 }, 2027, 2026],
    [{ 2024: 1, 2026: 1 }, 2026, 2026],
    [{ 2024: 1, 2026: 1 }, 2023, 2026],
    [{}, 2026, 2026],
  ])('in %j for %d takes %d', (map, wanted, expected) => {
    expect(pickYear(map, wanted)).toBe(expected);
  });
});

describe('legal-data loader', () => {
  it('starts from the built-in set, marked as such', () => {
    const { store: s } = store();
    expect(s.current().source).toBe('bundled');
    expect(s.current().unverified).toEqual({ fees: true, aaut: true, labor: true });
    expect(isHalfHoliday(s.calendar(), '2026-10-28')).toBe(true);
  });

  it('replaces the set from the six tables, caches it and tells subscribers', async () => {
    const { store: s, storage } = store();
    const listener = vi.fn();
    s.subscribe(listener);
    const set = await s.refresh(fetchFrom({}));

    expect(set.source).toBe('server');
    expect(set.fetchedAt).toBe(NOW.toISOString());
    expect(set.feeRates[2027]).toEqual({ karar_orani: 0.07, maktu_karar_harci: 900 });
    expect(set.aautSteps[2027]).toEqual([
      { upperLimit: 700000, percentage: 16 },
      { upperLimit: null, percentage: 10 },
    ]);
    expect(set.interestRates).toEqual([{ type: 'yasal', periodStart: '2027-01-01', periodEnd: null, rate: 0.3, source: 'RG' }]);
    expect(set.unverified).toEqual({ fees: false, aaut: true, labor: false });
    expect(set.verifiedAt).toEqual({ fees: '2027-01-02', aaut: null, interest: '2027-01-03', infaz: null, labor: '2026-01-10' });
    // No execution rules came back: the built-in ones stay.
    expect(set.infazRules[2024][0].kategori).toBe('genel');

    expect(isFullHoliday(s.calendar(), '2028-01-01')).toBe(true);
    expect(s.calendar().lastYear).toBe(2028);
    expect(listener).toHaveBeenCalledWith(set);
    const cached = JSON.parse(storage.getItem(CACHE_KEY) ?? '{}');
    expect(cached.holidays).toContainEqual({ date: '2028-02-25', name: 'Ramazan Bayramı arefesi', half: true });
  });

  it('builds the severance-ceiling periods and each year’s own ceiling', async () => {
    const { store: s } = store();
    const { laborConstants } = await s.refresh(fetchFrom({}));
    expect(laborConstants[2026].kidemTavani30Gun).toBe(73729.87);
    expect(laborConstants[2027].kidemTavani30Gun).toBe(80000);
    expect(laborConstants[2027].kidemTavaniDonemleri).toEqual([
      { from: '2026-01-01', value: 64948.77 },
      { from: '2026-07-01', value: 73729.87 },
      { from: '2027-01-01', value: 80000 },
    ]);
    // Keys the table lacks take the built-in values.
    expect(laborConstants[2027].fazlaMesaiZamOrani).toBe(0.5);
  });

  it('keeps the current set when holidays, fees or brackets fail', async () => {
    for (const failing of ['legal_holidays', 'legal_fee_rates', 'legal_aaut_tariff'] as const) {
      const { store: s, log, storage } = store();
      const set = await s.refresh(fetchFrom({ [failing]: new Error('offline') }));
      expect(set.source).toBe('bundled');
      expect(log).toHaveBeenCalledWith('[legal-data] fetch error', expect.any(Error));
      expect(storage.getItem(CACHE_KEY)).toBeNull();
    }
  });

  it('falls back per group for interest, execution rules and labour constants', async () => {
    const { store: s } = store();
    const fetchTable = vi.fn<FetchTable>(async (table) => {
      if (table === 'legal_interest_rates' || table === 'legal_labor_constants') throw new Error('boom');
      return TABLES[table];
    });
    const set = await s.refresh(fetchTable);
    expect(set.interestRates.some((r) => r.type === 'avans' && r.rate === 0.3975)).toBe(true);
    expect(set.laborConstants[2026].kidemTavani30Gun).toBe(73729.87);
    expect(set.unverified.labor).toBe(true);

    const empty = await store().store.refresh(fetchFrom({ legal_interest_rates: [] }));
    expect(empty.interestRates).toEqual([]);
  });

  it('shares one download between callers racing at start', async () => {
    const { store: s } = store();
    const fetchTable = fetchFrom({});
    const [a, b] = await Promise.all([s.refresh(fetchTable), s.refresh(fetchTable)]);
    expect(a).toBe(b);
    expect(fetchTable).toHaveBeenCalledTimes(6);
  });

  it('survives a fetch function that throws at once', async () => {
    const { store: s, log } = store();
    const set = await s.refresh(() => {
      throw new Error('no client');
    });
    expect(set.source).toBe('bundled');
    expect(log).toHaveBeenCalled();
  });

  it('reads the cache at start and downloads again only after a day', async () => {
    const first = store();
    await first.store.refresh(fetchFrom({}));
    first.storage.setItem('adlix.legal_data.v1', 'old');

    const later = store(first.storage, new Date(NOW.getTime() + 23 * 3600_000));
    expect(later.store.current().source).toBe('cache');
    expect(later.store.current().feeRates[2027].karar_orani).toBe(0.07);
    expect(isFullHoliday(later.store.calendar(), '2028-01-01')).toBe(true);
    expect(first.storage.getItem('adlix.legal_data.v1')).toBeNull();
    const fetchTable = fetchFrom({});
    await later.store.refresh(fetchTable);
    expect(fetchTable).not.toHaveBeenCalled();

    const nextDay = store(first.storage, new Date(NOW.getTime() + 25 * 3600_000));
    await nextDay.store.refresh(fetchTable);
    expect(fetchTable).toHaveBeenCalledTimes(6);
    expect(nextDay.store.current().source).toBe('server');
  });

  it('keeps the known holidays when the table answers empty', async () => {
    const { store: s } = store();
    const set = await s.refresh(fetchFrom({ legal_holidays: [] }));
    expect(set.holidays['2026-10-29']?.name).toBe('Cumhuriyet Bayramı');
    expect(isFullHoliday(s.calendar(), '2026-10-29')).toBe(true);
  });

  it('ignores a broken cache entry', () => {
    const storage = new MemoryStorage();
    storage.setItem(CACHE_KEY, '{not json');
    const { store: s, log } = store(storage);
    expect(s.current().source).toBe('bundled');
    expect(log).toHaveBeenCalledWith('[legal-data] cache error', expect.any(SyntaxError));
  });
});
