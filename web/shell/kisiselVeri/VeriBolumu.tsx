// Settings section `veri`: the personal-data package and deleting the account.
import { useState } from 'react';
import { DownloadSimple, Trash } from '@phosphor-icons/react';
import { arkaUc } from '../arkauc';
import { reloadOrGo, siteBase } from '../adresler';
import { confirm } from '../onay';
import { cikisPenceresiAc } from '../oturum/oturum';
import { SILME_NEDENLERI, hesabiSil, silmeOnaylandi } from './hesapSil';
import { verilerimiIndir } from './kaynak';
import './kisiselVeri.css';

const hataMetni = (e: unknown) => (e instanceof Error ? e.message : String(e));

export function PaketIndir({ dugme, hataYedek }: { dugme: string; hataYedek?: string }) {
  const [ilerleme, setIlerleme] = useState('');
  const [sonuc, setSonuc] = useState('');
  const [hata, setHata] = useState('');
  const calisiyor = ilerleme !== '';

  async function indir() {
    setSonuc('');
    setHata('');
    try {
      setSonuc(await verilerimiIndir(setIlerleme));
    } catch (e) {
      console.warn('[veri-paketi]', e);
      setHata(hataYedek ?? hataMetni(e));
    } finally {
      setIlerleme('');
    }
  }

  return (
    <div className="paket-indir">
      <button type="button" className="dugme ikincil" disabled={calisiyor} onClick={() => void indir()}>
        <DownloadSimple size={18} /> {dugme}
      </button>
      {calisiyor && (
        <p className="paket-ilerleme" role="status" data-testid="paket-ilerleme">
          <span className="donen kucuk" aria-hidden="true" /> {ilerleme}
        </p>
      )}
      {sonuc && (
        <p className="paket-sonuc" role="status" data-testid="paket-sonuc">
          {sonuc}
        </p>
      )}
      {hata && (
        <p className="paket-hata" role="alert">
          {hata}
        </p>
      )}
    </div>
  );
}

export function VeriBolumu() {
  const [yazilan, setYazilan] = useState('');
  const [sebep, setSebep] = useState('');
  const [not, setNot] = useState('');
  const [siliniyor, setSiliniyor] = useState(false);
  const [hata, setHata] = useState('');

  async function sil() {
    const tamam = await confirm(
      'Hesabınız kalıcı olarak silinecek',
      'Dosyalarınız, belgeleriniz, sohbetleriniz ve tüm kayıtlarınız geri alınamaz biçimde silinir. Silmeden önce verilerinizi indirmenizi öneririz.',
      'Hesabı sil',
      'tehlike',
    );
    if (!tamam) return;
    setSiliniyor(true);
    setHata('');
    try {
      await hesabiSil(yazilan, sebep, not);
    } catch (e) {
      setHata(hataMetni(e));
      setSiliniyor(false);
      return;
    }
    cikisPenceresiAc();
    await arkaUc()
      .auth.signOut({ scope: 'local' })
      .catch((e: unknown) => console.warn('[hesap-sil] yerel çıkış', e));
    reloadOrGo(siteBase(), true);
  }

  return (
    <div className="veri-bolumu">
      <section aria-labelledby="veri-indir-baslik">
        <h4 id="veri-indir-baslik">Verilerinizi indirin</h4>
        <p className="soluk">
          Hesabınızdaki tüm kayıtlar (dosyalar, belgeler, sohbetler, kayıtlı kararlar, hatırlatıcılar ve onaylar) tek bir ZIP paketi olarak
          bu cihaza iner. Paket müvekkil bilgileri içerebilir; güvenli bir yerde saklayın.
        </p>
        <PaketIndir dugme="İndir" />
      </section>

      <section className="hesap-sil" aria-labelledby="hesap-sil-baslik">
        <h4 id="hesap-sil-baslik">Hesabımı sil</h4>
        <p className="soluk">
          Hesabınız ve ona bağlı tüm dosya, belge, sohbet ve kayıtlar kalıcı olarak silinir; bu işlem geri alınamaz. Büroya bağlıysanız
          üyeliğiniz de sona erer.
        </p>
        <label className="alan">
          Onaylamak için HESABIMI SİL yazın
          <input value={yazilan} onChange={(e) => setYazilan(e.target.value)} autoComplete="off" spellCheck={false} placeholder="HESABIMI SİL" />
        </label>
        <label className="alan">
          Neden ayrılıyorsunuz? (isteğe bağlı)
          <select value={sebep} onChange={(e) => setSebep(e.target.value)}>
            {SILME_NEDENLERI.map(([k, ad]) => (
              <option key={k} value={k}>
                {ad}
              </option>
            ))}
          </select>
        </label>
        {sebep && (
          <label className="alan">
            Eklemek istedikleriniz (isteğe bağlı)
            <textarea value={not} onChange={(e) => setNot(e.target.value)} rows={3} maxLength={2000} />
          </label>
        )}
        {hata && (
          <div className="hata-kutusu" role="alert">
            <p>{hata}</p>
          </div>
        )}
        <div>
          <button type="button" className="dugme tehlike" disabled={!silmeOnaylandi(yazilan) || siliniyor} onClick={() => void sil()}>
            <Trash size={18} /> Hesabı kalıcı olarak silin
          </button>
        </div>
      </section>
    </div>
  );
}
