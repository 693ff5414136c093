// The package's reads against the real backend, and handing the finished file to the user.
import { arkaUc, fonksiyonCagir } from '../arkauc';
import { ayarlar } from '../ayarlar';
import { ozetMetni, paketHazirla, type BelgeKaydi, type PaketKaynagi } from './paket';

function alanAdi(): string {
  try {
    return new URL(ayarlar.siteUrl).hostname;
  } catch {
    return 'mizanet.ai';
  }
}

export const backendKaynagi: PaketKaynagi = {
  alanAdi: alanAdi(),
  async hesap() {
    const { data } = await arkaUc().auth.getUser();
    const u = data.user;
    if (!u || u.is_anonymous) return null;
    return { id: u.id, email: u.email ?? null, olusturma: u.created_at ?? null, meta: u.user_metadata ?? {} };
  },
  kvkk: async (tablo) => await arkaUc().rpc('kvkk_disa_aktar', { p_tablo: tablo }),
  dogrudan: async (tablo) => await arkaUc().from(tablo).select('*').limit(5000),
  async belgeler() {
    const r = await fonksiyonCagir<{ belgeler?: BelgeKaydi[] } | null>('adlix-veri-paketi', {});
    return (r?.belgeler ?? []).filter((b) => b && typeof b.url === 'string');
  },
  async indir(url) {
    const adres = new URL(url, ayarlar.backendUrl);
    // The session goes only to our own backend; signed addresses elsewhere carry their own right.
    const headers: Record<string, string> = {};
    if (adres.origin === new URL(ayarlar.backendUrl).origin) {
      const { data } = await arkaUc().auth.getSession();
      headers.apikey = ayarlar.backendKey;
      if (data.session) headers.Authorization = `Bearer ${data.session.access_token}`;
    }
    const res = await fetch(adres, { headers });
    if (!res.ok) throw new Error(`İndirilemedi (kod ${res.status})`);
    return new Uint8Array(await res.arrayBuffer());
  },
};

function kaydet(ad: string, parcalar: Uint8Array[]): void {
  const url = URL.createObjectURL(new Blob(parcalar as BlobPart[], { type: 'application/zip' }));
  const a = document.createElement('a');
  a.href = url;
  a.download = ad;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

// Builds and downloads the package; answers the sentence that reports what it held.
export async function verilerimiIndir(ilerleme: (metin: string) => void): Promise<string> {
  const sonuc = await paketHazirla(backendKaynagi, ilerleme);
  kaydet(sonuc.dosyaAdi, sonuc.parcalar);
  return ozetMetni(sonuc);
}
