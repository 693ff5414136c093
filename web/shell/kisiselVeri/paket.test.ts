import { describe, expect, it, vi } from 'vitest';
import { strFromU8, unzipSync } from 'fflate';
import { adTemizle, benzersizYol } from './dosyaAdi';
import { paketHazirla, ozetMetni, type BelgeKaydi, type PaketKaynagi, type PaketSonucu } from './paket';
import { sohbetSayfasi } from './sohbetSayfasi';
import { icsKacis, katla, takvimMetni } from './takvim';

describe('names inside the package', () => {
  it.each([
    ['Kira: Ahmet/Mehmet * "tahliye"?', 'Kira_ Ahmet_Mehmet _ _tahliye__'],
    ['  çok   boşluklu\tad  ', 'çok boşluklu_ad'],
    ['a|b<c>d\\e', 'a_b_c_d_e'],
    ['', 'Sohbet'],
    ['   ', 'Sohbet'],
    [null, 'Sohbet'],
    // 80 characters, counted as characters: "ş" is one.
    ['ş'.repeat(85), 'ş'.repeat(80)],
    [`${'a'.repeat(79)} b`, 'a'.repeat(79)],
  ])('%j', (girdi, beklenen) => {
    expect(adTemizle(girdi, 'Sohbet')).toBe(beklenen);
  });

  it('numbers clashes before the extension, per folder and without case', () => {
    const k = new Set<string>();
    expect(benzersizYol(k, 'belgeler/A', 'dilekçe.pdf')).toBe('belgeler/A/dilekçe.pdf');
    expect(benzersizYol(k, 'belgeler/A', 'dilekçe.pdf')).toBe('belgeler/A/dilekçe (2).pdf');
    expect(benzersizYol(k, 'belgeler/A', 'DİLEKÇE.pdf')).toBe('belgeler/A/DİLEKÇE (3).pdf');
    expect(benzersizYol(k, 'belgeler/B', 'dilekçe.pdf')).toBe('belgeler/B/dilekçe.pdf');
    expect(benzersizYol(k, 'belgeler/A', 'notlar')).toBe('belgeler/A/notlar');
    expect(benzersizYol(k, 'belgeler/A', 'notlar')).toBe('belgeler/A/notlar (2)');
  });
});

describe('calendar file', () => {
  const simdi = new Date('2026-12-15T07:40:05.123Z');

  it('writes timed, all-day and fallback events and skips bad dates', () => {
    const ics = takvimMetni(
      [
        { id: 'r1', label: 'Duruşma; Ankara 3. Asliye', due_date: '2027-01-12', due_time: '09:30:00', note: 'Tanık listesi,\nvekaletname', legal_ref: 'HMK m.140', done_at: null },
        { id: 'r2', label: '', rule_name: 'İstinaf süresi', due_date: '2027-01-20', due_time: null, done_at: '2027-01-19T10:00:00Z' },
        { id: 'r3', due_date: '2027-02-01', due_time: '9:30' },
        { id: 'r4', label: 'Tarihsiz', due_date: null },
      ],
      'mizanet.ai',
      simdi,
    );
    const satirlar = ics.split('\r\n');
    expect(satirlar[0]).toBe('BEGIN:VCALENDAR');
    expect(satirlar).toContain('PRODID:-//Mizanet AI//Veri Paketi//TR');
    expect(satirlar).toContain('TZOFFSETTO:+0300');
    expect(ics.endsWith('END:VCALENDAR\r\n')).toBe(true);
    expect(ics).not.toMatch(/[^\r]\n/);
    const olaylar = ics.split('BEGIN:VEVENT').slice(1);
    expect(olaylar).toHaveLength(3);
    expect(olaylar[0]).toContain('UID:r1@mizanet.ai\r\nDTSTAMP:20261215T074005Z\r\nDTSTART;TZID=Europe/Istanbul:20270112T093000\r\n');
    expect(olaylar[0]).toContain('SUMMARY:Duruşma\\; Ankara 3. Asliye\r\n');
    expect(olaylar[0]).toContain('DESCRIPTION:Tanık listesi\\,\\nvekaletname\\nDayanak: HMK m.140\r\n');
    expect(olaylar[1]).toContain('DTSTART;VALUE=DATE:20270120\r\n');
    expect(olaylar[1]).toContain('SUMMARY:İstinaf süresi\r\n');
    expect(olaylar[1]).toContain('DESCRIPTION:Tamamlandı\r\n');
    // "9:30" is not HH:MM: the day alone, and the generic name.
    expect(olaylar[2]).toContain('DTSTART;VALUE=DATE:20270201\r\nSUMMARY:Hatırlatıcı\r\nEND:VEVENT');
  });

  it('escapes text values', () => {
    expect(icsKacis('a\\b;c,d\r\ne\nf')).toBe('a\\\\b\\;c\\,d\\ne\\nf');
  });

  it('folds long lines at 75 octets without splitting a character', () => {
    const satir = `SUMMARY:${'ğ'.repeat(60)}`;
    const katli = katla(satir);
    const enc = new TextEncoder();
    const parcalar = katli.split('\r\n');
    expect(parcalar.length).toBeGreaterThan(1);
    for (const p of parcalar) expect(enc.encode(p).length).toBeLessThanOrEqual(75);
    expect(parcalar.slice(1).every((p) => p.startsWith(' '))).toBe(true);
    expect(parcalar.map((p, i) => (i ? p.slice(1) : p)).join('')).toBe(satir);
  });
});

