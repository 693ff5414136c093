// The page's legal-data set: built-in first, then a day's cache, then the backend tables.
import {
  BUILTIN_HOLIDAYS,
  BUILTIN_INTEREST_RATES,
  BUILTIN_LABOR_CONSTANTS,
  builtinLegalData,
} from './builtinLegalData';
import { createHolidayCalendar, type HolidayCalendar, type HolidayEntry } from './holidays';
import {
  aautStepsFromRows,
  earliestVerifiedAt,
  feeRatesFromRows,
  hasEstimate,
  holidaysFromRows,
  infazRulesFromRows,
  interestRatesFromRows,
  laborConstantsFromRows,
  type Row,
} from './legalDataRows';
import type { LegalDataSet } from './legalDataTypes';

export const LEGAL_TABLES = [
  'legal_holidays',
  'legal_fee_rates',
  'legal_aaut_tariff',
  'legal_interest_rates',
  'legal_infaz_rules',
  'legal_labor_constants',
] as const;
export type LegalTable = (typeof LEGAL_TABLES)[number];

/** Reads one table whole; rejects when the backend fails. */
export type FetchTable = (table: LegalTable) => Promise<Row[]>;

/** The part of Web Storage the cache needs (localStorage fits). */
export interface KeyValueStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
}

export const CACHE_KEY = 'adlix.legal_data.v2';
const OLD_CACHE_KEY = 'adlix.legal_data.v1';
const CACHE_LIFETIME_MS = 24 * 60 * 60 * 1000;

/**
 * The year whose values apply to `wanted`: the newest year present that is not later than it;
 * when every year is later, the newest; with no years, `wanted` itself.
 */
export function pickYear(map: Readonly<Record<number, unknown>>, wanted: number): number {
  const years = Object.keys(map).map(Number).filter(Number.isFinite).sort((a, b) => b - a);
  if (years.length === 0) return wanted;
  return years.find((y) => y <= wanted) ?? years[0];
}

export interface LegalDataStore {
  /** The current set (built-in, cached or downloaded). */
  current(): LegalDataSet;
  /** The holiday calendar the deadline engine uses. */
  calendar(): HolidayCalendar;
  /** Called after a download replaced the set; returns the unsubscribe function. */
  subscribe(listener: (set: LegalDataSet) => void): () => void;
  /** Downloads the six tables unless a fresh download is already in use. */
  refresh(fetchTable: FetchTable): Promise<LegalDataSet>;
}

export interface LegalDataStoreOptions {
  storage?: KeyValueStorage | null;
  now?: () => Date;
  log?: (tag: string, error: unknown) => void;
}

interface CachedSet extends Omit<LegalDataSet, 'holidays'> {
  holidays: HolidayEntry[];
}

function holidayList(set: LegalDataSet): HolidayEntry[] {
  return Object.entries(set.holidays).map(([date, h]) => ({ date, name: h.name, half: h.half }));
}

function holidayMap(list: readonly HolidayEntry[]): LegalDataSet['holidays'] {
  return Object.fromEntries(list.map((h) => [h.date, { name: h.name, half: h.half }]));
}

function fromCache(raw: string): LegalDataSet | null {
  const parsed = JSON.parse(raw) as Partial<CachedSet> | null;
  if (!parsed || typeof parsed !== 'object') return null;
  const base = builtinLegalData();
  return {
    holidays: Array.isArray(parsed.holidays) && parsed.holidays.length ? holidayMap(parsed.holidays) : base.holidays,
    feeRates: parsed.feeRates ?? base.feeRates,
    aautSteps: parsed.aautSteps ?? base.aautSteps,
    interestRates: parsed.interestRates ?? base.interestRates,
    infazRules: parsed.infazRules ?? base.infazRules,
    laborConstants: parsed.laborConstants ?? base.laborConstants,
    unverified: { ...base.unverified, ...parsed.unverified },
    verifiedAt: { ...base.verifiedAt, ...parsed.verifiedAt },
    fetchedAt: parsed.fetchedAt ?? null,
    source: 'cache',
  };
}

