// The help page: where things are and whom to write to.
import { ayarlar } from '../ayarlar';
import { sitePage } from '../adresler';

export default function Yardim() {
  const destek = ayarlar.supportEmail;
  return (
    <article className="yardim">
      <h1>Yardım</h1>
      <section>
        <h2>Başlarken</h2>
        <p>
          Sol menüdeki <b>Yeni</b> ile temiz bir çalışma alanı açarsınız. Çalışma alanının üstündeki modlardan sohbet, karar arama,
          mevzuat arama, dilekçe yazımı ya da sözleşme analizini seçin. Son seçtiğiniz mod bir sonraki açılışta hatırlanır.
        </p>
        <p>
          Menüyü daraltmak için üstteki çift oka basın; dar ekranlarda menü sol üstteki düğmeyle açılır. Tarayıcının ya da
          telefonun <b>Geri</b> tuşu her zaman çalışma alanına döner.
        </p>
      </section>
      <section>
        <h2>Hesap ve güvenlik</h2>
        <p>
          Hesap bilgileriniz ve çıkış düğmesi <b>Ayarlar → Hesap</b> bölümündedir. Çıkış yalnızca bu cihazdaki oturumu kapatır.
          Şifrenizi unuttuysanız giriş ekranındaki <b>Şifrenizi mi unuttunuz?</b> bağlantısıyla e-postanıza kod isteyebilirsiniz.
        </p>
      </section>
      <section>
        <h2>Sonuçları doğrulayın</h2>
        <p>
          Mizanet AI bir avukatın yerini tutmaz. Süre hesapları, karar künyeleri ve mevzuat maddeleri başta olmak üzere her
          sonucu resmî kaynağından teyit edin.
        </p>
      </section>
      <section>
        <h2>Bize ulaşın</h2>
        <p>
          Sorularınız ve hata bildirimleriniz için <a href={`mailto:${destek}`}>{destek}</a> adresine yazın ya da{' '}
          <a href={sitePage('/iletisim?konu=hesap')} target="_blank" rel="noopener noreferrer">
            iletişim sayfamızı
          </a>{' '}
          kullanın.
        </p>
      </section>
    </article>
  );
}
