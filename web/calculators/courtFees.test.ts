import { describe, expect, it } from 'vitest';
import { BUILTIN_AAUT_STEPS, BUILTIN_FEE_RATES } from './builtinLegalData';
import { attorneyFee, courtFees, vat } from './courtFees';

const rates = BUILTIN_FEE_RATES[2026];
const steps = BUILTIN_AAUT_STEPS[2026];

describe('court fees', () => {
  // karar harcı = value × 0,06831 (at least 732); peşin = 1/4 of it; bakiye = the other 3/4.
  it.each([
    [100000, { karar_ve_ilam_harci: 6831, pesin_harc: 1707.75, basvurma_harci: 732, toplam_pesin: 2439.75, bakiye_harc: 5123.25 }],
    // 10.000 × 0,06831 = 683,10 < 732 → the fixed minimum
    [10000, { karar_ve_ilam_harci: 732, pesin_harc: 183, basvurma_harci: 732, toplam_pesin: 915, bakiye_harc: 549 }],
    // 123.456,78 × 0,06831 = 8.433,3326…; ÷4 = 2.108,3332; 3/4 = 6.324,9995
    [123456.78, { karar_ve_ilam_harci: 8433.33, pesin_harc: 2108.33, basvurma_harci: 732, toplam_pesin: 2840.33, bakiye_harc: 6325 }],
  ])('for a claim of %d', (value, expected) => {
    expect(courtFees(value, rates)).toEqual({ davaDegeri: value, ...expected });
  });
});

describe('attorney fee brackets', () => {
  it('splits 700.000 TL into 600.000 × 16 % and 100.000 × 15 %', () => {
    expect(attorneyFee(700000, steps)).toEqual({
      davaDegeri: 700000,
      vekalet_ucreti: 111000,
      detay: [
        { dilim: '₺0,00 – ₺600.000,00 (%16)', tutar: 96000 },
        { dilim: '₺600.000,00 – ₺1.200.000,00 (%15)', tutar: 15000 },
      ],
    });
  });

  it('walks every bracket into the open one', () => {
    // 96.000 + 90.000 + 168.000 + 156.000 + 198.000 + 192.000 + 150.000 + 108.000 + 84.000 + 1.400.000 × 1 %
    const fee = attorneyFee(20000000, steps);
    expect(fee.vekalet_ucreti).toBe(1256000);
    expect(fee.detay).toHaveLength(10);
    expect(fee.detay[9]).toEqual({ dilim: '₺18.600.000,00 ve üzeri (%1)', tutar: 14000 });
  });

  it('is nothing for no claim value, and 16 % inside the first bracket', () => {
    expect(attorneyFee(0, steps)).toEqual({ davaDegeri: 0, vekalet_ucreti: 0, detay: [] });
    expect(attorneyFee(-5, steps).detay).toEqual([]);
    expect(attorneyFee(12345.67, steps).vekalet_ucreti).toBe(1975.31); // 1.975,3072
  });
});

describe('VAT', () => {
  it.each([
    [10000, 20, 2000, 12000],
    [111000, 20, 22200, 133200],
    [1234.56, 10, 123.46, 1358.02], // 123,456 and 1.358,016
    [1234.56, 1, 12.35, 1246.91], // 12,3456 and 1.246,9056
  ])('%d at %d %%', (base, rate, kdv, toplam) => {
    expect(vat(base, rate)).toEqual({ matrah: base, oran: rate, kdv, toplam });
  });
});
