import { describe, expect, it } from 'vitest';
import { bakimda, ilkSekme, niyetOku } from './sekmeler';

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
});
