import { fonksiyonCagir } from '../shell/arkauc';
import type { DenetimBulgusu, DenetimSonucu } from './denetimTurleri';

export const DENETIM_BEKLEME_MS = 1500;
export const DENETIM_EN_AZ_KARAKTER = 200;

const ONEMLER = new Set(['ENGEL', 'UYARI', 'BILGI']);

/** The assistant profile as the backend takes it; left out when the user set none. */
export interface Profil {
  role?: string;
  focus?: string;
}

const metinMi = (x: unknown): x is string => typeof x === 'string';

function bulguMu(x: unknown): x is DenetimBulgusu {
  if (typeof x !== 'object' || x === null) return false;
  const b = x as Record<string, unknown>;
  return metinMi(b.kod) && metinMi(b.onem) && ONEMLER.has(b.onem) && metinMi(b.mesaj) &&
    (b.dayanak === undefined || metinMi(b.dayanak)) && (b.alinti === undefined || metinMi(b.alinti));
}

/**
 * The audit answer as the page uses it, or null when it is not one. V10 findings are left out:
 * the page does not show them.
 */
export function denetimCevabi(cevap: unknown): DenetimSonucu | null {
  if (typeof cevap !== 'object' || cevap === null) return null;
  const c = cevap as Record<string, unknown>;
  if (!Array.isArray(c.bulgular) || !c.bulgular.every(bulguMu)) return null;
  return {
    bulgular: c.bulgular.filter((b) => b.kod !== 'V10'),
    turAdi: metinMi(c.turAdi) ? c.turAdi : '',
    durum: metinMi(c.durum) ? c.durum : '',
  };
}

export type DenetimCagrisi = (metin: string, signal: AbortSignal) => Promise<unknown>;

/** The backend call; the profile is sent only when the user set one. */
export function denetimCagrisi(profil?: Profil): DenetimCagrisi {
  const profile = profil && (profil.role || profil.focus) ? profil : undefined;
  return (metin, signal) => fonksiyonCagir('adlix-dilekce-denetim', { metin, ...(profile ? { profile } : {}) }, { signal });
}

export interface DenetimDurumu {
  denetleniyor: boolean;
  /** The latest audit's answer; null before any, after a failure and when the text is not audited. */
  sonuc: DenetimSonucu | null;
}

export interface DenetimKosulu {
  /** A draft is still streaming in. */
  akiyor: boolean;
  sozlesme: boolean;
}

interface Zamanlayici {
  setTimeout: (fn: () => void, ms: number) => unknown;
  clearTimeout: (kimlik: unknown) => void;
}

export interface DenetimZamanlamasi {
  /** Called on every text change; the audit runs once the text has rested. */
  degisti(metin: string, kosul: DenetimKosulu): void;
  kapat(): void;
}

/**
 * Runs the audit when the text has not changed for a while. A newer change aborts the call in
 * flight, so a late answer about old text never replaces the current one.
 */
export function denetimZamanlamasi(
  cagri: DenetimCagrisi,
  bildir: (durum: DenetimDurumu) => void,
  zamanlayici: Zamanlayici = { setTimeout: (fn, ms) => setTimeout(fn, ms), clearTimeout: (k) => clearTimeout(k as number) },
): DenetimZamanlamasi {
  let bekleyen: unknown = null;
  let suren: AbortController | null = null;

  const durdur = () => {
    if (bekleyen !== null) zamanlayici.clearTimeout(bekleyen);
    bekleyen = null;
    suren?.abort();
    suren = null;
  };

  const baslat = (metin: string) => {
    bekleyen = null;
    const denetim = new AbortController();
    suren = denetim;
    bildir({ denetleniyor: true, sonuc: null });
    const bitir = (sonuc: DenetimSonucu | null) => {
      if (denetim.signal.aborted) return;
      suren = null;
      bildir({ denetleniyor: false, sonuc });
    };
    cagri(metin, denetim.signal).then(
      (cevap) => bitir(denetimCevabi(cevap)),
      (hata: unknown) => {
        if (!denetim.signal.aborted) console.warn('[dilekce-denetim] denetim başarısız', hata);
        bitir(null);
      },
    );
  };

  return {
    degisti(metin, { akiyor, sozlesme }) {
      const surmekteydi = suren !== null;
      durdur();
      if (akiyor || sozlesme || metin.length < DENETIM_EN_AZ_KARAKTER) {
        bildir({ denetleniyor: false, sonuc: null });
        return;
      }
      if (surmekteydi) bildir({ denetleniyor: false, sonuc: null });
      bekleyen = zamanlayici.setTimeout(() => baslat(metin), DENETIM_BEKLEME_MS);
    },
    kapat: durdur,
  };
}
