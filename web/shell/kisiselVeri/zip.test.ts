import { expect, it } from 'vitest';
import { unzipSync } from 'fflate';
import { zipYaz } from './zip';

it('writes empty and multi-piece files that unpack to the same bytes', async () => {
  const buyuk = new Uint8Array(2.5 * 1024 * 1024);
  for (let i = 0, x = 7; i < buyuk.length; i++) buyuk[i] = x = (x * 1103515245 + 12345) & 0xff;
  const parcalar = await zipYaz(
    [
      ['bos.txt', new Uint8Array(0)],
      ['belgeler/büyük.bin', buyuk],
    ],
    new Date('2026-12-15T07:40:00Z'),
  );
  const acik = unzipSync(new Uint8Array(Buffer.concat(parcalar)));
  expect(Object.keys(acik)).toEqual(['bos.txt', 'belgeler/büyük.bin']);
  expect(acik['bos.txt']).toHaveLength(0);
  expect(Buffer.from(acik['belgeler/büyük.bin']!).equals(Buffer.from(buyuk))).toBe(true);
});
