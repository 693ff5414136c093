// "Bu bilgisayardaki asistanlar": the native installer writes the connector into each assistant
// found on this computer.
import { useCallback, useEffect, useState } from 'react';
import { CircleNotch, DownloadSimple, Trash } from '@phosphor-icons/react';
import { bridgeCall } from '../desktop';
import { logAction } from '../kullanim';
import { baglayiciAyarlari } from './adresler';
import { Isaret } from './Isaret';
import { eklendiMesaji, gorunenIstemciler, hataMetni, KILITLI_IPUCU, type IslemMesaji, type MasaustuIstemci } from './kurulum';

export function KurulumListesi({ adres, kilitli }: { adres: string | null; kilitli: boolean }) {
  const [liste, setListe] = useState<MasaustuIstemci[] | null>(null);
  const [calisan, setCalisan] = useState<string | null>(null);
  const [mesaj, setMesaj] = useState<IslemMesaji | null>(null);

  const tara = useCallback(async () => {
    try {
      setListe(await bridgeCall<MasaustuIstemci[]>('mcp_istemcileri'));
    } catch (err) {
      console.warn('[mcp-kurulum] tarama', err);
      setListe([]);
    }
  }, []);

  useEffect(() => {
    void tara();
  }, [tara]);

  async function islem(i: MasaustuIstemci, tur: 'kur' | 'kaldir') {
    setCalisan(i.id);
    setMesaj(null);
    try {
      if (tur === 'kur') {
        await bridgeCall('mcp_kur', { id: i.id, url: adres ?? baglayiciAyarlari.mcpAdresi });
        logAction('mcp_kurulum', { istemci: i.id, yol: 'dosya', anahtarli: adres !== null });
        setMesaj({ id: i.id, metin: eklendiMesaji(i.ad, adres !== null), hata: false });
      } else {
        await bridgeCall('mcp_kaldir', { id: i.id });
        setMesaj({ id: i.id, metin: 'Kaldırıldı.', hata: false });
      }
      await tara();
    } catch (err) {
      setMesaj({ id: i.id, metin: hataMetni(err), hata: true });
    } finally {
      setCalisan(null);
    }
  }

  if (liste === null) {
    return (
      <p className="soluk baglayici-yukleniyor">
        <CircleNotch size={16} className="donen" aria-hidden="true" /> Bilgisayarınızdaki asistanlar taranıyor
      </p>
    );
  }
  const gorunen = gorunenIstemciler(liste);
  if (gorunen.length === 0) return <p className="soluk">Bu bilgisayarda desteklenen bir asistan uygulaması bulunamadı.</p>;
  const mesgul = calisan !== null;
  return (
    <ul className="kurulum-listesi">
      {gorunen.map((i) => (
        <li key={i.id} data-istemci={i.id}>
          <div className="kurulum-satir">
            <Isaret id={i.id} />
            <div className="kurulum-bilgi">
              <div className="kurulum-ad">
                <strong>{i.ad}</strong>
                {i.kurulu && <span className="rozet basari">kurulu</span>}
              </div>
              {i.yol && (
                <span className="kurulum-yol" title={i.yol}>
                  {i.yol}
                </span>
              )}
            </div>
            <button
              type="button"
              className="dugme ikincil"
              disabled={mesgul || kilitli}
              title={kilitli ? KILITLI_IPUCU : undefined}
              onClick={() => void islem(i, 'kur')}
            >
              {calisan === i.id ? <CircleNotch size={16} className="donen" aria-hidden="true" /> : <DownloadSimple size={16} aria-hidden="true" />}
              {i.kurulu ? 'Güncelle' : 'Kur'}
            </button>
            {i.kurulu && (
              <button
                type="button"
                className="ikon-dugme"
                disabled={mesgul}
                aria-label={`${i.ad} bağlantısını kaldır`}
                title={`${i.ad} bağlantısını kaldır`}
                onClick={() => void islem(i, 'kaldir')}
              >
                <Trash size={18} />
              </button>
            )}
          </div>
          {i.not && <p className="kurulum-not soluk">{i.not}</p>}
          {mesaj?.id === i.id && (
            <p className={mesaj.hata ? 'kurulum-mesaj hata' : 'kurulum-mesaj'} role={mesaj.hata ? 'alert' : 'status'}>
              {mesaj.metin}
            </p>
          )}
        </li>
      ))}
    </ul>
  );
}
