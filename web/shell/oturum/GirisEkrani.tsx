// The desktop sign-in screen: sign-in, sign-up with consents, code entry, password reset and,
// when configured, Google through the system browser.
import { useEffect, useState, type FormEvent, type ReactNode } from 'react';
import { arkaUc } from '../arkauc';
import { ayarlar } from '../ayarlar';
import { bridgeCall, openWithSystem } from '../desktop';
import { yaz } from '../depolama';
import { Logo } from '../Logo';
import { captchaToken } from './captcha';
import { HataKutusu } from './HataKutusu';
import {
  GECICI_ADRES_MESAJI,
  ONAY_SURUMU,
  girisHatasi,
  kayitHatasi,
  onayHatasi,
  sifreHatasi,
  yasakliAdresMesaji,
  type Onaylar,
} from './kurallar';
import { OnayKutulari } from './OnayKutulari';
import { sifreYenilemeAyarla, sifreYenilemede } from './oturum';

type Mod = 'giris' | 'kayit' | 'kod' | 'sifre-email' | 'sifre-kod' | 'sifre-yeni';

const BASLIK: Record<Mod, string> = {
  giris: 'Tekrar hoş geldiniz',
  kayit: "Mizanet AI'a başlayın",
  kod: 'E-postanızı doğrulayın',
  'sifre-email': 'Şifrenizi sıfırlayın',
  'sifre-kod': 'Kodu girin',
  'sifre-yeni': 'Yeni şifrenizi belirleyin',
};

function altBaslik(mod: Mod, email: string): string | null {
  switch (mod) {
    case 'giris':
      return 'Hesabınıza giriş yapın.';
    case 'kod':
      return `${email} adresine 6 haneli bir kod gönderdik.`;
    case 'sifre-email':
      return 'Email adresinize 6 haneli bir doğrulama kodu gönderelim.';
    case 'sifre-kod':
      return `${email} adresine gönderdiğimiz 6 haneli kod.`;
    case 'sifre-yeni':
      return 'Bundan sonra bu şifreyle giriş yapacaksınız.';
    default:
      return null;
  }
}

const BOS_ONAY: Onaylar = { terms: false, kvkkNotice: false, transferAbroad: false };
const D = ayarlar.supportEmail;
const googleVar = () => ayarlar.googleClientId !== '';

export function useGeriSayim(): [number, () => void] {
  const [kalan, setKalan] = useState(0);
  useEffect(() => {
    if (kalan <= 0) return;
    const t = setTimeout(() => setKalan((k) => k - 1), 1000);
    return () => clearTimeout(t);
  }, [kalan]);
  return [kalan, () => setKalan(60)];
}

