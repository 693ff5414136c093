// The office's backend calls: procedures through the client, invitations through
// `adlix-buro-davet`. Every failure arrives as one sentence the user can read.
import { ArkaUcHatasi, arkaUc, fonksiyonCagir, sunucuSorunu } from '../arkauc';
import { ayarlar } from '../ayarlar';
import { buroMesaji, davetHatasi, type DavetHatasi } from './metinler';

export interface BuroUyesi {
  user_id: string;
  email: string | null;
  name: string | null;
  role: string;
  is_me: boolean;
  joined_at: string;
}

export interface KatilmaIstegi {
  id: string;
  user_id: string;
  email: string | null;
  name: string | null;
  created_at: string;
}

export interface BuroOzeti {
  org: { id: string; name: string; seat_count: number; is_owner: boolean; my_role: string };
  members: BuroUyesi[];
  join_token: string | null;
  join_requests: KatilmaIstegi[];
  shared_files: number;
}

// A refusal carrying the sentence to show and the code word it was recognised by.
export class BuroIslemHatasi extends Error {
  readonly kod: string | null;
  constructor(h: DavetHatasi) {
    super(h.mesaj);
    this.kod = h.kod;
  }
}

async function cagir<T>(ad: string, args?: Record<string, unknown>): Promise<T> {
  const { data, error } = await arkaUc().rpc(ad, args);
  if (error) throw new Error(buroMesaji(error.message, ayarlar.supportEmail));
  return data as T;
}

export const buroOzeti = () => cagir<BuroOzeti | null>('org_overview');
export const buroKurabilir = () => cagir<boolean>('my_can_create_org');
export const buroKur = (ad: string) => cagir<{ org_id: string }>('org_create', { p_name: ad });
export const koltukAyarla = (sayi: number) => cagir<void>('org_update', { p_name: null, p_seat_count: sayi });
export const buroSil = () => cagir<void>('org_delete');
export const burodanAyril = () => cagir<void>('org_leave');
export const rolDegistir = (kullanici: string, rol: string) => cagir<void>('org_set_role', { p_user: kullanici, p_role: rol });
export const uyeCikar = (kullanici: string) => cagir<void>('org_remove_member', { p_user: kullanici });
export const sahiplikDevret = (kullanici: string) => cagir<void>('org_transfer_ownership', { p_user: kullanici });
export const linkYenile = () => cagir<{ token: string }>('org_join_link_rotate');
export const katilmaIstegim = () => cagir<{ org_name: string; created_at: string } | null>('org_my_join_request');

// Signed out too: the office behind an invitation, or null when the link is dead.
export async function davetEdenBuro(token: string): Promise<string | null> {
  const { data, error } = await arkaUc().rpc('org_join_peek', { p_token: token });
  if (error) throw error;
  const r = data as { ok?: boolean; org_name?: string | null } | null;
  return r?.ok && r.org_name ? r.org_name : null;
}

// The settings tab's counter: 0 on any error.
export async function bekleyenIstekSayisi(): Promise<number> {
  const { data, error } = await arkaUc().rpc('org_join_pending_count');
  if (error) {
    console.warn('[buro] bekleyen istekler okunamadı', error.message);
    return 0;
  }
  return typeof data === 'number' ? data : 0;
}

async function davet<T>(govde: Record<string, unknown>): Promise<T> {
  try {
    return await fonksiyonCagir<T>('adlix-buro-davet', govde);
  } catch (err) {
    if (!(err instanceof ArkaUcHatasi)) throw new BuroIslemHatasi(davetHatasi(0, null, ayarlar.supportEmail));
    // A network failure has no status; an answer without text reads as the generic sentence.
    const status = err.code === 'ag' ? 0 : err.status;
    const metin = err.message === sunucuSorunu(err.status) ? null : err.message;
    throw new BuroIslemHatasi(davetHatasi(status, metin, ayarlar.supportEmail));
  }
}

export interface KatilmaSonucu {
  status: 'beklemede' | 'zaten_uye';
  orgName: string;
}

export async function katil(token: string): Promise<KatilmaSonucu> {
  const r = await davet<{ status?: string; orgName?: string } | null>({ action: 'katil', token });
  return { status: r?.status === 'zaten_uye' ? 'zaten_uye' : 'beklemede', orgName: r?.orgName || 'Büro' };
}

export const istegiYanitla = (id: string, kabul: boolean, rol = 'uye') => davet<unknown>({ action: 'yanit', id, accept: kabul, role: rol });

export async function linkiGonder(email: string): Promise<{ email: string; mailed: boolean }> {
  const r = await davet<{ email?: string; mailed?: boolean } | null>({ action: 'link', email });
  return { email: r?.email ?? email, mailed: r?.mailed === true };
}
