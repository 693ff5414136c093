// Source attribution: where a visitor came from, kept 30 days and bound to a new account once.
import { arkaUc } from './arkauc';
import { ANAHTAR, oku, reklamBagliAnahtari, reklamGelisAnahtari, yaz } from './depolama';

const OTUZ_GUN = 30 * 86400000;

export interface Kaynak {
  ref_host?: string;
  utm_source?: string;
  utm_medium?: string;
  utm_campaign?: string;
  t: number;
}

export function slug(value: string | null | undefined): string | undefined {
  if (!value) return undefined;
  const out = value
    .trim()
    .toLocaleLowerCase('tr')
    .replace(/[çğıöşü]/g, (c) => ({ ç: 'c', ğ: 'g', ı: 'i', ö: 'o', ş: 's', ü: 'u' })[c] ?? c)
    .replace(/\s+/g, '-')
    .replace(/[^a-z0-9._-]/g, '')
    .slice(0, 40);
  return out === '' ? undefined : out;
}

export function refHost(referrer: string, ownHost: string): string | undefined {
  try {
    const host = new URL(referrer).hostname.replace(/^www\./, '');
    return host && host !== ownHost.replace(/^www\./, '') ? host : undefined;
  } catch {
    return undefined;
  }
}

export function kayitliKaynak(now: number = Date.now()): Kaynak | null {
  try {
    const raw = oku(ANAHTAR.kaynak);
    if (!raw) return null;
    const value = JSON.parse(raw) as Kaynak;
    if (typeof value?.t !== 'number' || now - value.t > OTUZ_GUN) return null;
    return value;
  } catch {
    return null;
  }
}

// Start-up: remember the source and report the arrival once per browser session and pair.
export function kaynagiKaydet(loc: Location = window.location, referrer = document.referrer): void {
  const q = new URLSearchParams(loc.search);
  const source = slug(q.get('utm_source'));
  const ref = refHost(referrer, loc.hostname);
  const rec: Kaynak = { ref_host: ref, utm_source: source, utm_medium: slug(q.get('utm_medium')), utm_campaign: slug(q.get('utm_campaign')), t: Date.now() };
  if (source || (ref && !kayitliKaynak())) yaz(ANAHTAR.kaynak, JSON.stringify(rec));
  if (!source) return;
  const marker = reklamGelisAnahtari(source, rec.utm_medium ?? '');
  if (oku(marker, 'session') === '1') return;
  yaz(marker, '1', 'session');
  arkaUc()
    .rpc('reklam_gelis_kaydet', {
      p_kaynak: source,
      p_kanal: rec.utm_medium ?? null,
      p_kampanya: rec.utm_campaign ?? null,
      p_uygulama: 'agent',
      p_sayfa: loc.pathname.slice(0, 80),
      p_mobil: window.innerWidth <= 767,
    })
    .then(({ error }) => error && console.warn('[kaynak] geliş kaydedilemedi', error.message));
}

// After sign-in of an account at most 3 days old.
export function kaynagiBagla(user: { id: string; created_at?: string; is_anonymous?: boolean }): void {
  if (user.is_anonymous || !user.created_at) return;
  if (Date.now() - Date.parse(user.created_at) > 3 * 86400000) return;
  if (oku(reklamBagliAnahtari(user.id)) === '1') return;
  const k = kayitliKaynak();
  if (!k || !k.utm_source) return;
  arkaUc()
    .rpc('reklam_kaynagi_bagla', { p_kaynak: k.utm_source, p_kanal: k.utm_medium ?? null, p_kampanya: k.utm_campaign ?? null })
    .then(({ error }) => {
      if (error) console.warn('[kaynak] bağlanamadı', error.message);
      else yaz(reklamBagliAnahtari(user.id), '1');
    });
}
