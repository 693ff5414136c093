import { expect, it } from 'vitest';
import { silmeOnaylandi } from './hesapSil';

it.each([
  ['HESABIMI SİL', true],
  ['  HESABIMI SİL \n', true],
  ['hesabımı sil', false],
  // Without the dotted capital İ the phrase is another word.
  ['HESABIMI SIL', false],
  ['HESABIMI  SİL', false],
  ['', false],
])('deletion phrase %j enables the button: %s', (yazilan, acik) => {
  expect(silmeOnaylandi(yazilan)).toBe(acik);
});
