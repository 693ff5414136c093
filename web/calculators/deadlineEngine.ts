// Last day of a procedural deadline: calendar days, holidays, half-day eves and the judicial recess.
// The calculators, the calendar, the deadline scan, the UYAP page and the assistant all call this.
import {
  addDays,
  addMonths,
  daysBetween,
  formatDmy,
  type IsoDate,
  isIsoDate,
  istanbulToday,
  isoFromParts,
  yearOf,
} from './dates';
import {
  dayDescription,
  firstWorkingDayOnOrAfter,
  type HolidayCalendar,
  holidayName,
  isFullHoliday,
  isHalfHoliday,
  isInJudicialRecess,
  isWeekend,
  isWorkingDay,
} from './holidays';
import { type DeadlineRule, holidayMoveProvision, movesOffHolidays, recessRegime } from './deadlineRules';
import { legalData } from './legalData';

export interface DeadlineOptions {
  /** The user confirmed that the file is subject to the judicial recess. */
  recessApplies?: boolean;
  /** Holidays to use; the page's installed calendar by default. */
  calendar?: HolidayCalendar;
  /** 'isgunu' is the retired working-day mode, still accepted from old callers. */
  mode?: 'takvim' | 'isgunu';
}

export interface DeadlineResult {
  startDate: IsoDate;
  endDate: IsoDate;
  totalCalendarDays: number;
  /** The calendar end before any move. */
  rawEnd: IsoDate;
  /** The end was moved off a weekend or holiday. */
  moved: boolean;
  /** The end was carried past the judicial recess. */
  recessExtended: boolean;
  /** The end is a half-day eve. */
  halfDay: boolean;
  notes: string[];
}

const RETIRED_MODE_NOTE =
  'İş günü modu kaldırıldı: kanuni süreler takvim günüyle işler ve tatiller süreye dâhildir (HMK m.93, İYUK m.8/2, VUK m.18). Sonuç takvim günüyle hesaplandı.';
const RECESS_DOES_NOT_EXTEND_NOTE =
  'Son gün adli tatile (20 Temmuz - 31 Ağustos) rastlıyor; adli tatil bu süreyi uzatmaz (uzatma yalnız HMK m.104, CMK m.331/4 ve İYUK m.8/3 sürelerinde öngörülür).';

function rawEndOf(rule: DeadlineRule, start: IsoDate, notes: string[]): IsoDate {
  if (rule.unit === 'ay') {
    const { date, clamped } = addMonths(start, rule.amount);
    if (clamped) {
      notes.push(
        `Başlangıç gününe karşılık gelen gün son ayda bulunmadığından süre ayın son günü (${formatDmy(date)}) biter (HMK m.92/2 ve benzeri hükümler).`,
      );
    }
    return date;
  }
  return addDays(start, rule.unit === 'hafta' ? rule.amount * 7 : rule.amount);
}

