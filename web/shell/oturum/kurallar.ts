// Sign-in decisions as plain functions: the gate state, error sentences, password and consent
// rules, pending consents, deep links and the forced sign-out test.

export type KapiDurumu = 'checking' | 'anon' | 'unverified' | 'authed';

export interface KullaniciOzeti {
  id: string;
  email?: string | null;
  is_anonymous?: boolean;
  email_confirmed_at?: string | null;
  confirmed_at?: string | null;
}

export function kapiDurumu(user: KullaniciOzeti | null | undefined): Exclude<KapiDurumu, 'checking'> {
  if (!user || user.is_anonymous || !user.email) return 'anon';
  if (!user.email_confirmed_at && !user.confirmed_at) return 'unverified';
  return 'authed';
}

export const ONAY_SURUMU = '2026-09-23';

export const kapaliHesapMesaji = (destek: string) =>
  `Hesabınız donduruldu ya da kapatıldı, şu an giriş yapamazsınız. Yanlışlık olduğunu düşünüyorsanız ${destek} adresine yazabilirsiniz.`;
export const yasakliAdresMesaji = (destek: string) =>
  `Bu e-posta adresiyle hesap açılamıyor ya da giriş yapılamıyor. Bir yanlışlık olduğunu düşünüyorsanız ${destek} adresine yazarak bizimle iletişime geçin.`;
export const GECICI_ADRES_MESAJI =
  'Tek kullanımlık (geçici) e-posta adresiyle hesap açılamıyor. Lütfen kalıcı olarak kullandığınız bir e-posta adresiyle kayıt olun.';
export const GUVENLIK_MESAJI =
  'Güvenlik doğrulaması tamamlanamadı. Sayfayı yenileyip tekrar deneyin; sorun sürerse reklam engelleyiciyi bu site için kapatın.';
export const SIK_DENENDI = 'Çok sık denendi. Bir dakika bekleyip tekrar deneyin.';
export const HESAP_VAR = 'Bu email ile zaten bir hesap var.';

export const oranSiniri = (m: string) => /security purposes|rate limit|too many/i.test(m);

export function girisHatasi(message: string | null | undefined, destek: string, fallback = 'Giriş tamamlanamadı, lütfen tekrar deneyin.'): string {
  const m = (message ?? '').toLowerCase();
  if (!m.trim()) return fallback;
  if (m.includes('user is banned') || m.includes('user_banned')) return kapaliHesapMesaji(destek);
  if (m.includes('database error saving new user')) return yasakliAdresMesaji(destek);
  if (m.includes('invalid login') || m.includes('invalid credentials')) return 'Email veya şifre hatalı.';
  if (m.includes('email not confirmed'))
    return 'Bu hesap henüz doğrulanmadı, bu haliyle giriş yapılamaz. Kayıt ekranından aynı adresle devam edin: yeni bir 6 haneli kod göndereceğiz, kodu girdiğinizde hesabınız açılır.';
  if (m.includes('captcha')) return GUVENLIK_MESAJI;
  if (oranSiniri(m)) return SIK_DENENDI;
  if (m.includes('access_denied') || m.includes('cancel')) return 'Google girişi tamamlanmadı. Tekrar denemek için giriş ekranına dönün.';
  if (m.includes('already registered') || m.includes('user already')) return HESAP_VAR;
  console.warn('[auth] çevrilmemiş hata:', message);
  return fallback;
}

export function kayitHatasi(message: string | null | undefined, destek: string, fallback: string): string {
  const m = (message ?? '').toLowerCase();
  if (m.includes('tek kullanımlık')) return GECICI_ADRES_MESAJI;
  if (m.includes('already registered') || m.includes('user already')) return HESAP_VAR;
  if (m.includes('expired') || m.includes('invalid'))
    return 'Kod hatalı veya süresi dolmuş. "Tekrar gönder" ile yeni kod isteyebilirsiniz.';
  if (oranSiniri(m)) return SIK_DENENDI;
  if (m.includes('password')) return 'Şifre yeterince güçlü değil.';
  return girisHatasi(message, destek, fallback);
}

