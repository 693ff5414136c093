// The personal-data package, assembled on the device: the account's rows, its conversations
// as pages, its reminders as a calendar, its stored documents and a read-me, in one ZIP.
import { strToU8 } from 'fflate';
import { adTemizle, benzersizYol } from './dosyaAdi';
import { okubeniMetni } from './okubeni';
import { sohbetSayfasi, type MesajSatiri, type SohbetSatiri } from './sohbetSayfasi';
import { takvimMetni } from './takvim';
import { TABLOLAR, prosedurYok, verilerJson, verilerNesnesi, type Hesap, type TabloSonucu } from './veriler';
import { istanbulGunu } from './zaman';
import { zipYaz } from './zip';

export interface BelgeKaydi {
  url: string;
  dosya?: string | null;
  ad?: string | null;
}

type Okuma = Promise<{ data: unknown; error: { message: string } | null }>;

// Everything the package reads, so the assembly runs the same against fakes.
export interface PaketKaynagi {
  hesap(): Promise<Hesap | null>;
  kvkk(tablo: string): Okuma;
  // Straight from the table, at most 5000 rows.
  dogrudan(tablo: string): Okuma;
  belgeler(): Promise<BelgeKaydi[]>;
  indir(url: string): Promise<Uint8Array>;
  alanAdi: string;
}

export interface PaketSonucu {
  dosyaAdi: string;
  // The archive in the order its pieces were written.
  parcalar: Uint8Array[];
  sohbet: number;
  belge: number;
  atlanan: number;
  hatirlatici: number;
}

export const SINIR_BAYT = 400 * 1024 * 1024;

const satirlar = (data: unknown) => (Array.isArray(data) ? (data as Record<string, unknown>[]) : []);

async function tabloOku(k: PaketKaynagi, tablo: string): Promise<TabloSonucu> {
  const ilk = await k.kvkk(tablo);
  if (!ilk.error) return { kayitlar: satirlar(ilk.data) };
  if (!prosedurYok(ilk.error.message)) return { hata: ilk.error.message };
  const ikinci = await k.dogrudan(tablo);
  return ikinci.error ? { hata: ikinci.error.message } : { kayitlar: satirlar(ikinci.data) };
}

const hataMetni = (e: unknown) => (e instanceof Error ? e.message : String(e));

export async function paketHazirla(
  k: PaketKaynagi,
  ilerleme: (metin: string) => void,
  { simdi = new Date(), sinirBayt = SINIR_BAYT }: { simdi?: Date; sinirBayt?: number } = {},
): Promise<PaketSonucu> {
  ilerleme('Kayıtlar toplanıyor…');
  const hesap = await k.hesap();
  if (!hesap) throw new Error('Oturum bulunamadı.');
  const sonuclar = new Map<string, TabloSonucu>();
  for (const [tablo] of TABLOLAR) sonuclar.set(tablo, await tabloOku(k, tablo));

  const dosyalar: [string, Uint8Array][] = [];
  const ekle = (yol: string, veri: Uint8Array) => {
    dosyalar.push([yol, veri]);
  };
  ekle('veriler.json', strToU8(verilerJson(verilerNesnesi(hesap, sonuclar, simdi))));

  const oku = (tablo: string) => {
    const s = sonuclar.get(tablo);
    return s && 'kayitlar' in s ? s.kayitlar : [];
  };
  const sohbetler = (oku('chats') as SohbetSatiri[])
    .filter((c) => !c.deleted_at)
    .sort((a, b) => String(a.created_at ?? '').localeCompare(String(b.created_at ?? '')));
  const mesajlar = new Map<unknown, MesajSatiri[]>();
  for (const m of oku('chat_messages') as MesajSatiri[]) mesajlar.set(m.chat_id, [...(mesajlar.get(m.chat_id) ?? []), m]);
  sohbetler.forEach((c, i) => {
    const ad = `${String(i + 1).padStart(3, '0')} ${adTemizle(typeof c.title === 'string' ? c.title : '', 'Sohbet')}`;
    ekle(`sohbetler/${ad}.html`, strToU8(sohbetSayfasi(c, mesajlar.get(c.id) ?? [])));
  });

  const hatirlaticilar = oku('reminders');
  if (hatirlaticilar.length) ekle('takvim.ics', strToU8(takvimMetni(hatirlaticilar, k.alanAdi, simdi)));

  ilerleme('Belgelerin listesi alınıyor…');
  let liste: BelgeKaydi[] = [];
  let belgeListesiHatasi: string | null = null;
  try {
    liste = await k.belgeler();
  } catch (e) {
    belgeListesiHatasi = hataMetni(e);
    console.warn('[veri-paketi] belge listesi alınamadı', e);
  }
  const kullanilan = new Set<string>();
  const sinirdaKalan: string[] = [];
  const inmeyen: string[] = [];
  let toplam = 0;
  let belge = 0;
  for (let i = 0; i < liste.length; i++) {
    const b = liste[i]!;
    const klasor = `belgeler/${adTemizle(b.dosya, 'Dosyasız belgeler')}`;
    const ad = adTemizle(b.ad, `belge-${i + 1}`);
    if (sinirdaKalan.length) {
      sinirdaKalan.push(`${klasor}/${ad}`);
      continue;
    }
    ilerleme(`Belgeler indiriliyor (${i + 1}/${liste.length})…`);
    let veri: Uint8Array;
    try {
      veri = await k.indir(b.url);
    } catch (e) {
      console.warn('[veri-paketi] belge indirilemedi', ad, e);
      inmeyen.push(`${klasor}/${ad}`);
      continue;
    }
    // Past the limit, this one and every later one stay out.
    if (toplam + veri.byteLength > sinirBayt) {
      sinirdaKalan.push(`${klasor}/${ad}`);
      continue;
    }
    toplam += veri.byteLength;
    ekle(benzersizYol(kullanilan, klasor, ad), veri);
    belge++;
  }

  const sayilar = { sohbet: sohbetler.length, belge, hatirlatici: hatirlaticilar.length };
  ekle(
    'OKUBENI.txt',
    strToU8(okubeniMetni({ ...sayilar, sinirdaKalan, inmeyen, belgeListesiHatasi }, simdi, Math.round(sinirBayt / (1024 * 1024)))),
  );

  ilerleme('Paket hazırlanıyor…');
  const parcalar = await zipYaz(dosyalar, simdi);
  return { ...sayilar, atlanan: sinirdaKalan.length + inmeyen.length, parcalar, dosyaAdi: `mizanet-ai-verilerim-${istanbulGunu(simdi)}.zip` };
}

export const ozetMetni = (s: PaketSonucu) => `${s.sohbet} sohbet, ${s.belge} belge ve ${s.hatirlatici} hatırlatıcı indirildi.`;
