// Personal access keys: made here, shown once; only the SHA-256 digest leaves the page.

const hex = (bytes: Uint8Array) => Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');

export function anahtarUret(rastgele: (n: number) => Uint8Array = (n) => crypto.getRandomValues(new Uint8Array(n))): string {
  return `mzai_${hex(rastgele(20))}`;
}

export async function anahtarOzeti(anahtar: string): Promise<string> {
  return hex(new Uint8Array(await crypto.subtle.digest('SHA-256', new TextEncoder().encode(anahtar))));
}

export const anahtarOneki = (anahtar: string) => `${anahtar.slice(0, 12)}…`;

export interface AnahtarSatiri {
  id: string;
  label: string | null;
  key_prefix: string;
  created_at: string;
  last_used_at: string | null;
  revoked_at: string | null;
  used_day: string | null;
  used_today: number;
  last_client: string | null;
  last_client_version: string | null;
  last_connected_at: string | null;
}

export const anahtarAdi = (satir: AnahtarSatiri) => (satir.key_prefix === 'oauth' ? 'asistan girişi' : satir.key_prefix);

// `tarih` writes a date; today is the UTC calendar day the backend counts uses in.
export function anahtarKullanimi(satir: AnahtarSatiri, tarih: (iso: string) => string, simdi: Date): string {
  let metin = `${tarih(satir.created_at)} tarihinde üretildi`;
  metin += satir.last_used_at ? ` · son kullanım ${tarih(satir.last_used_at)}` : ' · hiç kullanılmadı';
  if (satir.used_day === simdi.toISOString().slice(0, 10)) metin += ` · bugün ${satir.used_today} kullanım`;
  return metin;
}