describe('conversation page', () => {
  it('lists non-empty messages in index order, escaped, with the count', () => {
    const html = sohbetSayfasi({ title: 'Kira <tahliye>', created_at: '2026-12-01T09:00:00Z' }, [
      { idx: 2, kind: 'assistant', text: 'Cevap & <b>kaynak</b>', created_at: '2026-12-01T09:00:30Z' },
      { idx: 1, kind: 'user', text: 'Soru', created_at: '2026-12-01T09:00:10Z' },
      { idx: 3, kind: 'assistant', text: '   ', created_at: '2026-12-01T09:01:00Z' },
    ]);
    expect(html).toContain('<title>Kira &lt;tahliye&gt;</title>');
    expect(html).toContain('2 mesaj · Mizanet AI dışa aktarımı');
    expect(html).toContain('1 Aralık 2026 12:00');
    expect(html.indexOf('Soru')).toBeLessThan(html.indexOf('Cevap'));
    expect(html).toContain('Cevap &amp; &lt;b&gt;kaynak&lt;/b&gt;');
    expect(html).toMatch(/<h2>Siz <time>1 Aralık 2026 12:00<\/time><\/h2><div class="metin">Soru/);
    expect(html).toMatch(/<h2>Mizanet AI <time>/);
  });

  it('says so when there are no messages', () => {
    const html = sohbetSayfasi({ title: null }, []);
    expect(html).toContain('<h1>Sohbet</h1>');
    expect(html).toContain('0 mesaj');
    expect(html).toContain('Bu sohbette mesaj yok.');
  });
});

