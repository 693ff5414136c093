// The connector screen's backend reads and writes.
import { arkaUc } from '../arkauc';
import { anahtarOneki, anahtarOzeti, type AnahtarSatiri } from './anahtar';
import type { BagliIstemci } from './asistanlar';

export const ONAY = { p_kind: 'mcp_dis_asistan', p_version: '2026-09-25', p_granted: true } as const;

const ANAHTAR_ALANLARI =
  'id,label,key_prefix,created_at,last_used_at,revoked_at,used_day,used_today,last_client,last_client_version,last_connected_at';

export async function anahtarlariOku(): Promise<AnahtarSatiri[]> {
  const { data, error } = await arkaUc().from('mcp_keys').select(ANAHTAR_ALANLARI).order('created_at', { ascending: false });
  if (error) throw error;
  return (data ?? []) as AnahtarSatiri[];
}

export async function istemcileriOku(): Promise<BagliIstemci[]> {
  const { data, error } = await arkaUc()
    .from('mcp_clients')
    .select('key_id,client_name,client_version,first_seen_at,last_seen_at')
    .order('last_seen_at', { ascending: false });
  if (error) throw error;
  return (data ?? []) as BagliIstemci[];
}

export async function onayZamaniOku(): Promise<string | null> {
  const { data, error } = await arkaUc()
    .from('user_consents')
    .select('granted_at')
    .eq('kind', ONAY.p_kind)
    .eq('version', ONAY.p_version)
    .eq('granted', true)
    .limit(1)
    .maybeSingle();
  if (error) throw error;
  return (data as { granted_at: string } | null)?.granted_at ?? null;
}

export async function onayla(): Promise<void> {
  const { error } = await arkaUc().rpc('set_consent', ONAY);
  if (error) throw error;
}

export async function anahtarKaydet(anahtar: string): Promise<AnahtarSatiri> {
  const client = arkaUc();
  const { data: oturum } = await client.auth.getUser();
  if (!oturum.user) throw new Error('Giriş gerekli.');
  const { data, error } = await client
    .from('mcp_keys')
    .insert({ user_id: oturum.user.id, key_hash: await anahtarOzeti(anahtar), key_prefix: anahtarOneki(anahtar), label: null })
    .select(ANAHTAR_ALANLARI)
    .single();
  if (error) throw error;
  return data as AnahtarSatiri;
}

export async function anahtarSil(id: string): Promise<void> {
  const { error } = await arkaUc().from('mcp_keys').delete().eq('id', id);
  if (error) throw error;
}
