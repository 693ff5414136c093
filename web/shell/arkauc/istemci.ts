// The one backend client of the page, shared by every feature.
import { createClient, type SupabaseClient } from '@supabase/supabase-js';
import { ayarlar } from '../ayarlar';

type Isleyici = () => void;
let bannedHandler: Isleyici | null = null;

// The session module registers the forced sign-out here; any answer carrying the code `banned` runs it.
export function yasakliIsleyicisiniKur(handler: Isleyici | null): void {
  bannedHandler = handler;
}

export function yasakliBildir(): void {
  bannedHandler?.();
}

// The office-role notice reads the answer body (code `role` with its kind).
let roleHandler: ((body: string) => void) | null = null;
export function rolIsleyicisiniKur(handler: ((body: string) => void) | null): void {
  roleHandler = handler;
}

export function rolBildir(body: string): void {
  roleHandler?.(body);
}

async function watchingFetch(input: RequestInfo | URL, init?: RequestInit): Promise<Response> {
  const res = await fetch(input, init);
  if (!res.ok && res.status >= 400 && (bannedHandler || roleHandler)) {
    res
      .clone()
      .text()
      .then((body) => {
        if (/"code"\s*:\s*"banned"/.test(body)) yasakliBildir();
        else if (/"code"\s*:\s*"role"/.test(body)) rolBildir(body);
      })
      .catch(() => undefined);
  }
  return res;
}

// The project ref is the first label of the backend's host name; the auth session is kept
// under `sb-<ref>-auth-token`.
export function projeRef(url: string = ayarlar.backendUrl): string {
  try {
    return new URL(url).hostname.split('.')[0] ?? '';
  } catch {
    return '';
  }
}

export const oturumAnahtari = `sb-${projeRef()}-auth-token`;

let client: SupabaseClient | null = null;

export function arkaUc(): SupabaseClient {
  if (!client) {
    client = createClient(ayarlar.backendUrl, ayarlar.backendKey || 'anahtar-tanimsiz', {
      auth: {
        storageKey: oturumAnahtari,
        persistSession: true,
        autoRefreshToken: true,
        detectSessionInUrl: false,
        flowType: 'pkce',
      },
      global: { headers: { 'X-Client-Info': ayarlar.clientInfo }, fetch: watchingFetch },
    });
  }
  return client;
}

export function kayitliOturumVar(): boolean {
  try {
    return localStorage.getItem(oturumAnahtari) !== null || localStorage.getItem(`${oturumAnahtari}.0`) !== null;
  } catch {
    return false;
  }
}
