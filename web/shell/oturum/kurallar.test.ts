import { describe, expect, it } from 'vitest';
import {
  bekleyenOnaylar,
  derinBaglantiCoz,
  girisHatasi,
  kapiDurumu,
  kayitHatasi,
  ONAY_SURUMU,
  onayHatasi,
  sifreHatasi,
  sonaUlasti,
  zorlaCikisGerekli,
} from './kurallar';
import { avatarRengi, basHarfler, ilkAd } from './kisi';

const D = 'destek@ornek.tr';

describe('gate state', () => {
  it.each([
    [null, 'anon'],
    [{ id: '1', is_anonymous: true, email: '' }, 'anon'],
    [{ id: '1', email: null }, 'anon'],
    [{ id: '1', email: 'a@b.tr', email_confirmed_at: null }, 'unverified'],
    [{ id: '1', email: 'a@b.tr', email_confirmed_at: '2026-01-01T00:00:00Z' }, 'authed'],
    [{ id: '1', email: 'a@b.tr', confirmed_at: '2026-01-01T00:00:00Z' }, 'authed'],
  ])('%j → %s', (user, state) => expect(kapiDurumu(user)).toBe(state));
});

describe('sign-in sentences', () => {
  it.each([
    ['User is banned', `Hesabınız donduruldu ya da kapatıldı, şu an giriş yapamazsınız. Yanlışlık olduğunu düşünüyorsanız ${D} adresine yazabilirsiniz.`],
    ['Database error saving new user', `Bu e-posta adresiyle hesap açılamıyor ya da giriş yapılamıyor. Bir yanlışlık olduğunu düşünüyorsanız ${D} adresine yazarak bizimle iletişime geçin.`],
    ['Invalid login credentials', 'Email veya şifre hatalı.'],
    ['captcha verification process failed', 'Güvenlik doğrulaması tamamlanamadı. Sayfayı yenileyip tekrar deneyin; sorun sürerse reklam engelleyiciyi bu site için kapatın.'],
    ['For security purposes, you can only request this after 20 seconds', 'Çok sık denendi. Bir dakika bekleyip tekrar deneyin.'],
    ['Too many requests', 'Çok sık denendi. Bir dakika bekleyip tekrar deneyin.'],
    ['User already registered', 'Bu email ile zaten bir hesap var.'],
    ['something odd', 'GERİ'],
    ['', 'GERİ'],
  ])('%s', (message, expected) => expect(girisHatasi(message, D, 'GERİ')).toBe(expected));

  it.each([
    ['Tek kullanımlık adres', 'Tek kullanımlık (geçici) e-posta adresiyle hesap açılamıyor.'],
    ['Token has expired or is invalid', 'Kod hatalı veya süresi dolmuş. "Tekrar gönder" ile yeni kod isteyebilirsiniz.'],
    ['Password should be at least 8 characters', 'Şifre yeterince güçlü değil.'],
    ['Invalid login credentials', 'Kod hatalı veya süresi dolmuş.'],
    ['rate limit exceeded', 'Çok sık denendi.'],
  ])('sign-up: %s', (message, start) => expect(kayitHatasi(message, D, 'Kayıt başarısız.').startsWith(start)).toBe(true));
});

