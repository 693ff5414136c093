import { describe, expect, it } from 'vitest';
import { bakimda, hesaplayicilarBakimda, ilkSekme, niyetOku, type SekmeId } from './sekmeler';

describe('calculators view: which tab opens', () => {
  it.each([
    [{ tab: 'kapak', nonce: 3 }, false, 'kapak'],
    [{ tab: 'faiz', nonce: 1 }, true, 'faiz'], // the intent wins over a waiting pre-fill
    [null, true, 'kapak'],
    [undefined, false, 'sure'],
    [{ tab: 'bilinmeyen', nonce: 1 }, false, 'sure'],
    ['kapak', false, 'sure'],
  ])('intent %j with pre-fill %s opens %s', (intent, onDolu, beklenen) => {
    expect(ilkSekme(intent, onDolu)).toBe(beklenen);
  });

  it('reads the counter so that a repeated tab with a new counter is a new intent', () => {
    expect(niyetOku({ tab: 'iscilik', nonce: 7 })).toEqual({ tab: 'iscilik', nonce: 7 });
    expect(niyetOku({ tab: 'iscilik' })).toEqual({ tab: 'iscilik', nonce: 0 });
  });

  it('closes only the listed tabs for maintenance', () => {
    expect(bakimda('harc', ['harc', 'faiz'])).toBe(true);
    expect(bakimda('sure', ['harc', 'faiz'])).toBe(false);
    expect(bakimda('sure')).toBe(false);
  });

  it.each<[readonly string[], boolean]>([
    [[], false],
    [['sure', 'harc', 'faiz', 'infaz', 'iscilik'], false],
    [['sure', 'harc', 'faiz', 'infaz', 'iscilik', 'kapak'], true],
    [['sure', 'harc', 'faiz', 'infaz', 'iscilik', 'iscilik'], false], // a tab listed twice is still five
  ])('the sidebar entry is closed with %j under maintenance: %s', (liste, kapali) => {
    expect(hesaplayicilarBakimda(liste as SekmeId[])).toBe(kapali);
  });
});
