// Public names of the legal calculators: the legal-data set, the deadline engine and the calculators.

export type { IsoDate, YearMonthDay } from './dates';
export {
  MONTHS_TR,
  WEEKDAYS_TR,
  addDays,
  addMonths,
  daysBetween,
  daysInMonth,
  formatDmy,
  formatLongDate,
  isIsoDate,
  istanbulToday,
  msUntilNextIstanbulDay,
  parseIsoDate,
  weekday,
  weekdayName,
} from './dates';

export { formatAmount, formatTL, parseTurkishNumber, round2, toInputText } from './numbers';

export type { HolidayCalendar, HolidayEntry } from './holidays';
export {
  createHolidayCalendar,
  dayDescription,
  firstWorkingDayOnOrAfter,
  holidayName,
  isFullHoliday,
  isHalfHoliday,
  isInJudicialRecess,
  isWeekend,
  isWorkingDay,
  workingDaysBefore,
} from './holidays';

export type {
  AautStep,
  CeilingPeriod,
  FeeRates,
  HolidayInfo,
  InfazRule,
  InterestRate,
  InterestType,
  LaborConstants,
  LegalDataSet,
  LegalDataSource,
} from './legalDataTypes';
export type { FetchTable, KeyValueStorage, LegalDataStore, LegalDataStoreOptions, LegalTable } from './legalData';
export { CACHE_KEY, LEGAL_TABLES, createLegalDataStore, legalData, pickYear } from './legalData';
export { builtinLegalData } from './builtinLegalData';
export type { YearValues } from './tariffs';
export { aautStepsFor, feeRatesFor, feeVerifiedAt, laborConstantsFor } from './tariffs';

export type {
  DeadlineCategory,
  DeadlineRule,
  DeadlineUnit,
  RecessRegime,
  RecessRegimeId,
} from './deadlineRules';
export {
  DEADLINE_CATEGORIES,
  DEADLINE_RULES,
  RECESS_REGIMES,
  deadlineSummary,
  findDeadlineRule,
  holidayMoveProvision,
  movesOffHolidays,
  recessRegime,
  ruleLengthText,
  rulesOfCategory,
} from './deadlineRules';
export type { DeadlineDue, DeadlineOptions, DeadlineResult } from './deadlineEngine';
export { deadlineEnd, deadlineEnds, startDateWarnings } from './deadlineEngine';

export type { CalcError } from './calcError';
export { isCalcError } from './calcError';
export type { AttorneyFee, AttorneyFeeLine, CourtFees, Vat } from './courtFees';
export { VAT_RATES, attorneyFee, courtFees, vat } from './courtFees';
export type { InterestPiece, InterestResult } from './interest';
export { INTEREST_TYPE_LABELS, interestTypeUnverified, statutoryInterest } from './interest';
export type { LabourInput, LabourResult } from './labour';
export { labourReceivables } from './labour';

export type { Ratio, InfazCategory } from './infazCategories';
export { INFAZ_CATEGORIES, INFAZ_GROUPS, findInfazCategory, ratioText } from './infazCategories';
export type {
  CezaTuru,
  ConditionalRelease,
  EarlySupervisedRelease,
  InfazInput,
  InfazResult,
  OzelDurum,
  SupervisedRelease,
  Tekerrur,
} from './sentenceExecution';
export { dayCountText, sentenceExecution } from './sentenceExecution';

export type { Collection, CoverBalances, CoverInput, CoverInterestType, CoverResult, CoverStep } from './coverAccount';
export { COVER_INTEREST_LABELS, coverAccount, coverAccountSummary, coverInterestLabel } from './coverAccount';
export type { CoverPrefill, CoverPrefillRecord, UyapAccountItem } from './coverPrefill';
export { COVER_PREFILL_KEY, coverPrefillFromUyap, storeCoverPrefill, takeCoverPrefill } from './coverPrefill';
