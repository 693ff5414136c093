import { describe, expect, it } from 'vitest';
import {
  addDays,
  addMonths,
  daysBetween,
  formatDmy,
  formatLongDate,
  istanbulToday,
  isIsoDate,
  msUntilNextIstanbulDay,
  weekdayName,
} from './dates';
import { BUILTIN_HOLIDAYS } from './builtinLegalData';
import {
  createHolidayCalendar,
  dayDescription,
  firstWorkingDayOnOrAfter,
  isInJudicialRecess,
  isWorkingDay,
  workingDaysBefore,
} from './holidays';

describe('calendar days', () => {
  it('accepts only real YYYY-MM-DD days', () => {
    expect(['2026-02-28', '2028-02-29'].every(isIsoDate)).toBe(true);
    expect(['2026-02-29', '2026-13-01', '2026-1-05', '05.01.2026', '', null].some(isIsoDate)).toBe(false);
  });

  it('adds days and months across month, year and leap-day boundaries', () => {
    expect(addDays('2026-12-25', 14)).toBe('2027-01-08');
    expect(addDays('2028-02-28', 1)).toBe('2028-02-29');
    expect(addDays('2026-03-29', 1)).toBe('2026-03-30'); // the old DST change day is a plain day here
    expect(addMonths('2026-01-31', 1)).toEqual({ date: '2026-02-28', clamped: true });
    expect(addMonths('2028-01-31', 1)).toEqual({ date: '2028-02-29', clamped: true });
    expect(addMonths('2026-11-30', 3)).toEqual({ date: '2027-02-28', clamped: true });
    expect(addMonths('2026-05-15', 24)).toEqual({ date: '2028-05-15', clamped: false });
    expect(addMonths('2026-03-31', -1)).toEqual({ date: '2026-02-28', clamped: true });
    expect(daysBetween('2026-01-01', '2026-12-31')).toBe(364);
    expect(daysBetween('2024-01-01', '2025-01-01')).toBe(366);
  });

  it('names weekdays and formats dates the Turkish way', () => {
    expect(weekdayName('2026-09-07')).toBe('Pazartesi');
    expect(weekdayName('2027-05-15')).toBe('Cumartesi');
    expect(formatDmy('2026-06-01')).toBe('01.06.2026');
    expect(formatLongDate('2026-10-28')).toBe('Çarşamba, 28 Ekim 2026');
  });

  it('takes today from the Istanbul clock, not the computer zone', () => {
    // 21:30 UTC on 31 Dec is 00:30 on 1 Jan in Istanbul (UTC+3).
    expect(istanbulToday(new Date('2026-12-31T21:30:00Z'))).toBe('2027-01-01');
    expect(istanbulToday(new Date('2026-12-31T20:59:59Z'))).toBe('2026-12-31');
    // 23:00:00 Istanbul: an hour to midnight plus one second.
    expect(msUntilNextIstanbulDay(new Date('2026-06-01T20:00:00Z'))).toBe(3_601_000);
  });
});

describe('holiday calendar', () => {
  const cal = createHolidayCalendar(BUILTIN_HOLIDAYS);

  it('treats weekends and full holidays as closed, half-day eves as open', () => {
    expect(isWorkingDay(cal, '2026-10-28')).toBe(true);
    expect(isWorkingDay(cal, '2026-10-29')).toBe(false);
    expect(isWorkingDay(cal, '2026-10-31')).toBe(false);
    expect(firstWorkingDayOnOrAfter(cal, '2027-05-15')).toBe('2027-05-20');
    expect(cal.lastYear).toBe(2027);
  });

  it('counts working days back from a hearing', () => {
    // Mon 1 Jun 2026: Sun 31, Sat 30 and 27–29 May (Kurban) are skipped; Tue 26 (half-day eve) and Mon 25 count.
    expect(workingDaysBefore(cal, '2026-06-01', 2)).toBe('2026-05-25');
    expect(workingDaysBefore(cal, '2026-06-03', 2)).toBe('2026-06-01');
  });

  it('describes a day', () => {
    expect(dayDescription(cal, '2026-10-28')).toBe('Çarşamba');
    expect(dayDescription(cal, '2026-10-31')).toBe('Cumartesi (hafta sonu)');
    expect(dayDescription(cal, '2026-10-29')).toBe('resmî tatil: Cumhuriyet Bayramı');
    expect(dayDescription(cal, '2026-08-30')).toBe('Pazar, resmî tatil: Zafer Bayramı');
  });

  it('knows the judicial recess runs from 20 July to 31 August', () => {
    expect(['2026-07-20', '2026-08-31'].every(isInJudicialRecess)).toBe(true);
    expect(['2026-07-19', '2026-09-01'].some(isInJudicialRecess)).toBe(false);
  });
});
