import { useState } from 'react';
import { arkaUc } from '../arkauc';
import { ayarlar } from '../ayarlar';
import { sitePage, openInNew } from '../adresler';
import { isDesktop } from '../desktop';
import { captchaToken } from './captcha';
import { useGeriSayim } from './GirisEkrani';
import { girisHatasi, oranSiniri } from './kurallar';

// State `unverified`: the account exists but the mailed code was not entered yet.
export function DogrulamaKarti({ email }: { email: string }) {
  const [kod, setKod] = useState('');
  const [hata, setHata] = useState<string | null>(null);
  const [calisiyor, setCalisiyor] = useState(false);
  const [kalan, baslat] = useGeriSayim();
  const auth = arkaUc().auth;

  async function dogrula() {
    if (kod.length < 6) return setHata('Maildeki 6 haneli kodu girin.');
    setCalisiyor(true);
    const { error } = await auth.verifyOtp({ email, token: kod, type: 'signup' });
    setCalisiyor(false);
    setHata(error ? 'Kod hatalı veya süresi dolmuş. Yeni kod isteyebilirsiniz.' : null);
  }

  async function tekrar() {
    if (kalan > 0) return;
    const token = await captchaToken('resend');
    const { error } = await auth.resend({ type: 'signup', email, options: { captchaToken: token } });
    if (!error) {
      setHata(null);
      return baslat();
    }
    setHata(oranSiniri(error.message) ? 'Kod az önce gönderildi, 1 dakika sonra tekrar deneyin.' : girisHatasi(error.message, ayarlar.supportEmail, 'Kod gönderilemedi, birazdan tekrar deneyin.'));
  }

  function baskaHesap() {
    if (isDesktop()) void auth.signOut({ scope: 'local' });
    else openInNew(sitePage('/giris'));
  }

  return (
    <div className="kart kapi-kart" role="dialog" aria-modal="true" aria-labelledby="dogrula-baslik">
      <h1 id="dogrula-baslik">E-postanızı doğrulayın</h1>
      <p>
        {email} adresine gönderdiğimiz 6 haneli kodu girene kadar Mizanet AI Agent kullanılamaz. Kod gelmediyse spam klasörüne de bakın.
      </p>
      <form
        onSubmit={(e) => {
          e.preventDefault();
          void dogrula();
        }}
      >
        <input
          className="kod-alani"
          inputMode="numeric"
          placeholder="000000"
          aria-label="Doğrulama kodu"
          value={kod}
          onChange={(e) => setKod(e.target.value.replace(/\D/g, '').slice(0, 6))}
        />
        {hata && (
          <p className="hata-kutusu" role="alert">
            {hata}
          </p>
        )}
        <button type="submit" className="dugme birincil genis" disabled={calisiyor}>
          Doğrula
        </button>
      </form>
      <div className="kart-alt">
        <button type="button" className="metin-dugme" disabled={kalan > 0} onClick={() => void tekrar()}>
          {kalan > 0 ? `Tekrar gönder (${kalan})` : 'Kodu tekrar gönder'}
        </button>
        <button type="button" className="metin-dugme" onClick={baskaHesap}>
          Başka hesapla girin
        </button>
      </div>
    </div>
  );
}
