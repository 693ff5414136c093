import { describe, expect, it } from 'vitest';
import { formatAmount, formatTL, parseTurkishNumber, round2 } from './numbers';

describe('Turkish number input', () => {
  it.each([
    ['150.000,00', 150000],
    ['150.000,5', 150000.5],
    ['1.234.567,89', 1234567.89],
    ['1 250,75', 1250.75],
    ['150000', 150000],
    ['150000.5', 150000.5],
    ['150.000', 150000],
    ['150,000', 150000],
    ['2,5', 2.5],
    ['24', 24],
    ['', 0],
    ['abc', 0],
    ['1,2,3', 0],
  ])('reads %j as %d', (text, value) => {
    expect(parseTurkishNumber(text)).toBe(value);
  });
});

describe('money output', () => {
  it('rounds halves up to cents despite binary fractions', () => {
    expect(round2(1.005)).toBe(1.01);
    expect(round2(250.005)).toBe(250.01);
    expect(round2(2108.33316)).toBe(2108.33);
    expect(round2(23934.246575342466)).toBe(23934.25);
  });

  it('formats lira and plain amounts', () => {
    expect(formatTL(1234567.5)).toBe('₺1.234.567,50');
    expect(formatTL(0)).toBe('₺0,00');
    expect(formatAmount(23934.246)).toBe('23.934,25');
    expect(formatAmount(-0.004)).toBe('0,00');
  });
});
