// Session life: anonymous sign-in, the sign-out window, forced sign-out and deep links.
import type { User } from '@supabase/supabase-js';
import { arkaUc, kayitliOturumVar, oturumAnahtari, yasakliIsleyicisiniKur } from '../arkauc';
import { reloadOrGo, siteBase } from '../adresler';
import { bridgeCall, bridgeListen } from '../desktop';
import { ANAHTAR, oku, sil, yaz } from '../depolama';
import { captchaToken } from './captcha';
import { hesapDurumunuYenile } from './hesapDurumu';
import { derinBaglantiCoz } from './kurallar';

const CIKIS_PENCERESI_MS = 10000;
let cikisBitis = 0;
const windowListeners = new Set<() => void>();

export const cikisPenceresinde = () => Date.now() < cikisBitis;

export function cikisPenceresiniDinle(l: () => void): () => void {
  windowListeners.add(l);
  return () => windowListeners.delete(l);
}

export function cikisPenceresiAc(): void {
  cikisBitis = Date.now() + CIKIS_PENCERESI_MS;
  for (const l of windowListeners) l();
}

// A password reset signs the user in when the mailed code is verified; the sign-in screen stays
// until the new password is saved.
let sifreYenileme = false;
const yenilemeDinleyicileri = new Set<() => void>();

export const sifreYenilemede = () => sifreYenileme;

export function sifreYenilemeAyarla(value: boolean): void {
  sifreYenileme = value;
  for (const l of yenilemeDinleyicileri) l();
}

export function sifreYenilemeyiDinle(l: () => void): () => void {
  yenilemeDinleyicileri.add(l);
  return () => yenilemeDinleyicileri.delete(l);
}

export async function anonimGiris(): Promise<void> {
  if (cikisPenceresinde()) return;
  try {
    const token = await captchaToken('anon');
    const { error } = await arkaUc().auth.signInAnonymously(token ? { options: { captchaToken: token } } : undefined);
    if (error) console.warn('[App] anonim oturum açılamadı', error.message);
  } catch (err) {
    console.warn('[App] anonim oturum açılamadı', err);
  }
}

// Start-up step 5: a browser with no stored session gets an anonymous one.
export function baslangictaAnonimGiris(desktop: boolean): void {
  if (desktop || kayitliOturumVar()) return;
  void anonimGiris();
}

// Any SIGNED_OUT outside the sign-out window starts a fresh anonymous session.
export function cikistaAnonimGiris(): () => void {
  const { data } = arkaUc().auth.onAuthStateChange((event) => {
    if (event === 'SIGNED_OUT' && !cikisPenceresinde()) setTimeout(() => void anonimGiris(), 0);
  });
  return () => data.subscription.unsubscribe();
}

// Settings' "Çıkış yap": after confirmation. Conversation attachments are cleared by their owner
// through the `oturumKapaniyor` hook when one is registered.
const kapanisKancalari: (() => Promise<void> | void)[] = [];
export function oturumKapanirken(hook: () => Promise<void> | void): void {
  kapanisKancalari.push(hook);
}

export async function cikisYap(): Promise<void> {
  cikisPenceresiAc();
  for (const hook of kapanisKancalari) {
    try {
      await hook();
    } catch (err) {
      console.warn('[App] çıkış hazırlığı başarısız', err);
    }
  }
  await arkaUc().auth.signOut({ scope: 'local' });
  yaz(ANAHTAR.gorunum, 'workspace');
  reloadOrGo(`${siteBase()}/?signout=1`, true);
}

let zorlaCikisSuruyor = false;

export async function zorlaCikis(): Promise<void> {
  if (zorlaCikisSuruyor) return;
  zorlaCikisSuruyor = true;
  try {
    const durum = await hesapDurumunuYenile();
    if (durum) return; // the standing dialog takes over
    yaz('mizanet_dondurma_notu', '1', 'session');
    cikisPenceresiAc();
    await arkaUc().auth.signOut({ scope: 'local' });
    window.location.reload();
  } finally {
    zorlaCikisSuruyor = false;
  }
}

export function zorlaCikisiBagla(): void {
  yasakliIsleyicisiniKur(() => void zorlaCikis());
}

// Read once after the reload that followed a forced sign-out.
let dondurmaNotu: boolean | null = null;
export function dondurmaNotuVar(): boolean {
  if (dondurmaNotu === null) {
    dondurmaNotu = oku('mizanet_dondurma_notu', 'session') === '1';
    sil('mizanet_dondurma_notu', 'session');
  }
  return dondurmaNotu;
}

// Until the backend answers, the user as the stored session holds it (possibly in chunks).
export function kayitliKullanici(): User | null {
  try {
    let raw = oku(oturumAnahtari);
    if (raw === null && oku(`${oturumAnahtari}.0`) !== null) {
      raw = '';
      for (let i = 0; ; i++) {
        const part = oku(`${oturumAnahtari}.${i}`);
        if (part === null) break;
        raw += part;
      }
    }
    if (!raw) return null;
    if (raw.startsWith('base64-')) {
      const bin = atob(raw.slice(7).replace(/-/g, '+').replace(/_/g, '/'));
      raw = new TextDecoder().decode(Uint8Array.from(bin, (c) => c.charCodeAt(0)));
    }
    const parsed = JSON.parse(raw) as { user?: User };
    return parsed.user ?? null;
  } catch {
    return null;
  }
}

async function derinBaglantiIsle(link: string): Promise<void> {
  const action = derinBaglantiCoz(link);
  if (!action) return;
  const auth = arkaUc().auth;
  let error: { message: string } | null = null;
  if (action.tur === 'kod') ({ error } = await auth.exchangeCodeForSession(action.code));
  else if (action.tur === 'oturum') ({ error } = await auth.setSession({ access_token: action.access_token, refresh_token: action.refresh_token }));
  else if (action.tur === 'token')
    ({ error } = await auth.verifyOtp({ token_hash: action.token_hash, type: action.type as 'signup' | 'recovery' | 'email' }));
  else console.warn("[deep-link] callback URL'inde tanınan token bulunamadı:", link);
  if (error) console.warn('[deep-link]', error.message);
}

function linksOf(payload: unknown): string[] {
  if (Array.isArray(payload)) return payload.filter((x): x is string => typeof x === 'string');
  return typeof payload === 'string' ? [payload] : [];
}

// Desktop mode: the links the program started with, then every new one, one by one.
export async function derinBaglantilariDinle(): Promise<void> {
  let queue = Promise.resolve();
  const handle = (links: string[]) => {
    for (const link of links) queue = queue.then(() => derinBaglantiIsle(link)).catch((e: unknown) => console.warn('[deep-link]', e));
  };
  handle(linksOf(await bridgeCall<unknown>('deep_link.current')));
  await bridgeListen('deep-link', (payload) => handle(linksOf(payload)));
}
