// The special-day banner: fixed days of the year and the religious holidays.

export type Tema = 'milli' | 'anma' | 'meslek' | 'dini' | 'senlik';
export type Simge = 'bayrak' | 'kurdele' | 'terazi' | 'hilal' | 'yildiz' | 'cicek' | 'gunes';

interface Giris {
  id: string;
  tur: 'kutlama' | 'anma';
  tema: Tema;
  simge: Simge;
  metin: string;
}

export interface Bant {
  id: string;
  tema: Tema;
  simge: Simge;
  metin: string;
}

const SABIT: Record<string, Giris> = {
  '01-01': { id: 'yilbasi', tur: 'kutlama', tema: 'senlik', simge: 'yildiz', metin: 'Yeni yılınız sağlık ve huzur getirsin.' },
  '03-08': { id: 'kadinlar-gunu', tur: 'kutlama', tema: 'senlik', simge: 'cicek', metin: '8 Mart Dünya Kadınlar Günü kutlu olsun. Hukukun her alanında emek veren tüm kadınları saygıyla selamlıyoruz.' },
  '04-05': { id: 'avukatlar-gunu', tur: 'kutlama', tema: 'meslek', simge: 'terazi', metin: '5 Nisan Avukatlar Günü kutlu olsun. Hak arama özgürlüğünün güvencesi olan tüm avukatları saygıyla selamlıyoruz.' },
  '04-23': { id: '23-nisan', tur: 'kutlama', tema: 'milli', simge: 'bayrak', metin: '23 Nisan Ulusal Egemenlik ve Çocuk Bayramı kutlu olsun.' },
  '05-19': { id: '19-mayis', tur: 'kutlama', tema: 'milli', simge: 'bayrak', metin: "19 Mayıs Atatürk'ü Anma, Gençlik ve Spor Bayramı kutlu olsun." },
  '07-20': { id: 'adli-tatil', tur: 'kutlama', tema: 'meslek', simge: 'gunes', metin: 'Adli tatil başladı. 20 Temmuz ile 31 Ağustos arasında iyi dinlenmeler dileriz.' },
  '08-30': { id: '30-agustos', tur: 'kutlama', tema: 'milli', simge: 'bayrak', metin: '30 Ağustos Zafer Bayramı kutlu olsun.' },
  '09-01': { id: 'adli-yil', tur: 'kutlama', tema: 'meslek', simge: 'terazi', metin: 'Yeni adli yıl başladı. {Y}-{Y+1} adli yılının tüm hukuk camiasına hayırlı olmasını dileriz.' },
  '10-29': { id: '29-ekim', tur: 'kutlama', tema: 'milli', simge: 'bayrak', metin: 'Cumhuriyetimizin {Y-1923}. yılında 29 Ekim Cumhuriyet Bayramı kutlu olsun.' },
  '11-10': { id: '10-kasim', tur: 'anma', tema: 'anma', simge: 'kurdele', metin: "Cumhuriyetimizin kurucusu Gazi Mustafa Kemal Atatürk'ü aramızdan ayrılışının {Y-1938}. yılında saygı, özlem ve minnetle anıyoruz." },
  '12-10': { id: 'insan-haklari', tur: 'kutlama', tema: 'meslek', simge: 'terazi', metin: '10 Aralık Dünya İnsan Hakları Günü. İnsan haklarını ve hukukun üstünlüğünü savunan herkesi saygıyla selamlıyoruz.' },
};

const BAYRAMLAR: { id: 'ramazan' | 'kurban'; ilk: string; gun: number }[] = [
  { id: 'ramazan', ilk: '2027-03-09', gun: 3 },
  { id: 'kurban', ilk: '2027-05-16', gun: 4 },
  { id: 'ramazan', ilk: '2028-02-26', gun: 3 },
  { id: 'kurban', ilk: '2028-05-05', gun: 4 },
  { id: 'ramazan', ilk: '2029-02-14', gun: 3 },
  { id: 'kurban', ilk: '2029-04-24', gun: 4 },
  { id: 'ramazan', ilk: '2030-02-04', gun: 3 },
  { id: 'kurban', ilk: '2030-04-13', gun: 4 },
];

const BAYRAM_METNI = { ramazan: 'Ramazan Bayramınız mübarek olsun.', kurban: 'Kurban Bayramınız mübarek olsun.' };

const GUN_MS = 86400000;
const oglen = (gun: string) => Date.parse(`${gun}T12:00:00Z`);

function yerlestir(metin: string, yil: number): string {
  return metin
    .replace('{Y+1}', String(yil + 1))
    .replace('{Y-1923}', String(yil - 1923))
    .replace('{Y-1938}', String(yil - 1938))
    .replace('{Y}', String(yil));
}

// The legal "today": the Europe/Istanbul calendar day.
export function bugunIstanbul(now: Date = new Date()): string {
  return new Intl.DateTimeFormat('en-CA', { timeZone: 'Europe/Istanbul', year: 'numeric', month: '2-digit', day: '2-digit' }).format(now);
}

// The day to show: the `ozelgun` parameter when it has exactly the form YYYY-MM-DD.
export function bantGunu(search: string, now: Date = new Date()): string {
  const param = new URLSearchParams(search).get('ozelgun');
  if (param && /^\d{4}-\d{2}-\d{2}$/.test(param) && !Number.isNaN(oglen(param))) return param;
  return bugunIstanbul(now);
}

export function bantSec(gun: string): Bant | null {
  const yil = Number(gun.slice(0, 4));
  const sabit = SABIT[gun.slice(5)];
  const girisler: Giris[] = sabit ? [sabit] : [];
  const anma = girisler.find((g) => g.tur === 'anma');
  if (!anma) {
    const t = oglen(gun);
    const bayramlar = BAYRAMLAR.filter((b) => {
      const fark = Math.round((t - oglen(b.ilk)) / GUN_MS);
      return fark >= 0 && fark < b.gun;
    }).map<Giris>((b) => ({ id: `${b.id}-bayrami`, tur: 'kutlama', tema: 'dini', simge: 'hilal', metin: BAYRAM_METNI[b.id] }));
    girisler.unshift(...bayramlar);
  }
  const secilen = anma ? [anma] : girisler;
  const ilk = secilen[0];
  if (!ilk) return null;
  return {
    id: secilen.map((g) => g.id).join('+'),
    tema: ilk.tema,
    simge: ilk.simge,
    metin: secilen.map((g) => yerlestir(g.metin, yil)).join(' '),
  };
}
