// Account standing from `hesap_durumum`: null (normal), suspended or closed.
import { arkaUc } from '../arkauc';

export type HesapDurumu =
  | null
  | { durum: 'askida'; neden: string | null; askida_at?: string }
  | { durum: 'kapatilacak'; kalici_at: string | null; yasakli?: boolean };

let last: HesapDurumu = null;
const listeners = new Set<(d: HesapDurumu) => void>();

export function hesapDurumuOku(): HesapDurumu {
  return last;
}

export function hesapDurumunuDinle(listener: (d: HesapDurumu) => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

function set(next: HesapDurumu): void {
  if (JSON.stringify(next) === JSON.stringify(last)) return;
  last = next;
  for (const l of listeners) l(last);
}

function normalise(data: unknown): HesapDurumu {
  if (!data || typeof data !== 'object') return null;
  const d = data as Record<string, unknown>;
  if (d.durum === 'askida') return { durum: 'askida', neden: typeof d.neden === 'string' ? d.neden : null, askida_at: d.askida_at as string | undefined };
  if (d.durum === 'kapatilacak')
    return { durum: 'kapatilacak', kalici_at: typeof d.kalici_at === 'string' ? d.kalici_at : null, yasakli: d.yasakli === true };
  return null;
}

// On error the last value stays.
export async function hesapDurumunuYenile(): Promise<HesapDurumu> {
  const { data, error } = await arkaUc().rpc('hesap_durumum');
  if (error) {
    console.warn('[hesap] durum okunamadı', error.message);
    return last;
  }
  set(normalise(data));
  return last;
}

export const hesapKullanilamaz = (d: HesapDurumu) => d !== null;
