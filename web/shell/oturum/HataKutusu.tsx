import { sitePage, openInNew } from '../adresler';
import { captchaTeshisKodu } from './captcha';
import { GUVENLIK_MESAJI } from './kurallar';

// An error box; the account messages offer the contact page, the security one its code.
export function HataKutusu({ mesaj }: { mesaj: string }) {
  const hesapMesaji = mesaj.startsWith('Hesabınız donduruldu') || mesaj.startsWith('Bu e-posta adresiyle hesap açılamıyor');
  const teshis = mesaj === GUVENLIK_MESAJI ? captchaTeshisKodu() : null;
  return (
    <div className="hata-kutusu" role="alert">
      <p>{mesaj}</p>
      {teshis && <p className="teshis">Teşhis kodu: {teshis}</p>}
      {hesapMesaji && (
        <button type="button" className="metin-dugme" onClick={() => openInNew(sitePage('/iletisim?konu=hesap'))}>
          Bizimle iletişime geçin
        </button>
      )}
    </div>
  );
}
