// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { davetiGonder } from './davet';
import { BuroIslemHatasi } from './veri';

const ANAHTAR = 'mizanet.buro_davet';

function hata(kod: string | null) {
  return new BuroIslemHatasi({ kod, mesaj: 'x' });
}

describe('invitation after sign-in', () => {
  beforeEach(() => {
    localStorage.clear();
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  });

  it('sends nothing without a stored token', async () => {
    const katil = vi.fn();
    expect(await davetiGonder(katil)).toBeNull();
    expect(katil).not.toHaveBeenCalled();
  });

  it.each([
    ['beklemede' as const, 'Yücel Hukuk için istek iletildi'],
    ['zaten_uye' as const, 'Yücel Hukuk üyesisiniz'],
  ])('a %s answer removes the token and names the office', async (status, baslik) => {
    localStorage.setItem(ANAHTAR, 'tok1');
    const katil = vi.fn().mockResolvedValue({ status, orgName: 'Yücel Hukuk' });
    const bant = await davetiGonder(katil);
    expect(katil).toHaveBeenCalledWith('tok1');
    expect(bant?.baslik).toBe(baslik);
    expect(localStorage.getItem(ANAHTAR)).toBeNull();
  });

  it.each([
    ['invalid_link', null],
    ['already_in_org', null],
    ['ag', 'tok1'],
    [null, 'tok1'],
  ])('failure %s leaves the stored token as %s', async (kod, kalan) => {
    localStorage.setItem(ANAHTAR, 'tok1');
    const bant = await davetiGonder(vi.fn().mockRejectedValue(hata(kod)));
    expect(bant).toBeNull();
    expect(localStorage.getItem(ANAHTAR)).toBe(kalan);
  });
});
