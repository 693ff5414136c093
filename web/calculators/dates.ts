// Calendar days as "YYYY-MM-DD" strings. All arithmetic goes through a day
// number (days since 1970-01-01) so no local time zone or DST can shift a date.

export type IsoDate = string;

const ISO_RE = /^(\d{4})-(\d{2})-(\d{2})$/;
const MS_PER_DAY = 86_400_000;

export const WEEKDAYS_TR = ['Pazar', 'Pazartesi', 'Salı', 'Çarşamba', 'Perşembe', 'Cuma', 'Cumartesi'] as const;
export const MONTHS_TR = [
  'Ocak', 'Şubat', 'Mart', 'Nisan', 'Mayıs', 'Haziran',
  'Temmuz', 'Ağustos', 'Eylül', 'Ekim', 'Kasım', 'Aralık',
] as const;

export interface YearMonthDay {
  y: number;
  m: number; // 1..12
  d: number;
}

export function daysInMonth(y: number, m: number): number {
  return new Date(Date.UTC(y, m, 0)).getUTCDate();
}

export function parseIsoDate(text: unknown): YearMonthDay | null {
  if (typeof text !== 'string') return null;
  const match = ISO_RE.exec(text);
  if (!match) return null;
  const y = Number(match[1]);
  const m = Number(match[2]);
  const d = Number(match[3]);
  if (m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) return null;
  return { y, m, d };
}

export function isIsoDate(text: unknown): text is IsoDate {
  return parseIsoDate(text) !== null;
}

function pad(n: number, width = 2): string {
  return String(n).padStart(width, '0');
}

export function isoFromParts(y: number, m: number, d: number): IsoDate {
  return `${pad(y, 4)}-${pad(m)}-${pad(d)}`;
}

function requireDate(iso: IsoDate): YearMonthDay {
  const p = parseIsoDate(iso);
  if (!p) throw new RangeError(`Geçersiz tarih: ${iso}`);
  return p;
}

export function dayNumber(iso: IsoDate): number {
  const { y, m, d } = requireDate(iso);
  return Date.UTC(y, m - 1, d) / MS_PER_DAY;
}

export function fromDayNumber(n: number): IsoDate {
  const dt = new Date(n * MS_PER_DAY);
  return isoFromParts(dt.getUTCFullYear(), dt.getUTCMonth() + 1, dt.getUTCDate());
}

export function addDays(iso: IsoDate, days: number): IsoDate {
  return fromDayNumber(dayNumber(iso) + days);
}

/** Moves by whole months keeping the day of month; a day the target month lacks becomes its last day. */
export function addMonths(iso: IsoDate, months: number): { date: IsoDate; clamped: boolean } {
  const { y, m, d } = requireDate(iso);
  const index = y * 12 + (m - 1) + months;
  const ty = Math.floor(index / 12);
  const tm = index - ty * 12 + 1;
  const last = daysInMonth(ty, tm);
  return { date: isoFromParts(ty, tm, Math.min(d, last)), clamped: d > last };
}

/** Whole days from `from` to `to` (negative when `to` is earlier). */
export function daysBetween(from: IsoDate, to: IsoDate): number {
  return dayNumber(to) - dayNumber(from);
}

/** 0 = Sunday ... 6 = Saturday. */
export function weekday(iso: IsoDate): number {
  const n = dayNumber(iso);
  return (((n + 4) % 7) + 7) % 7; // 1970-01-01 was a Thursday
}

export function weekdayName(iso: IsoDate): string {
  return WEEKDAYS_TR[weekday(iso)];
}

/** "DD.MM.YYYY" */
export function formatDmy(iso: IsoDate): string {
  const { y, m, d } = requireDate(iso);
  return `${pad(d)}.${pad(m)}.${pad(y, 4)}`;
}

/** "Pazartesi, 7 Eylül 2026" */
export function formatLongDate(iso: IsoDate): string {
  const { y, m, d } = requireDate(iso);
  return `${weekdayName(iso)}, ${d} ${MONTHS_TR[m - 1]} ${y}`;
}

export function yearOf(iso: IsoDate): number {
  return requireDate(iso).y;
}

export function maxDate(a: IsoDate, b: IsoDate): IsoDate {
  return a >= b ? a : b;
}

export function minDate(a: IsoDate, b: IsoDate): IsoDate {
  return a <= b ? a : b;
}

const istanbulParts = new Intl.DateTimeFormat('en-GB', {
  timeZone: 'Europe/Istanbul',
  year: 'numeric',
  month: '2-digit',
  day: '2-digit',
  hour: '2-digit',
  minute: '2-digit',
  second: '2-digit',
  hourCycle: 'h23',
});

function partsInIstanbul(now: Date): Record<string, number> {
  const out: Record<string, number> = {};
  for (const part of istanbulParts.formatToParts(now)) {
    if (part.type !== 'literal') out[part.type] = Number(part.value);
  }
  return out;
}

/** The legal "today": the calendar day in Istanbul, whatever the computer's zone. */
export function istanbulToday(now: Date = new Date()): IsoDate {
  const p = partsInIstanbul(now);
  return isoFromParts(p.year, p.month, p.day);
}

/** Milliseconds until one second past the next Istanbul midnight, when "today" must be read again. */
export function msUntilNextIstanbulDay(now: Date = new Date()): number {
  const p = partsInIstanbul(now);
  const elapsed = ((p.hour * 60 + p.minute) * 60 + p.second) * 1000 + now.getMilliseconds();
  return 86_400_000 - elapsed + 1000;
}
