import { describe, expect, it } from 'vitest';
import { BUILTIN_LABOR_CONSTANTS } from './builtinLegalData';
import { isCalcError } from './calcError';
import { type LabourInput, type LabourResult, labourReceivables, serviceLength } from './labour';

const constants = BUILTIN_LABOR_CONSTANTS[2026];
const base: LabourInput = {
  iseGiris: '2021-03-15',
  cikis: '2026-03-10',
  brutAylikUcret: 30000,
  kullanilmamisIzinGun: 10,
  fazlaMesaiSaat: 10,
  haftaTatiliSaat: 8,
  genelTatilSaat: 9,
};

function ok(input: LabourInput): LabourResult {
  const r = labourReceivables(input, constants);
  if (isCalcError(r)) throw new Error(r.mesaj);
  return r;
}

describe('labour receivables', () => {
  it('computes every item for a worker under the ceiling', () => {
    // Service: 10 − 15 days → borrow February 2026 (28): 23 days, 4 years 11 months; 1.821 days in all.
    // Severance: 30.000 × 4 + 30.000 / 365 × (1.821 − 1.460) = 149.671,2329
    // Notice: 59,77 months → 8 weeks → 1.000 × 56; leave 10 × 1.000
    // Hourly 30.000 / 225 = 133,33…: overtime × 1,5 × 10 = 2.000; weekly rest × 1,5 × 8 = 1.600; holiday × 1 × 9 = 1.200
    const r = ok(base);
    expect(r).toMatchObject({
      hizmet: { yil: 4, ay: 11, gun: 23, toplamGun: 1821 },
      gunlukBrut: 1000,
      saatlikBrut: 133.33,
      kidemTavani: 64948.77,
      tavanUygulandi: false,
      kidemTazminati: 149671.23,
      ihbarHafta: 8,
      ihbarTazminati: 56000,
      yillikIzinUcreti: 10000,
      fazlaMesai: 2000,
      haftaTatili: 1600,
      genelTatil: 1200,
      toplam: 220471.23,
      uyarilar: [],
    });
  });

  it('caps the severance unit at the ceiling in force on the exit day', () => {
    // Exit 15 Aug 2026: the 1 Jul 2026 ceiling 73.729,87; exactly 2 years (730 days).
    const r = ok({ ...base, iseGiris: '2024-08-15', cikis: '2026-08-15', brutAylikUcret: 100000 });
    expect(r.kidemTavani).toBe(73729.87);
    expect(r.tavanUygulandi).toBe(true);
    expect(r.kidemTazminati).toBe(147459.74);
    expect(r.ihbarHafta).toBe(6);
    expect(r.ihbarTazminati).toBe(140000); // 3.333,33… × 42
  });

  it.each([
    ['2026-01-01', '2026-06-01', 2], // 5 months
    ['2025-12-01', '2026-06-30', 4], // 6 months 29 days
    ['2025-01-01', '2026-06-01', 4], // 17 months
    ['2023-07-01', '2026-06-01', 6], // 35 months
    ['2023-06-01', '2026-06-01', 8], // 36 months
  ])('from %s to %s gives %d weeks of notice', (iseGiris, cikis, weeks) => {
    expect(ok({ ...base, iseGiris, cikis }).ihbarHafta).toBe(weeks);
  });

  it('gives no severance for less than a year of service', () => {
    const r = ok({ ...base, iseGiris: '2026-01-01', cikis: '2026-06-01' });
    expect(r.kidemTazminati).toBe(0);
    expect(r.uyarilar).toHaveLength(1);
  });

  it('borrows across a year boundary', () => {
    // 20 Nov 2024 → 5 Jan 2026: days −15 + 31 (December) = 16, months 1 − 1 − 11 → 1 year 1 month 16 days
    expect(serviceLength('2024-11-20', '2026-01-05')).toEqual({ yil: 1, ay: 1, gun: 16, toplamGun: 411 });
  });

  it('refuses a wage that is not positive and an exit not after the entry', () => {
    expect(labourReceivables({ ...base, brutAylikUcret: 0 }, constants)).toEqual({
      kod: 'GECERSIZ_GIRDI',
      mesaj: 'Brüt aylık ücret pozitif olmalı.',
    });
    expect(labourReceivables({ ...base, cikis: base.iseGiris }, constants)).toEqual({
      kod: 'GECERSIZ_GIRDI',
      mesaj: 'Çıkış tarihi giriş tarihinden sonra olmalı.',
    });
  });
});