// A backend stand-in: rows per table, one table without the export procedure, documents by URL.
function kaynak(opts: { belgeler?: BelgeKaydi[] | Error; icerik?: Record<string, Uint8Array | Error> } = {}): PaketKaynagi & { dogrudanOkunan: string[] } {
  const dogrudanOkunan: string[] = [];
  const tablolar: Record<string, unknown[]> = {
    chats: [
      { id: 'c2', title: 'İkinci: kira?', created_at: '2026-12-02T09:00:00Z', deleted_at: null },
      { id: 'c1', title: 'Birinci', created_at: '2026-12-01T09:00:00Z', deleted_at: null },
      { id: 'c3', title: 'Silinen', created_at: '2026-12-03T09:00:00Z', deleted_at: '2026-12-04T00:00:00Z' },
    ],
    chat_messages: [{ chat_id: 'c1', idx: 0, kind: 'user', text: 'Merhaba', created_at: '2026-12-01T09:00:01Z' }],
    reminders: [{ id: 'r1', label: 'Duruşma', due_date: '2027-01-12', due_time: '10:00' }],
  };
  return {
    dogrudanOkunan,
    alanAdi: 'mizanet.ai',
    hesap: async () => ({ id: 'u1', email: 'avukat@ornek.com.tr', olusturma: '2026-01-01T00:00:00Z', meta: { full_name: 'Ayşe Yılmaz' } }),
    kvkk: async (t) => {
      if (t === 'playbooks') return { data: null, error: { message: 'Could not find the function public.kvkk_disa_aktar(p_tablo) in the schema cache' } };
      if (t === 'pii_map') return { data: null, error: { message: 'permission denied for table pii_map' } };
      return { data: tablolar[t] ?? [], error: null };
    },
    dogrudan: async (t) => {
      dogrudanOkunan.push(t);
      return { data: [{ id: 'p1', ad: 'Kira playbook' }], error: null };
    },
    belgeler: async () => {
      if (opts.belgeler instanceof Error) throw opts.belgeler;
      return opts.belgeler ?? [];
    },
    indir: async (url) => {
      const v = opts.icerik?.[url];
      if (!v) throw new Error('404');
      if (v instanceof Error) throw v;
      return v;
    },
  };
}

const bayt = (n: number, dolgu = 1) => new Uint8Array(n).fill(dolgu);
const ac = (s: PaketSonucu) => unzipSync(new Uint8Array(Buffer.concat(s.parcalar)));
const simdi = new Date('2026-12-15T07:40:00Z');

