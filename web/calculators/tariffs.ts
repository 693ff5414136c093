// Picks the year's values from the legal-data set, falling back to the built-in ones.
import { BUILTIN_AAUT_STEPS, BUILTIN_FEE_RATES, BUILTIN_LABOR_CONSTANTS } from './builtinLegalData';
import { pickYear } from './legalData';
import type { AautStep, FeeRates, LaborConstants, LegalDataSet } from './legalDataTypes';

export interface YearValues<T> {
  year: number;
  values: T;
}

function pick<T>(own: Readonly<Record<number, T>>, builtin: Readonly<Record<number, T>>, wanted: number): YearValues<T> {
  const map = Object.keys(own).length ? own : builtin;
  const year = pickYear(map, wanted);
  return { year, values: map[year] };
}

export function feeRatesFor(set: LegalDataSet, wanted: number): YearValues<FeeRates> {
  return pick(set.feeRates, BUILTIN_FEE_RATES, wanted);
}

export function aautStepsFor(set: LegalDataSet, wanted: number): YearValues<AautStep[]> {
  return pick(set.aautSteps, BUILTIN_AAUT_STEPS, wanted);
}

export function laborConstantsFor(set: LegalDataSet, wanted: number): YearValues<LaborConstants> {
  return pick(set.laborConstants, BUILTIN_LABOR_CONSTANTS, wanted);
}

/** The court-fee tab's verification date: the earlier of the fee and bracket dates, none if either is missing. */
export function feeVerifiedAt(set: LegalDataSet): string | null {
  const { fees, aaut } = set.verifiedAt;
  if (!fees || !aaut) return null;
  return fees < aaut ? fees : aaut;
}
