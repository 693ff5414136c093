import { describe, expect, it } from 'vitest';
import { builtinLegalData } from './builtinLegalData';
import { aautStepsFor, feeRatesFor, feeVerifiedAt, laborConstantsFor } from './tariffs';

describe('year values from the legal-data set', () => {
  it('falls back to the built-in 2026 values when the set holds none', () => {
    const set = { ...builtinLegalData(), feeRates: {}, aautSteps: {} };
    expect(feeRatesFor(set, 2030)).toMatchObject({ year: 2026, values: { karar_orani: 0.06831 } });
    expect(aautStepsFor(set, 2030).values).toHaveLength(10);
  });

  it('takes the newest year not later than the wanted one', () => {
    const set = builtinLegalData();
    const rates = set.feeRates[2026];
    set.feeRates = { 2025: { ...rates, karar_orani: 0.05 }, 2027: { ...rates, karar_orani: 0.08 } };
    expect(feeRatesFor(set, 2026)).toMatchObject({ year: 2025, values: { karar_orani: 0.05 } });
    expect(feeRatesFor(set, 2024).year).toBe(2027);
    expect(laborConstantsFor(set, 2027).year).toBe(2026);
  });

  it('dates the fee tab by the earlier of its two groups, or not at all', () => {
    const set = builtinLegalData();
    expect(feeVerifiedAt(set)).toBeNull();
    set.verifiedAt = { ...set.verifiedAt, fees: '2026-02-01', aaut: '2026-01-15' };
    expect(feeVerifiedAt(set)).toBe('2026-01-15');
    set.verifiedAt.aaut = null;
    expect(feeVerifiedAt(set)).toBeNull();
  });
});
