import { describe, expect, it } from 'vitest';
import { buroMesaji, davetAdresi, davetHatasi, rolUyarisi } from './metinler';

const DESTEK = 'destek@ornek.test';

describe('office refusals', () => {
  it.each([
    ['login_required: bu işlem için giriş yapmanız gerekiyor', 'Bu işlem için giriş yapmanız gerekiyor.'],
    ['already_in_org: zaten bir büroya bağlısınız', 'Zaten bir büroya bağlısınız. Önce mevcut bürodan ayrılın.'],
    ['not_in_org: bağlı olduğunuz bir büro yok', 'Bağlı olduğunuz bir büro yok.'],
    ['forbidden: bu işlem için büro yöneticisi olmanız gerekiyor', 'Bu işlem için büro yöneticisi olmanız gerekiyor.'],
    ['invalid_role: geçersiz rol', 'Geçersiz rol.'],
    ['invalid_email', 'Geçerli bir e-posta adresi girin.'],
    ['no_seat: boş koltuk kalmadı', 'Boş koltuk kalmadı. Koltuk sayısını artırın veya bir üyeyi çıkarın.'],
    ['invalid_link: davet linki geçersiz', 'Davet linki geçersiz. Büro sahibi linki yenilemiş olabilir, yeni linki isteyin.'],
    ['cannot_remove_owner: x', 'Büro sahibi çıkarılamaz.'],
    ['cannot_change_owner: x', 'Büro sahibinin rolü değiştirilemez.'],
    ['owner_cannot_leave: x', 'Büro sahibi bürodan ayrılamaz.'],
    ['use_leave: x', 'Kendinizi çıkarmak için “Bürodan ayrıl” seçeneğini kullanın.'],
    ['seats_below_members: x', 'Koltuk sayısı mevcut üye sayısının altına indirilemez.'],
    ['seat_cap: en çok 5', 'Şimdilik en çok 5 koltuk açılabiliyor. Daha büyük büro için destek@ornek.test adresine yazın.'],
    ['already_owner: x', 'Zaten büro sahibisiniz.'],
    ['not_a_member: kişi bu büronun üyesi değil', 'Sahiplik yalnız büro üyelerinden birine devredilebilir.'],
    // The code may sit anywhere in the text; the table's order decides between two.
    ['ERROR: P0001 forbidden (not_in_org)', 'Bağlı olduğunuz bir büro yok.'],
    ['bağlantı koptu', 'bağlantı koptu'],
    ['', 'Beklenmeyen bir hata oldu.'],
    [null, 'Beklenmeyen bir hata oldu.'],
  ])('%s', (mesaj, beklenen) => {
    expect(buroMesaji(mesaj, DESTEK)).toBe(beklenen);
  });
});

describe('invitation function failures', () => {
  it.each([
    [401, 'whatever', 'login_required', 'Bu işlem için giriş yapmanız gerekiyor.'],
    [404, 'invalid_link: davet linki geçersiz', 'invalid_link', 'Davet linki geçersiz. Büro sahibi linki yenilemiş olabilir, yeni linki isteyin.'],
    [409, 'Zaten bir büroya bağlısınız. Önce mevcut bürodan ayrılın.', 'already_in_org', 'Zaten bir büroya bağlısınız. Önce mevcut bürodan ayrılın.'],
    // A 409 without the sentence is not read as a membership clash.
    [409, 'çakışma', null, 'çakışma'],
    [400, 'no_seat: boş koltuk kalmadı', 'no_seat', 'Boş koltuk kalmadı. Koltuk sayısını artırın veya bir üyeyi çıkarın.'],
    [500, null, null, 'İşlem tamamlanamadı.'],
    [0, null, 'ag', 'Sunucuya ulaşılamadı. Bağlantınızı kontrol edin.'],
  ])('status %i', (status, hata, kod, mesaj) => {
    expect(davetHatasi(status, hata, DESTEK)).toEqual({ kod, mesaj });
  });
});

describe('role notice', () => {
  it.each([
    ['uretim', 'Dilekçe ve sözleşme üretimi rolünde kapalı'],
    ['site', 'Site taraması rolünde kapalı'],
    ['derin', 'Derin araştırma rolünde kapalı'],
    ['bilinmeyen', 'Bu işlem rolünde kapalı'],
    ['constructor', 'Bu işlem rolünde kapalı'],
    [null, 'Bu işlem rolünde kapalı'],
  ])('%s', (tur, baslik) => {
    expect(rolUyarisi(tur).baslik).toBe(baslik);
  });
});

it('invitation address carries the token encoded', () => {
  expect(davetAdresi('https://mizanet.ai', 'a b&c')).toBe('https://mizanet.ai/agent/?davet=a%20b%26c');
});
