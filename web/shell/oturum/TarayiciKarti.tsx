import { sitePage, navigate, openInNew } from '../adresler';
import { ayarlar } from '../ayarlar';
import { Amblem } from '../Logo';
import { kapaliHesapMesaji } from './kurallar';
import { DavetNotu } from '../buro/Davet';

// State `anon` in a browser: signing up and in happen on the web site.
export function TarayiciKarti({ kapali }: { kapali: boolean }) {
  return (
    <div className="kart kapi-kart" role="dialog" aria-modal="true" aria-labelledby="tarayici-baslik">
      <Amblem size={48} />
      <h1 id="tarayici-baslik">{kapali ? 'Hesabınız şu an kullanıma kapalı' : 'Mizanet AI Agent için giriş yapın'}</h1>
      {kapali ? (
        <>
          <p>{kapaliHesapMesaji(ayarlar.supportEmail)}</p>
          <button type="button" className="dugme ikincil genis" onClick={() => openInNew(sitePage('/iletisim?konu=hesap'))}>
            Bizimle iletişime geçin
          </button>
        </>
      ) : (
        <>
          <p>Kararlar, mevzuat, dilekçeler ve dosyalarınız hesabınızda saklanır.</p>
          <DavetNotu />
          <button type="button" className="dugme birincil genis" onClick={() => navigate(sitePage('/kayit'))}>
            Hesap oluşturun
          </button>
          <button type="button" className="dugme ikincil genis" onClick={() => navigate(sitePage('/giris'))}>
            Zaten hesabınız var mı? Giriş yapın
          </button>
        </>
      )}
    </div>
  );
}
