import { describe, expect, it } from 'vitest';
import { ekranSinifi, ozellikleriTemizle, tekrarKapisi } from './kullanim';
import { slug } from './kaynak';

describe('usage properties', () => {
  it('keeps valid values, rounds numbers and skips the rest without counting them', () => {
    expect(
      ozellikleriTemizle({
        a: 'x'.repeat(64),
        b: 'x'.repeat(65),
        c: '',
        d: 3.6,
        e: -2.4,
        f: Number.NaN,
        g: Infinity,
        h: false,
        i: null,
        j: undefined,
        k: { nested: 1 },
        l: ['x'],
      }),
    ).toEqual({ a: 'x'.repeat(64), d: 4, e: -2, h: false });
  });

  it('keeps the first 12 valid properties in their order', () => {
    const props: Record<string, unknown> = { skip: null };
    for (let i = 1; i <= 13; i++) props[`p${i}`] = i;
    const out = ozellikleriTemizle(props);
    expect(Object.keys(out)).toEqual(['p1', 'p2', 'p3', 'p4', 'p5', 'p6', 'p7', 'p8', 'p9', 'p10', 'p11', 'p12']);
  });

  it('drops a repeat inside the window and lets it through after', () => {
    expect(tekrarKapisi('pv:x', 2000, 10_000)).toBe(true);
    expect(tekrarKapisi('pv:x', 2000, 11_999)).toBe(false);
    expect(tekrarKapisi('pv:y', 2000, 11_999)).toBe(true);
    expect(tekrarKapisi('pv:x', 2000, 12_000)).toBe(true);
    expect(tekrarKapisi(undefined, 2000, 12_000)).toBe(true);
  });

  it.each([
    [639, 'xs'],
    [640, 'md'],
    [1023, 'md'],
    [1024, 'lg'],
    [1440, 'xl'],
  ])('screen %i is %s', (w, cls) => expect(ekranSinifi(w)).toBe(cls));
});

describe('source slugs', () => {
  it.each([
    ['  Google Ads ', 'google-ads'],
    ['İSTANBUL Barosu', 'istanbul-barosu'],
    ['IĞDIR', 'igdir'],
    ['çğıöşü ÇĞIÖŞÜ', 'cgiosu-cgiosu'],
    ['bülten_2026.v2', 'bulten_2026.v2'],
    ['a\t\n b', 'a-b'],
    ['kampanya!#%&', 'kampanya'],
    ['x'.repeat(45), 'x'.repeat(40)],
    ['%%%', undefined],
    ['', undefined],
    [null, undefined],
  ])('%s', (input, expected) => expect(slug(input)).toBe(expected));
});
