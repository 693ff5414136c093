// The update check shared by the card and the version line for the page's lifetime.
import { bridgeCall } from '../desktop';
import { sil } from '../depolama';
import { ERTELEME_ANAHTARI, type GuncellemeKolu } from './kart';

export type DenetimSonucu = 'var' | 'yok' | 'hata';

export function denetleyiciKur(sor: () => Promise<GuncellemeKolu | null>, ertelemeyiUnut: () => void) {
  let guncel: GuncellemeKolu | null = null;
  const dinleyiciler = new Set<() => void>();

  async function denetle(zorla = false): Promise<DenetimSonucu> {
    let yanit: GuncellemeKolu | null;
    try {
      yanit = (await sor()) ?? null;
    } catch (err) {
      console.warn('[guncelleme] kontrol edilemedi', err);
      return 'hata';
    }
    guncel = yanit;
    if (zorla) ertelemeyiUnut();
    for (const d of [...dinleyiciler]) d();
    return yanit ? 'var' : 'yok';
  }

  function abone(d: () => void): () => void {
    dinleyiciler.add(d);
    return () => dinleyiciler.delete(d);
  }

  return { denetle, abone, mevcut: () => guncel };
}

export const guncelleme = denetleyiciKur(
  () => bridgeCall<GuncellemeKolu | null>('updater.check'),
  () => sil(ERTELEME_ANAHTARI, 'session'),
);