// Rules 3 to 5 of sign-up, also used for a new password.
export function sifreHatasi(sifre: string, tekrar: string): string | null {
  if (sifre.length < 8) return 'Şifre en az 8 karakter olmalı.';
  if (!/[A-Za-zÇĞİÖŞÜçğıöşü]/.test(sifre) || !/[0-9]/.test(sifre)) return 'Şifre en az bir harf ve bir rakam içermeli.';
  if (sifre !== tekrar) return 'Şifreler aynı değil.';
  return null;
}

export interface Onaylar {
  terms: boolean;
  kvkkNotice: boolean;
  transferAbroad: boolean;
}

export function onayHatasi(o: Onaylar, destek: string): string | null {
  if (!o.terms) return 'Devam etmek için Kullanım Koşulları, Yasal Uyarı ve Gizlilik Politikasını okuyup onaylamanız gerekiyor.';
  if (!o.kvkkNotice) return 'Devam etmek için KVKK Aydınlatma Metnini okuduğunuzu onaylamanız gerekiyor.';
  if (!o.transferAbroad)
    return `Altyapımız yurt dışında olduğu için bu onay olmadan hesap açılamıyor. Onay vermek istemiyorsanız ${destek} adresinden bize yazın.`;
  return null;
}

// Pending consents kept while a Google sign-in is under way: same version, at most 30 minutes.
export function bekleyenOnaylar(raw: string | null, now: number): Onaylar | null {
  if (!raw) return null;
  try {
    const p = JSON.parse(raw) as { version?: string; at?: number; values?: Partial<Onaylar> };
    if (p.version !== ONAY_SURUMU || typeof p.at !== 'number' || now - p.at > 30 * 60000 || now < p.at) return null;
    const v = p.values ?? {};
    return { terms: v.terms === true, kvkkNotice: v.kvkkNotice === true, transferAbroad: v.transferAbroad === true };
  } catch {
    return null;
  }
}

export type DerinBaglanti =
  | { tur: 'kod'; code: string }
  | { tur: 'oturum'; access_token: string; refresh_token: string }
  | { tur: 'token'; token_hash: string; type: string }
  | { tur: 'yok' };

// Only mizanet: links count; the code wins over a token fragment, which wins over a token hash.
export function derinBaglantiCoz(link: string): DerinBaglanti | null {
  if (!/^mizanet:/i.test(link)) return null;
  const hashAt = link.indexOf('#');
  const beforeHash = hashAt === -1 ? link : link.slice(0, hashAt);
  const fragment = new URLSearchParams(hashAt === -1 ? '' : link.slice(hashAt + 1));
  const queryAt = beforeHash.indexOf('?');
  const query = new URLSearchParams(queryAt === -1 ? '' : beforeHash.slice(queryAt + 1));
  const code = query.get('code');
  if (code) return { tur: 'kod', code };
  const access = fragment.get('access_token');
  const refresh = fragment.get('refresh_token');
  if (access && refresh) return { tur: 'oturum', access_token: access, refresh_token: refresh };
  const tokenHash = query.get('token_hash') ?? fragment.get('token_hash');
  const type = query.get('type') ?? fragment.get('type');
  if (tokenHash && type) return { tur: 'token', token_hash: tokenHash, type };
  return { tur: 'yok' };
}

// The standing check's verdict on a failed "current user" call.
export function zorlaCikisGerekli(err: { code?: string | null; message?: string | null; status?: number | null }): boolean {
  if (err.status !== 401 && err.status !== 403 && err.status !== 404) return false;
  if (err.code && ['user_banned', 'user_not_found', 'session_not_found'].includes(err.code)) return true;
  const m = (err.message ?? '').toLowerCase();
  return m.includes('banned') || m.includes('does not exist') || m.includes('not found');
}

// The reader counts as read to the end within 8 pixels of the bottom.
export function sonaUlasti(scrollHeight: number, scrollTop: number, clientHeight: number): boolean {
  return scrollHeight - scrollTop - clientHeight <= 8;
}
