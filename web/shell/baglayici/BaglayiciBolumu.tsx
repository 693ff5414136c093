// Settings section `mcp`: connect an outside AI assistant to the service's search tools.
import { useEffect, useRef, useState } from 'react';
import { Check, CircleNotch, Copy, Key, Trash } from '@phosphor-icons/react';
import { isDesktop } from '../desktop';
import { logEvent } from '../kullanim';
import { confirm } from '../onay';
import { anahtarliAdres, baglayiciAyarlari } from './adresler';
import { anahtarAdi, anahtarKullanimi, anahtarUret, type AnahtarSatiri } from './anahtar';
import { ciplar, tarih, tarihSaat, type BagliIstemci } from './asistanlar';
import { Isaret } from './Isaret';
import { KurulumListesi } from './KurulumListesi';
import { panoyaKopyala, TekTikListesi } from './TekTikListesi';
import { anahtarKaydet, anahtarlariOku, anahtarSil, istemcileriOku, onayla, onayZamaniOku } from './veri';
import './baglayici.css';

const YENI_ANAHTAR_IPUCU = 'Yeni anahtar için önce mevcut anahtarı silin.';

export function BaglayiciBolumu() {
  const masaustu = isDesktop();
  const duz = baglayiciAyarlari.mcpAdresi;
  const [anahtarlar, setAnahtarlar] = useState<AnahtarSatiri[] | null>(null);
  const [istemciler, setIstemciler] = useState<BagliIstemci[]>([]);
  // undefined: not loaded yet; null: not accepted.
  const [onayZamani, setOnayZamani] = useState<string | null | undefined>(undefined);
  const [kutu, setKutu] = useState(false);
  const [onayKaydediliyor, setOnayKaydediliyor] = useState(false);
  const [onayHatasi, setOnayHatasi] = useState(false);
  const [uretiliyor, setUretiliyor] = useState(false);
  const [uretimHatasi, setUretimHatasi] = useState<string | null>(null);
  const [yeni, setYeni] = useState<{ adres: string; anahtar: string } | null>(null);
  const [siliniyor, setSiliniyor] = useState<string | null>(null);
  const [kopyalandi, setKopyalandi] = useState(false);
  const kopyaZamani = useRef<ReturnType<typeof setTimeout>>(undefined);

  useEffect(() => {
    anahtarlariOku().then(setAnahtarlar, () => setAnahtarlar([]));
    istemcileriOku().then(setIstemciler, () => setIstemciler([]));
    onayZamaniOku().then(setOnayZamani, () => setOnayZamani(null));
    return () => clearTimeout(kopyaZamani.current);
  }, []);

  const kilitli = !onayZamani;
  const anahtarVar = (anahtarlar ?? []).length > 0;

  async function onayVer() {
    setOnayKaydediliyor(true);
    setOnayHatasi(false);
    try {
      await onayla();
      setOnayZamani(new Date().toISOString());
    } catch (err) {
      console.warn('[mcp] onay kaydedilemedi', err);
      setOnayHatasi(true);
    } finally {
      setOnayKaydediliyor(false);
    }
  }

  async function anahtarOlustur() {
    setUretiliyor(true);
    setUretimHatasi(null);
    try {
      const anahtar = anahtarUret();
      const satir = await anahtarKaydet(anahtar);
      logEvent('mcp_key_create');
      setAnahtarlar((l) => [satir, ...(l ?? [])]);
      setYeni({ adres: anahtarliAdres(duz, anahtar), anahtar });
    } catch (err) {
      console.warn('[mcp] create failed', err);
      setUretimHatasi('Anahtar üretilemedi. Tekrar deneyin.');
    } finally {
      setUretiliyor(false);
    }
  }

  async function sil(satir: AnahtarSatiri) {
    const ok = await confirm(
      'Anahtar silinsin mi?',
      'Bu anahtarla bağlanan asistanlar erişimini hemen kaybeder. Bu işlem geri alınamaz.',
      'Sil',
      'tehlike',
    );
    if (!ok) return;
    setSiliniyor(satir.id);
    try {
      await anahtarSil(satir.id);
      setAnahtarlar((l) => (l ?? []).filter((a) => a.id !== satir.id));
      setYeni(null);
    } catch (err) {
      console.warn('[mcp] delete failed', err);
    } finally {
      setSiliniyor(null);
    }
  }

  async function adresiKopyala() {
    if (!yeni || !(await panoyaKopyala(yeni.adres))) return;
    setKopyalandi(true);
    clearTimeout(kopyaZamani.current);
    kopyaZamani.current = setTimeout(() => setKopyalandi(false), 2000);
  }

  const secenekler = (adres: string | null) => (
    <>
      <h4>Tek tıkla kurun</h4>
      <TekTikListesi adres={adres} kilitli={kilitli} masaustu={masaustu} />
      {masaustu && (
        <>
          <h4>Bu bilgisayardaki asistanlar</h4>
          <KurulumListesi adres={adres} kilitli={kilitli} />
        </>
      )}
    </>
  );

  const simdi = Date.now();
  return (
    <div className="baglayici-bolumu">
      <h4 className="baglayici-baslik">Yapay zekâ asistanı bağlantısı (MCP)</h4>
      <p className="baglayici-aciklama">
        MCP (Model Context Protocol, yapay zekâ asistanlarının dış araçlara bağlanma standardı), Claude, ChatGPT, Cursor, Gemini gibi
        asistanların Mizanet AI'ın karar ve mevzuat arama araçlarını doğrudan kullanmasını sağlar. Claude ve ChatGPT'de anahtar gerekmez:
        bağlayıcı adresi olarak <code>{duz}</code> yapıştırın, Mizanet AI giriş penceresi açılır (Google ile giriş dahil). Diğer istemciler
        için anahtar üretin, çıkan adresi asistanınızın MCP sunucu listesine ekleyin. Hesap başına bir anahtar; asistan girişiyle açılan
        bağlantı da bu anahtara bağlanır, anahtarı silince tüm bağlantılar düşer.
      </p>

      {onayZamani === null && (
        <div className="baglayici-onay">
          <label>
            <input type="checkbox" checked={kutu} onChange={(e) => setKutu(e.target.checked)} />
            <span>
              Asistanıma giden sonuçların (karar ve mevzuat metinleri, dosyalarımdaki belgelerin maskelenmiş içeriği) o asistanın
              sağlayıcısına gittiğini ve onun koşullarına tabi olduğunu biliyorum. Hassas moddaki dosyaların belgeleri asistana hiç
              gönderilmez.
            </span>
          </label>
          <div className="baglayici-onay-alt">
            <button type="button" className="dugme birincil" disabled={!kutu || onayKaydediliyor} onClick={() => void onayVer()}>
              Onaylıyorum
            </button>
            <span className="soluk">Onaydan sonra kurulum düğmeleri açılır.</span>
          </div>
          {onayHatasi && <p className="baglayici-hata">Onayınız kaydedilemedi. Tekrar deneyin.</p>}
        </div>
      )}
      {onayZamani && <p className="soluk">Dış asistan bilgilendirmesini {tarih(onayZamani)} tarihinde onayladınız.</p>}

      <div className="baglayici-anahtar-dugme">
        <button
          type="button"
          className="dugme birincil"
          disabled={anahtarVar || uretiliyor || kilitli}
          title={anahtarVar ? YENI_ANAHTAR_IPUCU : kilitli ? 'Önce yukarıdaki bilgilendirmeyi onaylayın.' : undefined}
          onClick={() => void anahtarOlustur()}
        >
          {uretiliyor ? <CircleNotch size={18} className="donen" aria-hidden="true" /> : <Key size={18} aria-hidden="true" />}
          {anahtarVar ? 'Anahtarınız hazır' : 'Anahtar üretin'}
        </button>
        {anahtarVar && !yeni && <span className="soluk">{YENI_ANAHTAR_IPUCU}</span>}
      </div>
      {uretimHatasi && <p className="baglayici-hata">{uretimHatasi}</p>}

      {yeni ? (
        <>
          <div className="baglayici-uyari" role="alert">
            <p>Bağlantı adresiniz hazır. Bu ekrandan ayrılınca bir daha gösterilmez, şimdi kopyalayın:</p>
            <div className="baglayici-adres">
              <code>{yeni.adres}</code>
              <button type="button" className="dugme ikincil" onClick={() => void adresiKopyala()}>
                {kopyalandi ? <Check size={16} aria-hidden="true" /> : <Copy size={16} aria-hidden="true" />} Kopyala
              </button>
            </div>
          </div>
          {secenekler(yeni.adres)}
          <details className="baglayici-elle">
            <summary>Elle kurulum</summary>
            <ul>
              <li>
                <strong>Claude:</strong> Ayarlar içinde<code>“Connectors”</code> (Bağlayıcılar) bölümüne girin,<code>“Add custom connector”</code> deyin,
                bu adresi yapıştırın ve ekleyin.
              </li>
              <li>
                <strong>ChatGPT:</strong> Ayarlar → Bağlayıcılar'da yeni MCP bağlayıcısı ekleyin, sunucu adresi olarak bu adresi yapıştırın;
                “Kimlik Doğrulama” menüsünü<code>“Yetkilendirme Yok”</code> yapın ve oluşturun. (Anahtarsız düz adresle eklerseniz OAuth seçili
                kalır, giriş penceresi açılır.)
              </li>
              <li>
                <strong>Diğer istemciler</strong> (Cursor, VS Code, Gemini CLI…): MCP sunucusu ekleme bölümünde tür olarak<code>HTTP</code> seçin,
                adres olarak bu URL'i verin.
              </li>
              <li>
                <strong>Claude Code:</strong> <code>claude mcp add mizanet --transport http "URL"</code>
              </li>
              <li>
                <strong>Güvenlik notu:</strong> Header (istek başlığı) destekleyen istemcilerde adresi eksiz <code>{duz}</code> yapın ve anahtarı{' '}
                <code>Authorization: Bearer {yeni.anahtar}</code> başlığıyla verin; anahtar URL ve sunucu loglarına düşmez. Claude/ChatGPT web
                arayüzü yalnız URL kabul ettiği için orada ?key= eki gerekir.
              </li>
            </ul>
          </details>
        </>
      ) : (
        secenekler(null)
      )}

      {anahtarlar === null ? (
        <p className="soluk baglayici-yukleniyor">
          <CircleNotch size={16} className="donen" aria-hidden="true" /> Yükleniyor
        </p>
      ) : (
        anahtarlar.length > 0 && (
          <ul className="anahtar-listesi">
            {anahtarlar.map((a) => {
              const cipler = ciplar(istemciler, a.id, simdi);
              return (
                <li key={a.id}>
                  <div>
                    <code>{anahtarAdi(a)}</code>
                    <div className="ciplar">
                      {cipler.length === 0 ? (
                        <span className="cip soluk">Henüz asistan bağlanmadı</span>
                      ) : (
                        cipler.map((c) => (
                          <span key={c.etiket} className="cip" title={`Son bağlantı: ${tarihSaat(c.son)} · ${c.adlar.join(', ')}`}>
                            <Isaret id={c.marka} boyut={16} /> {c.etiket}{' '}
                            {c.bagli ? (
                              <>
                                <span className="nokta" aria-hidden="true" /> bağlı
                              </>
                            ) : (
                              `· ${tarih(c.son)}`
                            )}
                          </span>
                        ))
                      )}
                    </div>
                    <p className="soluk">{anahtarKullanimi(a, tarih, new Date(simdi))}</p>
                  </div>
                  <button
                    type="button"
                    className="ikon-dugme"
                    aria-label="Anahtarı sil"
                    title="Anahtarı sil"
                    disabled={siliniyor === a.id}
                    onClick={() => void sil(a)}
                  >
                    <Trash size={18} />
                  </button>
                </li>
              );
            })}
          </ul>
        )
      )}
    </div>
  );
}
