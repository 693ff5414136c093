import { describe, expect, it } from 'vitest';
import { BUILTIN_INTEREST_RATES } from './builtinLegalData';
import { isCalcError } from './calcError';
import { type InterestResult, interestTypeUnverified, statutoryInterest } from './interest';
import type { InterestRate } from './legalDataTypes';

function ok(result: ReturnType<typeof statutoryInterest>): InterestResult {
  if (isCalcError(result)) throw new Error(result.mesaj);
  return result;
}

describe('statutory interest', () => {
  it('splits a range at a rate change (1 May – 1 July 2024, yasal)', () => {
    // 31 days at 9 %: 100.000 × 0,09 × 31 / 365 = 764,3836; 30 days at 24 %: 1.972,6027
    const r = ok(statutoryInterest(100000, '2024-05-01', '2024-07-01', 'yasal', BUILTIN_INTEREST_RATES));
    expect(r.dilimler).toEqual([
      { baslangic: '2024-05-01', bitis: '2024-06-01', oran: 0.09, gunSayisi: 31, tutar: 764.38 },
      { baslangic: '2024-06-01', bitis: '2024-07-01', oran: 0.24, gunSayisi: 30, tutar: 1972.6 },
    ]);
    expect(r.toplamFaiz).toBe(2736.99);
    expect(r.toplam).toBe(102736.99);
    expect(r.uyari).toBeNull();
  });

  it('spans the 31 % period from 31 July 2026', () => {
    // 211 days (1 Jan – 30 Jul) at 24 % = 13.873,9726; 153 days (31 Jul – 30 Dec) at 31 % = 12.994,5205
    const r = ok(statutoryInterest(100000, '2026-01-01', '2026-12-31', 'yasal', BUILTIN_INTEREST_RATES));
    expect(r.dilimler.map((d) => [d.gunSayisi, d.tutar])).toEqual([
      [211, 13873.97],
      [153, 12994.52],
    ]);
    expect(r.toplamFaiz).toBe(26868.49);
  });

  it('reports days before the first commercial rate as days without a rate', () => {
    // 1 Jun 2022 – 1 Jan 2023: 214 days without data; then 59 days at 10,75 % = 1.737,6712
    const r = ok(statutoryInterest(100000, '2022-06-01', '2023-03-01', 'ticari_temerrut', BUILTIN_INTEREST_RATES));
    expect(r.dilimler).toHaveLength(1);
    expect(r.toplamFaiz).toBe(1737.67);
    expect(r.uyari).toBe('Aralığın 214 günü için oran verisi yok; yalnızca veri bulunan dönemler hesaplandı.');
  });

  it('counts days after the last closed period and gaps between periods', () => {
    const rates: InterestRate[] = [
      { type: 'x', periodStart: '2026-01-01', periodEnd: '2026-01-10', rate: 0.365, source: '' },
      { type: 'x', periodStart: '2026-01-16', periodEnd: '2026-01-20', rate: 0.73, source: '' },
    ];
    // 10 days × 100 TL a day + 5 days × 200 TL a day; 5 days gap (11–15) and 1 day after (21)
    const r = ok(statutoryInterest(100000, '2026-01-01', '2026-01-22', 'x', rates));
    expect(r.toplamFaiz).toBe(2000);
    expect(r.uyari).toMatch(/^Aralığın 6 günü/);
  });

  it('refuses bad input', () => {
    expect(statutoryInterest(0, '2024-01-01', '2024-02-01', 'yasal', BUILTIN_INTEREST_RATES)).toEqual({
      kod: 'NEGATIF_ANAPARA',
      mesaj: 'Anapara pozitif bir sayı olmalı.',
    });
    expect(statutoryInterest(Number.NaN, '2024-01-01', '2024-02-01', 'yasal', BUILTIN_INTEREST_RATES)).toMatchObject({ kod: 'NEGATIF_ANAPARA' });
    expect(statutoryInterest(100, '2024-02-01', '2024-02-01', 'yasal', BUILTIN_INTEREST_RATES)).toEqual({
      kod: 'GECERSIZ_TARIH',
      mesaj: 'Bitiş tarihi başlangıçtan sonra olmalı.',
    });
    expect(statutoryInterest(100, '2020-01-01', '2020-06-01', 'avans', BUILTIN_INTEREST_RATES)).toEqual({
      kod: 'ORAN_YOK',
      mesaj: 'Bu tarih aralığında bu faiz türü için kayıtlı oran bulunamadı.',
    });
    // The first avans period starts on the end day itself: it touches the range but covers no day of it.
    expect(statutoryInterest(100, '2022-12-01', '2022-12-31', 'avans', BUILTIN_INTEREST_RATES)).toEqual({
      kod: 'ORAN_YOK',
      mesaj: 'Bu tarih aralığında uygulanabilir oran bulunamadı.',
    });
  });
});

describe('estimated rate tables', () => {
  it('flags a type whose rows say "tahmin"', () => {
    const rates: InterestRate[] = [
      { type: 'avans', periodStart: '2026-01-01', periodEnd: null, rate: 0.4, source: 'TCMB (Tahmini değer)' },
      { type: 'yasal', periodStart: '2026-01-01', periodEnd: null, rate: 0.24, source: 'RG 31.05.2024' },
    ];
    expect(interestTypeUnverified(rates, 'avans')).toBe(true);
    expect(interestTypeUnverified(rates, 'yasal')).toBe(false);
  });
});
