// Shell events: window-level named events any feature may dispatch.

export interface KabukOlaylari {
  'mizanet:open-settings': { section?: string };
  'mizanet:dosya-ac': { id: string };
  'mizanet:dilekce-baslat': { talimat: string; caseFileId?: string };
  'mizanet:sohbet-baslat': { talimat: string; caseFileId?: string };
  'mizanet:kapak-ac': undefined;
  'mizanet:uyap-ac': undefined;
}

export function olayGonder<K extends keyof KabukOlaylari>(name: K, detail?: KabukOlaylari[K]): void {
  window.dispatchEvent(new CustomEvent(name, { detail }));
}

export function olayDinle<K extends keyof KabukOlaylari>(name: K, handler: (detail: KabukOlaylari[K]) => void): () => void {
  const listener = (e: Event) => handler((e as CustomEvent<KabukOlaylari[K]>).detail);
  window.addEventListener(name, listener);
  return () => window.removeEventListener(name, listener);
}

// The service worker's "git" message: the fragment says where to go.
export function swHedefi(data: unknown): 'uyap' | 'calendar' | null {
  if (!data || typeof data !== 'object') return null;
  const m = data as { source?: unknown; type?: unknown; url?: unknown };
  if (m.source !== 'mizanet-sw' || m.type !== 'git' || typeof m.url !== 'string') return null;
  let hash = '';
  try {
    hash = new URL(m.url, 'http://x').hash;
  } catch {
    return null;
  }
  if (hash === '#uyap') return 'uyap';
  if (hash === '#takvim') return 'calendar';
  return null;
}

const BOLUMLER = ['hesap', 'buro', 'mcp', 'alarm', 'asistan', 'veri', 'geribildirim', 'iletisim'] as const;
export type AyarBolumu = (typeof BOLUMLER)[number];

// `verilerim` is an alias of `veri`; unknown names open nothing.
export function ayarBolumu(name: string | null | undefined): AyarBolumu | null {
  if (!name) return null;
  const key = name === 'verilerim' ? 'veri' : name;
  return (BOLUMLER as readonly string[]).includes(key) ? (key as AyarBolumu) : null;
}
