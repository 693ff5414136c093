// The update card's decisions, as plain data: which state follows which event.

export interface GuncellemeKolu {
  rid: number;
  currentVersion: string;
  version: string;
  date?: string | null;
  body?: string | null;
  rawJson?: unknown;
}

export type IlerlemeOlayi =
  | { event: 'Started'; data?: { contentLength?: number | null } }
  | { event: 'Progress'; data: { chunkLength: number } }
  | { event: 'Finished'; data?: unknown };

export type KartDurumu = 'yok' | 'hazir' | 'iniyor' | 'hata';

export interface Kart {
  durum: KartDurumu;
  surum: string | null;
  yuzde: number | null;
  hata: string | null;
  toplam: number;
  alinan: number;
}

export type KartOlayi =
  | { tur: 'sonuc'; guncelleme: GuncellemeKolu | null; ertelenen: string | null }
  | { tur: 'indir' }
  | { tur: 'ilerleme'; olay: IlerlemeOlayi }
  | { tur: 'basarisiz'; metin: string }
  | { tur: 'sonra' };

export const ILK_KART: Kart = { durum: 'yok', surum: null, yuzde: null, hata: null, toplam: 0, alinan: 0 };

export const ILK_DENETIM_MS = 8000;
export const DENETIM_ARALIGI_MS = 6 * 60 * 60 * 1000;
export const ERTELEME_ANAHTARI = 'mizanet.guncelleme_ertelendi';

export const kurulamadiMetni = (site: string) =>
  `Güncelleme kurulamadı. Birazdan tekrar deneyin ya da yeni sürümü ${site} üzerinden indirin.`;

export function yuzdeHesapla(alinan: number, toplam: number): number | null {
  if (!(toplam > 0)) return null;
  return Math.min(100, Math.round((alinan / toplam) * 100));
}

export function kartIsle(kart: Kart, olay: KartOlayi): Kart {
  switch (olay.tur) {
    case 'sonuc': {
      const g = olay.guncelleme;
      if (!g || g.version === olay.ertelenen) return kart;
      if (kart.durum === 'iniyor') return { ...kart, surum: g.version };
      return { ...kart, durum: 'hazir', surum: g.version };
    }
    case 'indir':
      return { ...kart, durum: 'iniyor', hata: null, yuzde: null, toplam: 0, alinan: 0 };
    case 'ilerleme': {
      if (kart.durum !== 'iniyor') return kart;
      const o = olay.olay;
      if (o.event === 'Started') return { ...kart, toplam: o.data?.contentLength ?? 0 };
      if (o.event === 'Progress') {
        const alinan = kart.alinan + o.data.chunkLength;
        const yuzde = yuzdeHesapla(alinan, kart.toplam);
        return { ...kart, alinan, yuzde: yuzde ?? kart.yuzde };
      }
      return kart;
    }
    case 'basarisiz':
      return { ...kart, durum: 'hata', hata: olay.metin };
    case 'sonra':
      return { ...kart, durum: 'yok' };
  }
}
