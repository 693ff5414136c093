// Usage log (`client_events`): never blocks or fails a user action.
import { arkaUc } from './arkauc';
import { ANAHTAR, oku, yaz } from './depolama';

export type Ozellik = string | number | boolean | null | undefined;
export type Ozellikler = Record<string, Ozellik | unknown>;

// At most 12 properties in their order; strings of 1 to 64 characters, finite numbers rounded,
// booleans as they are; anything else is skipped and does not count.
export function ozellikleriTemizle(props: Ozellikler): Record<string, string | number | boolean> {
  const out: Record<string, string | number | boolean> = {};
  let count = 0;
  for (const [key, value] of Object.entries(props)) {
    if (count >= 12) break;
    let kept: string | number | boolean | null = null;
    if (typeof value === 'string') kept = value.length >= 1 && value.length <= 64 ? value : null;
    else if (typeof value === 'number') kept = Number.isFinite(value) ? Math.round(value) : null;
    else if (typeof value === 'boolean') kept = value;
    if (kept === null) continue;
    out[key] = kept;
    count += 1;
  }
  return out;
}

const lastAccepted = new Map<string, number>();

// Answers whether an event under this key may go out now, and records it when so.
export function tekrarKapisi(key: string | undefined, windowMs: number, now: number): boolean {
  if (!key) return true;
  const last = lastAccepted.get(key);
  if (last !== undefined && now - last < windowMs) return false;
  lastAccepted.set(key, now);
  return true;
}

export interface LogSecenekleri {
  dedupeKey?: string;
  windowMs?: number;
}

export function logEvent(event: string, props: Ozellikler = {}, opts: LogSecenekleri = {}): void {
  if (typeof navigator !== 'undefined' && navigator.onLine === false) return;
  if (!tekrarKapisi(opts.dedupeKey, opts.windowMs ?? 60000, Date.now())) return;
  const record = { event, props: ozellikleriTemizle(props) };
  void (async () => {
    try {
      const client = arkaUc();
      const { data } = await client.auth.getSession();
      const user = data.session?.user;
      if (!user || user.is_anonymous || !user.email) return;
      const { error } = await client.from('client_events').insert(record);
      if (error) console.debug('[kullanim] kayıt yazılamadı', error.message);
    } catch (err) {
      console.debug('[kullanim] kayıt yazılamadı', err);
    }
  })();
}

export function logAction(name: string, props: Ozellikler = {}): void {
  logEvent('action', { name, ...props });
}

// Browser-session id: 8 base-36 characters, kept for the tab's life.
export function oturumKimligi(): string {
  let sid = oku(ANAHTAR.sid, 'session');
  if (!sid || !/^[0-9a-z]{8}$/.test(sid)) {
    const bytes = crypto.getRandomValues(new Uint8Array(8));
    sid = Array.from(bytes, (b) => (b % 36).toString(36)).join('');
    yaz(ANAHTAR.sid, sid, 'session');
  }
  return sid;
}

let previousPage = '';

export function logPageView(page: string): void {
  if (page === previousPage) return;
  const prev = previousPage;
  previousPage = page;
  logEvent('page_view', { app: 'agent', page, prev: prev || undefined, sid: oturumKimligi() }, { dedupeKey: `pv:${page}`, windowMs: 2000 });
}

export function ekranSinifi(width: number): 'xs' | 'md' | 'lg' | 'xl' {
  if (width < 640) return 'xs';
  if (width < 1024) return 'md';
  if (width < 1440) return 'lg';
  return 'xl';
}
