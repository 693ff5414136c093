import { ayarlar } from '../ayarlar';
import { navigate, reloadOrGo, siteBase } from '../adresler';
import { arkaUc } from '../arkauc';
import type { HesapDurumu } from './hesapDurumu';
import { cikisPenceresiAc } from './oturum';
import { PaketIndir } from '../kisiselVeri/VeriBolumu';

function turkceTarih(iso: string): string | null {
  const d = new Date(iso);
  if (Number.isNaN(d.getTime())) return null;
  return new Intl.DateTimeFormat('tr-TR', { day: 'numeric', month: 'long', year: 'numeric', timeZone: 'Europe/Istanbul' }).format(d);
}

// Over everything while the account is suspended or closed.
export function DurumDialogu({ durum }: { durum: NonNullable<HesapDurumu> }) {
  const destek = ayarlar.supportEmail;
  const askida = durum.durum === 'askida';
  const tarih = durum.durum === 'kapatilacak' && durum.kalici_at ? turkceTarih(durum.kalici_at) : null;
  const konu = askida ? 'Hesap askısı hakkında' : 'Hesap kapatma hakkında';

  async function cikis() {
    cikisPenceresiAc();
    await arkaUc().auth.signOut({ scope: 'local' });
    reloadOrGo(siteBase(), true);
  }

  return (
    <div className="perde perde-ust">
      <div className="dialog durum" role="alertdialog" aria-modal="true" aria-labelledby="durum-baslik">
        <h2 id="durum-baslik">{askida ? 'Hesabınız askıya alındı' : 'Hesabınız kapatıldı'}</h2>
        {askida ? (
          <p>
            Hesabınız Kullanım Koşullarına aykırılık gerekçesiyle geçici olarak askıya alındı. Bu süre içinde uygulamayı
            kullanamazsınız; verileriniz hesabınızda korunur ve dilediğiniz zaman indirebilirsiniz.
          </p>
        ) : (
          <p>
            Hesabınız Kullanım Koşullarına aykırılık gerekçesiyle kapatıldı. Verileriniz
            {tarih ? ` ${tarih} tarihinde` : ' 30 gün içinde'} kalıcı olarak silinecek; bu tarihe kadar aşağıdan indirebilirsiniz.
          </p>
        )}
        {askida && durum.neden && <p className="durum-neden">Gerekçe: {durum.neden}</p>}
        <p>
          Sorularınız için: <a href={`mailto:${destek}`}>{destek}</a>
        </p>
        <div className="dugmeler dikey">
          <PaketIndir dugme="Verilerimi indir" hataYedek="Veriler indirilemedi. Lütfen tekrar deneyin." />
          <button type="button" className="dugme ikincil" onClick={() => navigate(`mailto:${destek}?subject=${encodeURIComponent(konu)}`)}>
            Destek ile iletişime geçin
          </button>
          <button type="button" className="dugme birincil" onClick={() => void cikis()}>
            Çıkış yap
          </button>
        </div>
      </div>
    </div>
  );
}
