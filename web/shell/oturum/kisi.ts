// The user's name, initials and avatar colour.

const tr = 'tr';
const buyukBas = (w: string) => w.charAt(0).toLocaleUpperCase(tr) + w.slice(1).toLocaleLowerCase(tr);

export interface KisiMeta {
  full_name?: unknown;
  name?: unknown;
  avatar_mode?: unknown;
  avatar_custom_url?: unknown;
  avatar_url?: unknown;
  picture?: unknown;
}

const str = (v: unknown) => (typeof v === 'string' && v.trim() !== '' ? v.trim() : null);

export function ilkAd(meta: KisiMeta | undefined, email: string | null | undefined): string | null {
  const full = str(meta?.full_name) ?? str(meta?.name);
  const first = full?.split(/\s+/)[0];
  if (first) return buyukBas(first);
  const local = email ? email.split('@')[0] ?? '' : '';
  const word = local.replace(/[0-9._-]+/g, ' ').trim().split(/\s+/)[0];
  if (word) return buyukBas(word);
  return local || null;
}

export function basHarfler(name: string | null | undefined, email: string | null | undefined): string {
  const words = (name ?? '').trim().split(/\s+/).filter(Boolean);
  if (words.length > 0) {
    const first = words[0]!.charAt(0);
    const last = words.length > 1 ? words[words.length - 1]!.charAt(0) : '';
    return (first + last).toLocaleUpperCase(tr);
  }
  if (email) return email.charAt(0).toLocaleUpperCase(tr);
  return '?';
}

export function avatarRengi(key: string | null | undefined): { background: string; color: string } {
  let h = 0;
  for (const ch of key || 'x') h = (Math.imul(h, 31) + ch.charCodeAt(0)) >>> 0;
  const hue = (h % 10) * 36;
  return { background: `hsl(${hue} 60% 88%)`, color: `hsl(${hue} 45% 30%)` };
}

export function avatarAdresi(meta: KisiMeta | undefined): string | null {
  if (meta?.avatar_mode === 'none') return null;
  if (meta?.avatar_mode === 'custom') return str(meta.avatar_custom_url);
  return str(meta?.avatar_url) ?? str(meta?.picture);
}