export function GirisEkrani({ kayitKapali, ust }: { kayitKapali: boolean; ust?: ReactNode }) {
  const [mod, setModRaw] = useState<Mod>('giris');
  const [ad, setAd] = useState('');
  const [soyad, setSoyad] = useState('');
  const [email, setEmail] = useState('');
  const [sifre, setSifre] = useState('');
  const [sifre2, setSifre2] = useState('');
  const [kod, setKod] = useState('');
  const [onay, setOnay] = useState<Onaylar>(BOS_ONAY);
  const [hata, setHata] = useState<string | null>(null);
  const [bilgi, setBilgi] = useState<string | null>(null);
  const [calisiyor, setCalisiyor] = useState(false);
  const [kalan, geriSayimBaslat] = useGeriSayim();
  const [surum, setSurum] = useState<string | null>(null);
  const auth = arkaUc().auth;

  useEffect(() => {
    bridgeCall<string>('app.version').then(setSurum, (e: unknown) => console.warn('[app]', e));
  }, []);

  function setMod(m: Mod) {
    // Leaving a reset half done: the recovery session goes, the screen stays.
    if (m === 'giris' && sifreYenilemede()) {
      sifreYenilemeAyarla(false);
      void auth.signOut({ scope: 'local' });
    }
    setModRaw(m);
    setHata(null);
    setBilgi(null);
    setKod('');
  }

  async function calistir(is: () => Promise<void>) {
    if (calisiyor) return;
    setCalisiyor(true);
    setHata(null);
    try {
      await is();
    } catch (err) {
      setHata(girisHatasi(err instanceof Error ? err.message : String(err), D));
    } finally {
      setCalisiyor(false);
    }
  }

  const yasakliMi = async (adres: string) => (await arkaUc().rpc('email_kayit_yasakli', { p_email: adres })).data === true;

  const giris = () =>
    calistir(async () => {
      if (!email.trim() || !sifre) return setHata('Email ve şifre gerekli.');
      const token = await captchaToken('login');
      const { error } = await auth.signInWithPassword({ email: email.trim(), password: sifre, options: { captchaToken: token } });
      if (!error) return;
      const m = error.message.toLowerCase();
      if (m.includes('email not confirmed')) {
        const rtoken = await captchaToken('resend');
        await auth.resend({ type: 'signup', email: email.trim(), options: { captchaToken: rtoken } }).catch(() => undefined);
        geriSayimBaslat();
        setModRaw('kod');
        setKod('');
        setBilgi('E-postanız henüz doğrulanmamış. Adresinize 6 haneli bir kod gönderdik.');
        return;
      }
      if ((m.includes('invalid login') || m.includes('invalid credentials')) && (await yasakliMi(email.trim()))) {
        return setHata(yasakliAdresMesaji(D));
      }
      setHata(girisHatasi(error.message, D, 'Giriş yapılamadı, lütfen tekrar deneyin.'));
    });

  const kayit = () =>
    calistir(async () => {
      if (!ad.trim() || !soyad.trim()) return setHata('İsim ve soyisim gerekli.');
      if (!email.trim() || !sifre) return setHata('Email ve şifre gerekli.');
      const s = sifreHatasi(sifre, sifre2);
      if (s) return setHata(s);
      const o = onayHatasi(onay, D);
      if (o) return setHata(o);
      const adres = email.trim();
      if ((await arkaUc().rpc('email_domain_blocked', { p_email: adres })).data === true) return setHata(GECICI_ADRES_MESAJI);
      if (await yasakliMi(adres)) return setHata(yasakliAdresMesaji(D));
      const token = await captchaToken('signup');
      const { data, error } = await auth.signUp({
        email: adres,
        password: sifre,
        options: {
          captchaToken: token,
          data: {
            full_name: `${ad.trim()} ${soyad.trim()}`,
            consent_version: ONAY_SURUMU,
            consent_terms: onay.terms,
            consent_kvkk_notice: onay.kvkkNotice,
            consent_transfer_abroad: onay.transferAbroad,
          },
        },
      });
      if (error) return setHata(kayitHatasi(error.message, D, 'Kayıt başarısız.'));
      if (data.session) return;
      if (data.user && (data.user.identities?.length ?? 0) === 0) return setHata('Bu email ile zaten bir hesap var. Giriş yapmayı deneyin.');
      setKod('');
      geriSayimBaslat();
      setModRaw('kod');
    });

  const kodDogrula = () =>
    calistir(async () => {
      if (kod.length < 6) return setHata('Maildeki 6 haneli kodu girin.');
      const { error } = await auth.verifyOtp({ email: email.trim(), token: kod, type: 'signup' });
      if (error) setHata(kayitHatasi(error.message, D, 'Doğrulama başarısız.'));
    });

  const tekrarGonder = () => {
    if (kalan > 0 || calisiyor) return;
    void calistir(async () => {
      const token = await captchaToken('resend');
      const { error } = await auth.resend({ type: 'signup', email: email.trim(), options: { captchaToken: token } });
      if (error) return setHata(kayitHatasi(error.message, D, 'Kod gönderilemedi.'));
      geriSayimBaslat();
    });
  };

  const sifirlamaGonder = () =>
    calistir(async () => {
      if (!email.trim()) return setHata('Email gerekli.');
      const token = await captchaToken('recovery');
      const { error } = await auth.resetPasswordForEmail(email.trim(), { captchaToken: token });
      if (error) return setHata(girisHatasi(error.message, D, 'Kod gönderilemedi.'));
      geriSayimBaslat();
      setMod('sifre-kod');
    });

  const sifirlamaKodu = () =>
    calistir(async () => {
      if (kod.length < 6) return setHata('Maildeki 6 haneli kodu girin.');
      sifreYenilemeAyarla(true);
      const { error } = await auth.verifyOtp({ email: email.trim(), token: kod, type: 'recovery' });
      if (error) {
        sifreYenilemeAyarla(false);
        return setHata(kayitHatasi(error.message, D, 'Doğrulama başarısız.'));
      }
      setSifre('');
      setSifre2('');
      setMod('sifre-yeni');
    });

  const yeniSifre = () =>
    calistir(async () => {
      const s = sifreHatasi(sifre, sifre2);
      if (s) return setHata(s);
      const { error } = await auth.updateUser({ password: sifre });
      if (error) return setHata(kayitHatasi(error.message, D, 'Şifre güncellenemedi.'));
      sifreYenilemeAyarla(false);
    });

  const google = () =>
    calistir(async () => {
      if (mod === 'kayit') {
        const o = onayHatasi(onay, D);
        if (o) return setHata(o);
        yaz('mizanet.pending_consents', JSON.stringify({ version: ONAY_SURUMU, at: Date.now(), values: onay }), 'session');
      }
      const { data, error } = await auth.signInWithOAuth({ provider: 'google', options: { redirectTo: 'mizanet://callback', skipBrowserRedirect: true } });
      if (error) return setHata(girisHatasi(error.message, D, 'Google girişi başlatılamadı, tekrar deneyin.'));
      if (!data?.url) return setHata('Google yönlendirme adresi alınamadı.');
      yaz('mizanet.google_bekliyor', '1', 'session');
      await openWithSystem(data.url);
      setBilgi('Tarayıcı açıldı. Google ile giriş yaptıktan sonra uygulamaya otomatik dönersiniz.');
    });

  const gonder = (e: FormEvent) => {
    e.preventDefault();
    const is = { giris, kayit, kod: kodDogrula, 'sifre-email': sifirlamaGonder, 'sifre-kod': sifirlamaKodu, 'sifre-yeni': yeniSifre }[mod];
    void is();
  };

  const alan = (label: string, value: string, set: (v: string) => void, type = 'text', extra: Record<string, string> = {}) => (
    <label className="alan">
      <span>{label}</span>
      <input type={type} value={value} onChange={(e) => set(e.target.value)} {...extra} />
    </label>
  );
  const kodAlani = (
    <label className="alan">
      <span>Doğrulama kodu</span>
      <input
        className="kod-alani"
        inputMode="numeric"
        autoComplete="one-time-code"
        placeholder="000000"
        value={kod}
        onChange={(e) => setKod(e.target.value.replace(/\D/g, '').slice(0, 6))}
        name="kod"
      />
    </label>
  );
  const googleDugmesi = (label: string) =>
    googleVar() && (
      <>
        <div className="ayirac">
          <span>veya</span>
        </div>
        <button type="button" className="dugme ikincil genis" onClick={() => void google()} disabled={calisiyor}>
          {label}
        </button>
      </>
    );
  const geriSayimMetni = kalan > 0 ? `Tekrar gönder (${kalan})` : 'Tekrar gönder';

  return (
    <div className="giris-sayfa">
      <aside className="giris-yan">
        <Logo acik />
        <div className="giris-yan-orta">
          <h2>İş yükünüzü sizden alıyoruz.</h2>
          <ul>
            <li>12.000.000+ kararda canlı içtihat araması</li>
            <li>Dilekçe, sözleşme analizi ve usul süresi hesabı tek yerde</li>
            <li>ChatGPT, Claude ve Cursor’a MCP ile bağlanır</li>
          </ul>
        </div>
        <p className="giris-dipnot">Mizanet AI bir hukuk bürosu değildir, hukuki tavsiye vermez. Çıktılar avukat denetiminde kullanılmalıdır.</p>
      </aside>
      <section className="giris-form-taraf">
        <form className="giris-form" onSubmit={gonder} noValidate>
          {ust}
          <h1>{BASLIK[mod]}</h1>
          {altBaslik(mod, email.trim()) && <p className="alt-baslik">{altBaslik(mod, email.trim())}</p>}
          {bilgi && <p className="bilgi-satiri">{bilgi}</p>}
          {mod === 'kayit' && (
            <div className="iki-alan">
              {alan('İsim', ad, setAd, 'text', { autoComplete: 'given-name', name: 'ad' })}
              {alan('Soyisim', soyad, setSoyad, 'text', { autoComplete: 'family-name', name: 'soyad' })}
            </div>
          )}
          {(mod === 'giris' || mod === 'kayit' || mod === 'sifre-email') && alan('Email', email, setEmail, 'email', { autoComplete: 'email', name: 'email' })}
          {(mod === 'giris' || mod === 'kayit') &&
            alan('Şifre', sifre, setSifre, 'password', { autoComplete: mod === 'giris' ? 'current-password' : 'new-password', name: 'sifre' })}
          {mod === 'kayit' && <p className="ipucu">En az 8 karakter, harf ve rakam</p>}
          {mod === 'kayit' && alan('Şifre (tekrar)', sifre2, setSifre2, 'password', { autoComplete: 'new-password', name: 'sifre2' })}
          {mod === 'sifre-yeni' && alan('Yeni şifre', sifre, setSifre, 'password', { autoComplete: 'new-password', name: 'sifre' })}
          {mod === 'sifre-yeni' && alan('Yeni şifre (tekrar)', sifre2, setSifre2, 'password', { autoComplete: 'new-password', name: 'sifre2' })}
          {(mod === 'kod' || mod === 'sifre-kod') && kodAlani}
          {mod === 'kayit' && <OnayKutulari value={onay} onChange={setOnay} />}
          {mod === 'giris' && (
            <button type="button" className="metin-dugme sag" onClick={() => setMod('sifre-email')}>
              Şifrenizi mi unuttunuz?
            </button>
          )}
          {hata && <HataKutusu mesaj={hata} />}
          <button type="submit" className="dugme birincil genis" disabled={calisiyor}>
            {{ giris: 'Giriş yap', kayit: 'Hesabı oluştur', kod: 'Doğrula ve devam et', 'sifre-email': 'Kod gönder', 'sifre-kod': 'Kodu doğrula', 'sifre-yeni': 'Şifreyi kaydet' }[mod]}
          </button>
          {mod === 'giris' && googleDugmesi('Google ile giriş yap')}
          {mod === 'kayit' && googleDugmesi('Google ile kayıt ol')}
          {(mod === 'kod' || mod === 'sifre-kod') && (
            <div className="kod-alt">
              <p className="ipucu">Gelen kutusunda yoksa spam klasörünü de kontrol edin.</p>
              <p>
                Kod gelmedi mi?{' '}
                <button type="button" className="metin-dugme" disabled={kalan > 0 || calisiyor} onClick={mod === 'kod' ? tekrarGonder : () => void sifirlamaGonder()}>
                  {geriSayimMetni}
                </button>
              </p>
            </div>
          )}
          <div className="giris-alt">
            {mod === 'giris' && !kayitKapali && (
              <p>
                Hesabınız yok mu?{' '}
                <button type="button" className="metin-dugme" onClick={() => setMod('kayit')}>
                  Kayıt ol
                </button>
              </p>
            )}
            {mod === 'kayit' && (
              <p>
                Zaten hesabınız var mı?{' '}
                <button type="button" className="metin-dugme" onClick={() => setMod('giris')}>
                  Giriş yap
                </button>
              </p>
            )}
            {mod === 'kod' && (
              <button type="button" className="metin-dugme" onClick={() => setMod('kayit')}>
                Geri dön
              </button>
            )}
            {mod.startsWith('sifre') && (
              <button type="button" className="metin-dugme" onClick={() => setMod('giris')}>
                Girişe dön
              </button>
            )}
          </div>
        </form>
        {surum && (
          <p className="giris-surum" data-testid="surum">
            Masaüstü uygulaması · sürüm {surum}
          </p>
        )}
      </section>
    </div>
  );
}
