// Office words the user reads: role labels and summaries, the code words of office refusals,
// the invitation function's statuses and the role notice.

export type BuroRolu = 'owner' | 'admin' | 'uye' | 'stajyer';

export const ROL_ADI: Record<BuroRolu, string> = { owner: 'Sahip', admin: 'Yönetici', uye: 'Üye', stajyer: 'Stajyer' };

export const ROL_OZETI: Record<BuroRolu, string> = {
  owner: 'koltukları ve büroyu yönetir',
  admin: 'üye davet edebilir ve çıkarabilir',
  uye: 'tüm araçlar açık',
  stajyer: 'arama ve okuma açık, dilekçe/sözleşme üretimi ve derin araştırma kapalı',
};

// The roles a manager may give; the owner's role changes only by transfer.
export const ATANABILIR_ROLLER: BuroRolu[] = ['uye', 'stajyer', 'admin'];

const rolMu = (rol: string): rol is BuroRolu => Object.hasOwn(ROL_ADI, rol);
export const rolAdi = (rol: string) => (rolMu(rol) ? ROL_ADI[rol] : rol);
export const rolOzeti = (rol: string) => (rolMu(rol) ? ROL_OZETI[rol] : '');

export const BEKLENMEYEN = 'Beklenmeyen bir hata oldu.';
export const ULASILAMADI = 'Sunucuya ulaşılamadı. Bağlantınızı kontrol edin.';
export const TAMAMLANAMADI = 'İşlem tamamlanamadı.';

// First match wins, so a code that contains another must come before it.
function kodTablosu(destek: string): [string, string][] {
  return [
    ['login_required', 'Bu işlem için giriş yapmanız gerekiyor.'],
    ['already_in_org', 'Zaten bir büroya bağlısınız. Önce mevcut bürodan ayrılın.'],
    ['not_in_org', 'Bağlı olduğunuz bir büro yok.'],
    ['forbidden', 'Bu işlem için büro yöneticisi olmanız gerekiyor.'],
    ['invalid_role', 'Geçersiz rol.'],
    ['invalid_email', 'Geçerli bir e-posta adresi girin.'],
    ['no_seat', 'Boş koltuk kalmadı. Koltuk sayısını artırın veya bir üyeyi çıkarın.'],
    ['invalid_link', 'Davet linki geçersiz. Büro sahibi linki yenilemiş olabilir, yeni linki isteyin.'],
    ['cannot_remove_owner', 'Büro sahibi çıkarılamaz.'],
    ['cannot_change_owner', 'Büro sahibinin rolü değiştirilemez.'],
    ['owner_cannot_leave', 'Büro sahibi bürodan ayrılamaz.'],
    ['use_leave', 'Kendinizi çıkarmak için “Bürodan ayrıl” seçeneğini kullanın.'],
    ['seats_below_members', 'Koltuk sayısı mevcut üye sayısının altına indirilemez.'],
    ['seat_cap', `Şimdilik en çok 5 koltuk açılabiliyor. Daha büyük büro için ${destek} adresine yazın.`],
    ['already_owner', 'Zaten büro sahibisiniz.'],
    ['not_a_member', 'Sahiplik yalnız büro üyelerinden birine devredilebilir.'],
  ];
}

// The code word found in a backend message, or null.
export function buroKodu(mesaj: string): string | null {
  return kodTablosu('').find(([kod]) => mesaj.includes(kod))?.[0] ?? null;
}

// An office refusal as the user reads it: the mapped sentence, else the backend's own words.
export function buroMesaji(mesaj: string | null | undefined, destek: string): string {
  const metin = mesaj?.trim() ?? '';
  const bulunan = kodTablosu(destek).find(([kod]) => metin.includes(kod));
  if (bulunan) return bulunan[1];
  return metin || BEKLENMEYEN;
}

export interface DavetHatasi {
  kod: string | null;
  mesaj: string;
}

// A failed answer of the invitation function: the status decides the code, the text the rest.
export function davetHatasi(status: number, hata: string | null, destek: string): DavetHatasi {
  if (status === 0) return { kod: 'ag', mesaj: ULASILAMADI };
  const metin = hata?.trim() ?? '';
  let kod: string | null = null;
  if (status === 401) kod = 'login_required';
  else if (status === 404) kod = 'invalid_link';
  else if (status === 409 && metin.includes('büroya bağlısınız')) kod = 'already_in_org';
  else kod = buroKodu(metin);
  if (kod) return { kod, mesaj: buroMesaji(kod, destek) };
  return { kod: null, mesaj: metin || TAMAMLANAMADI };
}

export interface RolUyarisi {
  baslik: string;
  metin: string;
}

const ROL_UYARILARI: Record<string, RolUyarisi> = {
  uretim: {
    baslik: 'Dilekçe ve sözleşme üretimi rolünde kapalı',
    metin:
      'Büroda stajyer rolündesiniz: arama, okuma ve sohbet açık, ancak dilekçe yazımı ve sözleşme analizi kapalı. Büro yöneticiniz rolünüzü Üye yaparsa açılır.',
  },
  site: {
    baslik: 'Site taraması rolünde kapalı',
    metin: 'Büroda stajyer rolündesiniz: site taraması kapalı. Büro yöneticiniz rolünüzü Üye yaparsa açılır.',
  },
  derin: {
    baslik: 'Derin araştırma rolünde kapalı',
    metin: 'Büroda stajyer rolündesiniz: derin araştırma raporu kapalı. Büro yöneticiniz rolünüzü Üye yaparsa açılır.',
  },
};

const DIGER_ROL_UYARISI: RolUyarisi = {
  baslik: 'Bu işlem rolünde kapalı',
  metin: 'Büro rolünüz bu işleme izin vermiyor. Büro yöneticinizle konuşabilirsiniz.',
};

export const rolUyarisi = (tur: string | null | undefined): RolUyarisi =>
  tur && Object.hasOwn(ROL_UYARILARI, tur) ? ROL_UYARILARI[tur]! : DIGER_ROL_UYARISI;

// The invitation address the office hands out.
export const davetAdresi = (siteBase: string, token: string) => `${siteBase}/agent/?davet=${encodeURIComponent(token)}`;