describe('package assembly', () => {
  it('holds every table in order, the live chats as pages and the calendar', async () => {
    const ilerleme: string[] = [];
    const s = await paketHazirla(kaynak(), (m) => ilerleme.push(m), { simdi });
    const zip = ac(s);
    expect(s.dosyaAdi).toBe('mizanet-ai-verilerim-2026-12-15.zip');
    expect(Object.keys(zip).sort()).toEqual(['OKUBENI.txt', 'sohbetler/001 Birinci.html', 'sohbetler/002 İkinci_ kira_.html', 'takvim.ics', 'veriler.json']);

    const veriler = JSON.parse(strFromU8(zip['veriler.json']!)) as Record<string, unknown>;
    expect(strFromU8(zip['veriler.json']!)).toContain('\n  "hesap": {\n    "id": "u1"');
    expect(Object.keys(veriler).slice(0, 5)).toEqual(['_aciklama', '_tarih', 'hesap', 'case_files', 'case_documents']);
    expect(Object.keys(veriler).at(-1)).toBe('dilekce_stilleri');
    expect(veriler._tarih).toBe('2026-12-15T07:40:00.000Z');
    expect(veriler.hesap).toEqual({ id: 'u1', email: 'avukat@ornek.com.tr', olusturma: '2026-01-01T00:00:00Z', meta: { full_name: 'Ayşe Yılmaz' } });
    expect(veriler.chats).toMatchObject({ aciklama: 'Sohbetler', kayit_sayisi: 3 });
    // Missing procedure: read straight; any other error: kept as the table's entry.
    expect(veriler.playbooks).toMatchObject({ aciklama: 'Playbook’lar', kayitlar: [{ id: 'p1', ad: 'Kira playbook' }] });
    expect(veriler.pii_map).toEqual({ aciklama: 'Kişisel veri koruma kayıtları', hata: 'permission denied for table pii_map' });

    expect(strFromU8(zip['sohbetler/001 Birinci.html']!)).toContain('Merhaba');
    expect(strFromU8(zip['takvim.ics']!)).toContain('DTSTART;TZID=Europe/Istanbul:20270112T100000');
    expect(ilerleme).toEqual(['Kayıtlar toplanıyor…', 'Belgelerin listesi alınıyor…', 'Paket hazırlanıyor…']);
    expect(ozetMetni(s)).toBe('2 sohbet, 0 belge ve 1 hatırlatıcı indirildi.');
  });

  it('reads a table straight only when the procedure is missing', async () => {
    const k = kaynak();
    await paketHazirla(k, () => undefined, { simdi });
    expect(k.dogrudanOkunan).toEqual(['playbooks']);
  });

  it('files documents by case file, numbers clashes and counts failures', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const ilerleme: string[] = [];
    const s = await paketHazirla(
      kaynak({
        belgeler: [
          { url: 'u1', dosya: 'Yılmaz / Kira', ad: 'dilekçe.pdf' },
          { url: 'u2', dosya: 'Yılmaz / Kira', ad: 'dilekçe.pdf' },
          { url: 'u3', dosya: null, ad: '' },
          { url: 'yok', dosya: 'Demir', ad: 'tutanak.pdf' },
        ],
        icerik: { u1: bayt(10, 1), u2: bayt(10, 2), u3: bayt(5) },
      }),
      (m) => ilerleme.push(m),
      { simdi },
    );
    const zip = ac(s);
    expect(zip['belgeler/Yılmaz _ Kira/dilekçe.pdf']![0]).toBe(1);
    expect(zip['belgeler/Yılmaz _ Kira/dilekçe (2).pdf']![0]).toBe(2);
    expect(zip['belgeler/Dosyasız belgeler/belge-3']).toHaveLength(5);
    expect(s).toMatchObject({ belge: 3, atlanan: 1 });
    expect(ilerleme).toContain('Belgeler indiriliyor (4/4)…');
    const okubeni = strFromU8(zip['OKUBENI.txt']!);
    expect(okubeni).toContain('belgeler/ (3 belge)');
    expect(okubeni).toContain('Pakete alınamayan belgeler: 1');
    expect(okubeni).toContain('  belgeler/Demir/tutanak.pdf');
  });

  it('stops adding documents at the size limit and says so', async () => {
    const indirilen: string[] = [];
    const k = kaynak({
      belgeler: [
        { url: 'a', dosya: 'D', ad: 'a.pdf' },
        { url: 'b', dosya: 'D', ad: 'b.pdf' },
        { url: 'c', dosya: 'D', ad: 'c.pdf' },
        { url: 'd', dosya: 'D', ad: 'd.pdf' },
      ],
      icerik: { a: bayt(60), b: bayt(40), c: bayt(1), d: bayt(1) },
    });
    const indir = k.indir;
    k.indir = (url) => {
      indirilen.push(url);
      return indir(url);
    };
    const s = await paketHazirla(k, () => undefined, { simdi, sinirBayt: 100 });
    const zip = ac(s);
    expect(Object.keys(zip).filter((p) => p.startsWith('belgeler/'))).toEqual(['belgeler/D/a.pdf', 'belgeler/D/b.pdf']);
    // Exactly at the limit is allowed; the next one crosses it and nothing more is fetched.
    expect(indirilen).toEqual(['a', 'b', 'c']);
    expect(s).toMatchObject({ belge: 2, atlanan: 2 });
    const okubeni = strFromU8(zip['OKUBENI.txt']!);
    expect(okubeni).toContain('Paket 0 MB sınırına ulaştığı için şu 2 belge eklenmedi');
    expect(okubeni).toContain('  belgeler/D/c.pdf\r\n  belgeler/D/d.pdf');
  });

  it('still packs the rows when the document list fails, and refuses without a user', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const s = await paketHazirla(kaynak({ belgeler: new Error('Sunucuya ulaşılamadı.') }), () => undefined, { simdi });
    expect(strFromU8(ac(s)['OKUBENI.txt']!)).toContain('Belge listesi alınamadı (Sunucuya ulaşılamadı.)');
    const k = kaynak();
    k.hesap = async () => null;
    await expect(paketHazirla(k, () => undefined, { simdi })).rejects.toThrow('Oturum bulunamadı.');
  });
});
