// Official holidays, half-day eves, weekends and the judicial recess.
import { addDays, type IsoDate, weekday, weekdayName } from './dates';

export interface HolidayEntry {
  date: IsoDate;
  name: string;
  half: boolean;
}

export interface HolidayCalendar {
  readonly full: ReadonlySet<IsoDate>;
  readonly half: ReadonlySet<IsoDate>;
  readonly names: ReadonlyMap<IsoDate, string>;
  /** The last year the data covers; null with no data. */
  readonly lastYear: number | null;
}

export function createHolidayCalendar(entries: readonly HolidayEntry[]): HolidayCalendar {
  const full = new Set<IsoDate>();
  const half = new Set<IsoDate>();
  const names = new Map<IsoDate, string>();
  let lastYear: number | null = null;
  for (const e of entries) {
    (e.half ? half : full).add(e.date);
    if (e.name) names.set(e.date, e.name);
    const year = Number(e.date.slice(0, 4));
    if (lastYear === null || year > lastYear) lastYear = year;
  }
  return { full, half, names, lastYear };
}

export function isWeekend(date: IsoDate): boolean {
  const w = weekday(date);
  return w === 0 || w === 6;
}

export function isFullHoliday(cal: HolidayCalendar, date: IsoDate): boolean {
  return cal.full.has(date);
}

export function isHalfHoliday(cal: HolidayCalendar, date: IsoDate): boolean {
  return cal.half.has(date);
}

export function holidayName(cal: HolidayCalendar, date: IsoDate): string | null {
  return cal.names.get(date) ?? null;
}

/** 20 July to 31 August, both included. */
export function isInJudicialRecess(date: IsoDate): boolean {
  const md = date.slice(5);
  return md >= '07-20' && md <= '08-31';
}

/** Neither a weekend day nor a full holiday; a half-day eve still counts as a working day. */
export function isWorkingDay(cal: HolidayCalendar, date: IsoDate): boolean {
  return !isWeekend(date) && !isFullHoliday(cal, date);
}

export function firstWorkingDayOnOrAfter(cal: HolidayCalendar, date: IsoDate): IsoDate {
  let d = date;
  while (!isWorkingDay(cal, d)) d = addDays(d, 1);
  return d;
}

/** "Çarşamba", "Cumartesi (hafta sonu)", "resmî tatil: Cumhuriyet Bayramı", "Cumartesi, resmî tatil: …". */
export function dayDescription(cal: HolidayCalendar, date: IsoDate): string {
  const name = isFullHoliday(cal, date) ? holidayName(cal, date) : null;
  const weekend = isWeekend(date);
  if (name) return weekend ? `${weekdayName(date)}, resmî tatil: ${name}` : `resmî tatil: ${name}`;
  return weekend ? `${weekdayName(date)} (hafta sonu)` : weekdayName(date);
}

/** The day `count` working days before `date`, stepping back one day at a time. */
export function workingDaysBefore(cal: HolidayCalendar, date: IsoDate, count: number): IsoDate {
  let d = date;
  let left = count;
  while (left > 0) {
    d = addDays(d, -1);
    if (isWorkingDay(cal, d)) left -= 1;
  }
  return d;
}
