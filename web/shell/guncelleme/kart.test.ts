import { describe, expect, it, vi } from 'vitest';
import { denetleyiciKur } from './denetim';
import { ILK_KART, kartIsle, yuzdeHesapla, type GuncellemeKolu, type Kart, type KartOlayi } from './kart';

const kol = (version: string): GuncellemeKolu => ({ rid: 7, currentVersion: '0.1.8', version, date: null, body: null });
const oynat = (olaylar: KartOlayi[], bas: Kart = ILK_KART) => olaylar.reduce(kartIsle, bas);

describe('when the card shows', () => {
  it.each([
    ['an update that is not postponed', kol('0.2.0'), null, 'hazir'],
    ['an update postponed with "Sonra"', kol('0.2.0'), '0.2.0', 'yok'],
    ['a newer version than the postponed one', kol('0.2.1'), '0.2.0', 'hazir'],
    ['no update', null, null, 'yok'],
  ])('%s', (_, guncelleme, ertelenen, durum) => {
    expect(kartIsle(ILK_KART, { tur: 'sonuc', guncelleme, ertelenen }).durum).toBe(durum);
  });

  it('"Sonra" hides it, and a later result for the same postponed version does not bring it back', () => {
    const kart = oynat([{ tur: 'sonuc', guncelleme: kol('0.2.0'), ertelenen: null }, { tur: 'sonra' }]);
    expect(kart.durum).toBe('yok');
    expect(kartIsle(kart, { tur: 'sonuc', guncelleme: kol('0.2.0'), ertelenen: '0.2.0' }).durum).toBe('yok');
    // the manual check forgets the postponed version
    expect(kartIsle(kart, { tur: 'sonuc', guncelleme: kol('0.2.0'), ertelenen: null }).durum).toBe('hazir');
  });

  it('a result without an update leaves an offered card as it is, and a running download stays a download', () => {
    const hazir = oynat([{ tur: 'sonuc', guncelleme: kol('0.2.0'), ertelenen: null }]);
    expect(kartIsle(hazir, { tur: 'sonuc', guncelleme: null, ertelenen: null })).toEqual(hazir);
    const iniyor = kartIsle(hazir, { tur: 'indir' });
    expect(kartIsle(iniyor, { tur: 'sonuc', guncelleme: kol('0.2.0'), ertelenen: null }).durum).toBe('iniyor');
  });
});

describe('download progress', () => {
  it.each([
    [0, 1000, 0],
    [333, 1000, 33],
    [335, 1000, 34],
    [1000, 1000, 100],
    [1500, 1000, 100],
  ])('%i of %i bytes is %i per cent', (alinan, toplam, yuzde) => {
    expect(yuzdeHesapla(alinan, toplam)).toBe(yuzde);
  });

  it('adds up pieces against the announced size and never passes 100', () => {
    const hazir = oynat([{ tur: 'sonuc', guncelleme: kol('0.2.0'), ertelenen: null }, { tur: 'indir' }]);
    const adimlar: [KartOlayi, number | null][] = [
      [{ tur: 'ilerleme', olay: { event: 'Started', data: { contentLength: 400 } } }, null],
      [{ tur: 'ilerleme', olay: { event: 'Progress', data: { chunkLength: 100 } } }, 25],
      [{ tur: 'ilerleme', olay: { event: 'Progress', data: { chunkLength: 150 } } }, 63],
      [{ tur: 'ilerleme', olay: { event: 'Progress', data: { chunkLength: 300 } } }, 100],
      [{ tur: 'ilerleme', olay: { event: 'Finished' } }, 100],
    ];
    let kart = hazir;
    for (const [olay, yuzde] of adimlar) {
      kart = kartIsle(kart, olay);
      expect(kart.yuzde).toBe(yuzde);
    }
    expect(kart.alinan).toBe(550);
  });

  it('without a total size there is no percentage until the end', () => {
    const kart = oynat([
      { tur: 'sonuc', guncelleme: kol('0.2.0'), ertelenen: null },
      { tur: 'indir' },
      { tur: 'ilerleme', olay: { event: 'Started', data: {} } },
      { tur: 'ilerleme', olay: { event: 'Progress', data: { chunkLength: 5000 } } },
      { tur: 'ilerleme', olay: { event: 'Finished' } },
    ]);
    expect(kart).toMatchObject({ durum: 'iniyor', yuzde: null, toplam: 0, alinan: 5000 });
  });

  it('a retry after a failure starts from nothing again', () => {
    const kart = oynat([
      { tur: 'sonuc', guncelleme: kol('0.2.0'), ertelenen: null },
      { tur: 'indir' },
      { tur: 'ilerleme', olay: { event: 'Started', data: { contentLength: 10 } } },
      { tur: 'ilerleme', olay: { event: 'Progress', data: { chunkLength: 5 } } },
      { tur: 'basarisiz', metin: 'olmadı' },
    ]);
    expect(kart).toMatchObject({ durum: 'hata', hata: 'olmadı', yuzde: 50 });
    expect(kartIsle(kart, { tur: 'indir' })).toMatchObject({ durum: 'iniyor', hata: null, yuzde: null, toplam: 0, alinan: 0 });
  });
});

describe('the shared check', () => {
  it('stores the answer, tells listeners and forgets the postponed version only when forced', async () => {
    const sor = vi.fn<() => Promise<GuncellemeKolu | null>>().mockResolvedValueOnce(kol('0.2.0')).mockResolvedValueOnce(null);
    const unut = vi.fn();
    const d = denetleyiciKur(sor, unut);
    const dinleyici = vi.fn();
    const birak = d.abone(dinleyici);
    expect(await d.denetle()).toBe('var');
    expect(d.mevcut()?.version).toBe('0.2.0');
    expect(unut).not.toHaveBeenCalled();
    expect(await d.denetle(true)).toBe('yok');
    expect(d.mevcut()).toBeNull();
    expect(unut).toHaveBeenCalledTimes(1);
    expect(dinleyici).toHaveBeenCalledTimes(2);
    birak();
  });

  it('a failed check answers "hata", keeps the last update and tells no one', async () => {
    const sor = vi.fn<() => Promise<GuncellemeKolu | null>>().mockResolvedValueOnce(kol('0.2.0')).mockRejectedValueOnce('ağ yok');
    const unut = vi.fn();
    const d = denetleyiciKur(sor, unut);
    await d.denetle();
    const dinleyici = vi.fn();
    d.abone(dinleyici);
    const uyari = vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(await d.denetle(true)).toBe('hata');
    expect(uyari).toHaveBeenCalledWith('[guncelleme] kontrol edilemedi', 'ağ yok');
    uyari.mockRestore();
    expect(d.mevcut()?.version).toBe('0.2.0');
    expect(dinleyici).not.toHaveBeenCalled();
    expect(unut).not.toHaveBeenCalled();
  });
});
