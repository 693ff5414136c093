// veriler.json: the account and every exported table's rows, in a fixed order.

export const TABLOLAR: readonly (readonly [string, string])[] = [
  ['case_files', 'Müvekkil dosyaları'],
  ['case_documents', 'Dosya belgeleri (metin dahil)'],
  ['case_ai_log', 'Yapay zeka kullanım kaydı'],
  ['chats', 'Sohbetler'],
  ['chat_messages', 'Sohbet mesajları'],
  ['saved_decisions', 'Kayıtlı kararlar'],
  ['saved_statutes', 'Kayıtlı mevzuat'],
  ['saved_searches', 'Kayıtlı aramalar'],
  ['saved_analyses', 'Sözleşme analizleri'],
  ['saved_site_reports', 'Kayıtlı site raporları'],
  ['sohbet_ekleri', 'Sohbete yüklenen belgeler (metin)'],
  ['reminders', 'Hatırlatıcılar'],
  ['playbooks', 'Playbook’lar'],
  ['user_consents', 'Onay kayıtları'],
  ['pii_map', 'Kişisel veri koruma kayıtları'],
  ['uyap_kayitlari', 'UYAP aynası (duruşma, evrak, bildirim, icra)'],
  ['dilekce_stilleri', 'Dilekçe üslubu'],
];

export interface Hesap {
  id: string;
  email: string | null;
  olusturma: string | null;
  meta: Record<string, unknown>;
}

export type TabloSonucu = { kayitlar: Record<string, unknown>[] } | { hata: string };

export const ACIKLAMA =
  'Bu dosya yalnızca bu hesabın kayıtlarını içerir. Kayıtlar müvekkil bilgileri gibi kişisel veriler barındırabilir; dosyayı güvenli bir yerde saklayın.';

export function verilerNesnesi(hesap: Hesap, sonuclar: ReadonlyMap<string, TabloSonucu>, tarih: Date): Record<string, unknown> {
  const nesne: Record<string, unknown> = {
    _aciklama: ACIKLAMA,
    _tarih: tarih.toISOString(),
    hesap: { id: hesap.id, email: hesap.email, olusturma: hesap.olusturma, meta: hesap.meta },
  };
  for (const [tablo, ad] of TABLOLAR) {
    const s = sonuclar.get(tablo) ?? { hata: 'Okunmadı.' };
    nesne[tablo] = 'hata' in s ? { aciklama: ad, hata: s.hata } : { aciklama: ad, kayit_sayisi: s.kayitlar.length, kayitlar: s.kayitlar };
  }
  return nesne;
}

export const verilerJson = (nesne: Record<string, unknown>) => JSON.stringify(nesne, null, 2);

// The export procedure is absent when its error names it or the schema cache.
export const prosedurYok = (mesaj: string) => mesaj.includes('kvkk_disa_aktar') || /schema cache/i.test(mesaj);