export function createLegalDataStore(options: LegalDataStoreOptions = {}): LegalDataStore {
  const storage = options.storage ?? null;
  const now = options.now ?? (() => new Date());
  const log = options.log ?? ((tag: string, error: unknown) => console.warn(tag, error));
  const listeners = new Set<(set: LegalDataSet) => void>();
  let state: { set: LegalDataSet; calendar: HolidayCalendar } | null = null;

  // An empty list leaves the calendar as it was.
  function install(calendar: HolidayCalendar, list: readonly HolidayEntry[]): HolidayCalendar {
    return list.length ? createHolidayCalendar(list) : calendar;
  }

  function load(): { set: LegalDataSet; calendar: HolidayCalendar } {
    if (state) return state;
    let calendar = createHolidayCalendar(BUILTIN_HOLIDAYS);
    let set = builtinLegalData();
    try {
      storage?.removeItem(OLD_CACHE_KEY);
      const raw = storage?.getItem(CACHE_KEY);
      const cached = raw ? fromCache(raw) : null;
      if (cached) {
        set = cached;
        calendar = install(calendar, holidayList(cached));
      }
    } catch (error) {
      log('[legal-data] cache error', error);
    }
    state = { set, calendar };
    return state;
  }

  let inFlight: Promise<LegalDataSet> | null = null;

  // Callers racing at start share one download.
  function refresh(fetchTable: FetchTable): Promise<LegalDataSet> {
    inFlight ??= download(fetchTable).finally(() => {
      inFlight = null;
    });
    return inFlight;
  }

  async function download(fetchTable: FetchTable): Promise<LegalDataSet> {
    const { set: current, calendar } = load();
    if (current.source !== 'bundled' && current.fetchedAt) {
      const age = now().getTime() - Date.parse(current.fetchedAt);
      if (age >= 0 && age < CACHE_LIFETIME_MS) return current;
    }
    const [holidays, fees, aaut, interest, infaz, labor] = await Promise.allSettled(
      LEGAL_TABLES.map((t) => Promise.resolve().then(() => fetchTable(t))),
    );
    if (holidays.status === 'rejected' || fees.status === 'rejected' || aaut.status === 'rejected') {
      const failed = [holidays, fees, aaut].find((r) => r.status === 'rejected') as PromiseRejectedResult;
      log('[legal-data] fetch error', failed.reason);
      return current;
    }
    const builtin = builtinLegalData();
    const infazRows = infaz.status === 'fulfilled' ? infaz.value : [];
    const laborRows = labor.status === 'fulfilled' ? labor.value : [];
    const holidayEntries = holidaysFromRows(holidays.value);

    const next: LegalDataSet = {
      // An empty holiday answer keeps the days already known, as the calendar does.
      holidays: holidayEntries.length ? holidayMap(holidayEntries) : current.holidays,
      feeRates: feeRatesFromRows(fees.value),
      aautSteps: aautStepsFromRows(aaut.value),
      interestRates:
        interest.status === 'fulfilled' ? interestRatesFromRows(interest.value) : structuredClone([...BUILTIN_INTEREST_RATES]),
      infazRules: infazRows.length ? infazRulesFromRows(infazRows) : builtin.infazRules,
      laborConstants: laborRows.length
        ? laborConstantsFromRows(laborRows, BUILTIN_LABOR_CONSTANTS[2026])
        : builtin.laborConstants,
      unverified: {
        fees: hasEstimate(fees.value),
        aaut: hasEstimate(aaut.value),
        labor: laborRows.length ? hasEstimate(laborRows) : true,
      },
      verifiedAt: {
        fees: earliestVerifiedAt(fees.value),
        aaut: earliestVerifiedAt(aaut.value),
        interest: interest.status === 'fulfilled' ? earliestVerifiedAt(interest.value) : null,
        infaz: infazRows.length ? earliestVerifiedAt(infazRows) : null,
        labor: laborRows.length ? earliestVerifiedAt(laborRows) : null,
      },
      fetchedAt: now().toISOString(),
      source: 'server',
    };
    state = { set: next, calendar: install(calendar, holidayEntries) };
    try {
      const cached: CachedSet = { ...next, holidays: holidayList(next) };
      storage?.setItem(CACHE_KEY, JSON.stringify(cached));
    } catch (error) {
      log('[legal-data] cache error', error);
    }
    for (const listener of listeners) listener(next);
    return next;
  }

  return {
    current: () => load().set,
    calendar: () => load().calendar,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    refresh,
  };
}

function browserStorage(): KeyValueStorage | null {
  try {
    return typeof localStorage === 'undefined' ? null : localStorage;
  } catch {
    return null; // storage blocked by the browser: run without a cache
  }
}

/** The page's one legal-data set; the shell calls `legalData.refresh(...)` once at start. */
export const legalData: LegalDataStore = createLegalDataStore({ storage: browserStorage() });