export function deadlineEnd(rule: DeadlineRule, startDate: string, options: DeadlineOptions = {}): DeadlineResult | null {
  if (!(rule.amount > 0) || !isIsoDate(startDate)) return null;
  const cal = options.calendar ?? legalData.calendar();
  const notes: string[] = [];
  if (options.mode === 'isgunu') notes.push(RETIRED_MODE_NOTE);

  const rawEnd = rawEndOf(rule, startDate, notes);
  const provision = holidayMoveProvision(rule);
  const canMove = movesOffHolidays(rule);
  let end = rawEnd;
  let moved = false;
  if (!isWorkingDay(cal, rawEnd)) {
    if (canMove) {
      end = firstWorkingDayOnOrAfter(cal, rawEnd);
      moved = true;
      notes.push(
        `Takvime göre son gün ${formatDmy(rawEnd)}, ${dayDescription(cal, rawEnd)}. ${provision} uyarınca süre izleyen ilk iş günü olan ${formatDmy(end)} günü biter.`,
      );
    } else {
      notes.push(
        `Son gün ${formatDmy(rawEnd)}, ${dayDescription(cal, rawEnd)}. Bu süre için tatil ötelemesi uygulanmadı; işlemi önceki iş gününe kadar yapın.`,
      );
    }
  }

  let recessExtended = false;
  if (isInJudicialRecess(end)) {
    const regime = recessRegime(rule);
    if (!regime) {
      notes.push(RECESS_DOES_NOT_EXTEND_NOTE);
    } else {
      const recessEnd = addDays(isoFromParts(yearOf(end), 8, 31), regime.extraDays);
      let extended = recessEnd;
      let why = '';
      if (canMove && !isWorkingDay(cal, recessEnd)) {
        extended = firstWorkingDayOnOrAfter(cal, recessEnd);
        why = ` (${formatDmy(recessEnd)}, ${dayDescription(cal, recessEnd)} olduğundan izleyen ilk iş günü)`;
      }
      if (options.recessApplies) {
        notes.push(
          `Son gün (${formatDmy(end)}) adli tatile rastladığı için ${regime.provision} uyarınca tatilin bittiği 31 Ağustos’tan itibaren ${regime.lengthText} uzatıldı: ${formatDmy(extended)}${why}.`,
        );
        if (moved && !isInJudicialRecess(rawEnd)) {
          notes.push(
            `Dikkat: takvime göre son gün (${formatDmy(rawEnd)}) adli tatilden önceydi; tatil ötelemesiyle adli tatile girdiği için uzatma uygulandı. Temkinli davranmak için ${formatDmy(end)} tarihini esas alın.`,
          );
        }
        end = extended;
        recessExtended = true;
      } else {
        notes.push(
          `Son gün adli tatile rastlıyor. Dosya ${regime.conditionText}, süre ${regime.provision} uyarınca ${formatDmy(extended)}${why} tarihine uzar. Adli tatile tabi olduğundan emin değilseniz bu sonuçtaki tarihi esas alın.`,
        );
      }
    }
  }

  const halfDay = isHalfHoliday(cal, end);
  if (halfDay) {
    notes.push(
      `Son gün ${holidayName(cal, end) ?? 'yarım gün tatil'}: tatil saat 13.00’te başlar (2429 sayılı Kanun). Yarım gün, süreyi ertesi iş gününe taşımaz kabulüyle hesaplandı; işlemi o gün saat 13.00’ten önce yapın.`,
    );
  }

  const endYear = yearOf(end);
  if (cal.lastYear === null || endYear > cal.lastYear) {
    notes.push(`${endYear} yılı için resmî tatil verisi yok; son günün dinî bayrama rastlayıp rastlamadığını ayrıca kontrol edin.`);
  }

  return {
    startDate,
    endDate: end,
    totalCalendarDays: daysBetween(startDate, end),
    rawEnd,
    moved,
    recessExtended,
    halfDay,
    notes,
  };
}

export interface DeadlineDue {
  rule: DeadlineRule;
  dueDate: IsoDate | null;
  /** Whole days from today to the due date; null without a due date. */
  daysLeft: number | null;
  notes: string[];
}

/** Every rule from one start day; without a valid start day no rule has a due date. */
export function deadlineEnds(
  rules: readonly DeadlineRule[],
  startDate: string | null,
  options: DeadlineOptions & { today?: IsoDate } = {},
): DeadlineDue[] {
  const today = options.today ?? istanbulToday();
  return rules.map((rule) => {
    const result = startDate ? deadlineEnd(rule, startDate, options) : null;
    return {
      rule,
      dueDate: result?.endDate ?? null,
      daysLeft: result ? daysBetween(today, result.endDate) : null,
      notes: result?.notes ?? [],
    };
  });
}

/** Warnings about the start day itself, shown beside the date field. */
export function startDateWarnings(startDate: string, calendar: HolidayCalendar = legalData.calendar()): string[] {
  if (!isIsoDate(startDate)) return [];
  const out: string[] = [];
  if (isWeekend(startDate)) out.push('Başlangıç tarihi hafta sonuna denk geliyor.');
  if (isFullHoliday(calendar, startDate)) out.push(`Başlangıç günü resmî tatil: ${holidayName(calendar, startDate) ?? ''}.`);
  if (isInJudicialRecess(startDate)) {
    out.push(
      'Başlangıç tarihi adli tatil içinde. Süreler adli tatilde de işler; yalnız son gün tatile rastlarsa uzama söz konusu olabilir.',
    );
  }
  return out;
}