describe('password and consent rules', () => {
  it.each([
    ['abcdefgh', 'abcdefgh', 'Şifre en az bir harf ve bir rakam içermeli.'],
    ['12345678', '12345678', 'Şifre en az bir harf ve bir rakam içermeli.'],
    ['abc1234', 'abc1234', 'Şifre en az 8 karakter olmalı.'],
    ['şifre123', 'şifre123', null],
    ['ğğğğğğğ1', 'ğğğğğğğ1', null],
    ['abcdefg1', 'abcdefg2', 'Şifreler aynı değil.'],
  ])('%s', (a, b, expected) => expect(sifreHatasi(a, b)).toBe(expected));

  it('names the first missing consent', () => {
    expect(onayHatasi({ terms: true, kvkkNotice: false, transferAbroad: false }, D)).toContain('KVKK Aydınlatma');
    expect(onayHatasi({ terms: true, kvkkNotice: true, transferAbroad: false }, D)).toContain(D);
    expect(onayHatasi({ terms: true, kvkkNotice: true, transferAbroad: true }, D)).toBeNull();
  });

  it('accepts pending consents of this version for 30 minutes only', () => {
    const values = { terms: true, kvkkNotice: true, transferAbroad: true };
    const at = 1_000_000;
    const raw = (v: string, t: number) => JSON.stringify({ version: v, at: t, values });
    expect(bekleyenOnaylar(raw(ONAY_SURUMU, at), at + 30 * 60000)).toEqual(values);
    expect(bekleyenOnaylar(raw(ONAY_SURUMU, at), at + 30 * 60000 + 1)).toBeNull();
    expect(bekleyenOnaylar(raw('2025-01-01', at), at + 1)).toBeNull();
    expect(bekleyenOnaylar('{bozuk', at)).toBeNull();
  });
});

describe('consent reader', () => {
  it.each([
    [1000, 592, 400, true], // 8 pixels above the end
    [1000, 591, 400, false], // 9 pixels
    [1000, 600, 400, true],
    [300, 0, 400, true], // shorter than its box
  ])('height %i, top %i, box %i → %s', (h, top, box, ok) => expect(sonaUlasti(h, top, box)).toBe(ok));
});

describe('deep links', () => {
  it.each([
    ['https://x.tr/callback?code=abc', null],
    ['mizanet://callback?code=abc#access_token=a&refresh_token=r', { tur: 'kod', code: 'abc' }],
    ['mizanet://callback#access_token=a&refresh_token=r', { tur: 'oturum', access_token: 'a', refresh_token: 'r' }],
    ['mizanet://callback#access_token=a', { tur: 'yok' }],
    ['mizanet://callback?token_hash=h&type=signup', { tur: 'token', token_hash: 'h', type: 'signup' }],
    ['MIZANET://callback', { tur: 'yok' }],
  ])('%s', (link, expected) => expect(derinBaglantiCoz(link)).toEqual(expected));
});

describe('forced sign-out test', () => {
  it.each([
    [{ status: 403, code: 'user_banned', message: '' }, true],
    [{ status: 404, code: null, message: 'User from sub claim in JWT does not exist' }, true],
    [{ status: 401, code: 'session_not_found', message: '' }, true],
    [{ status: 500, code: 'user_banned', message: 'banned' }, false],
    [{ status: 401, code: 'bad_jwt', message: 'invalid JWT' }, false],
    [{ status: 0, code: null, message: 'Failed to fetch' }, false],
  ])('%j → %s', (err, expected) => expect(zorlaCikisGerekli(err)).toBe(expected));
});

describe('names and avatar', () => {
  it.each([
    [{ full_name: 'IŞIL yılmaz' }, null, 'Işıl'],
    [{ name: 'ilker Demir' }, null, 'İlker'],
    [{}, 'ahmet.kaya92@baro.tr', 'Ahmet'],
    [{}, '2024_@baro.tr', '2024_'],
    [{}, null, null],
  ])('first name of %j %s', (meta, email, expected) => expect(ilkAd(meta, email)).toBe(expected));

  it('initials and colour', () => {
    expect(basHarfler('ilker can demir', null)).toBe('İD');
    expect(basHarfler('', 'zeynep@x.tr')).toBe('Z');
    expect(basHarfler('', null)).toBe('?');
    // "ab": h = 97*31 + 98 = 3105 → 3105 mod 10 = 5 → hue 180
    expect(avatarRengi('ab')).toEqual({ background: 'hsl(180 60% 88%)', color: 'hsl(180 45% 30%)' });
  });
});
