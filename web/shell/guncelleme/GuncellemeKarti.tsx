// The update card: offers a new version at the bottom right, downloads it with progress and
// restarts the program once it is in place. Desktop mode only.
import { useEffect, useReducer } from 'react';
import { ArrowsClockwise } from '@phosphor-icons/react';
import { ayarlar } from '../ayarlar';
import { bridgeCall, bridgeListen, isDesktop } from '../desktop';
import { oku, yaz } from '../depolama';
import { guncelleme } from './denetim';
import {
  DENETIM_ARALIGI_MS,
  ERTELEME_ANAHTARI,
  ILK_DENETIM_MS,
  ILK_KART,
  kartIsle,
  kurulamadiMetni,
  type IlerlemeOlayi,
} from './kart';
import './guncelleme.css';

const siteAdi = () => {
  try {
    return new URL(ayarlar.siteUrl).host;
  } catch {
    return ayarlar.siteUrl;
  }
};

let kanalSayaci = 0;

export function GuncellemeKarti() {
  return isDesktop() ? <Kart /> : null;
}

function Kart() {
  const [kart, gonder] = useReducer(kartIsle, ILK_KART);

  useEffect(() => {
    const bitir = guncelleme.abone(() =>
      gonder({ tur: 'sonuc', guncelleme: guncelleme.mevcut(), ertelenen: oku(ERTELEME_ANAHTARI, 'session') }),
    );
    const denetle = () => void guncelleme.denetle();
    const ilk = setTimeout(denetle, ILK_DENETIM_MS);
    const aralik = setInterval(denetle, DENETIM_ARALIGI_MS);
    return () => {
      bitir();
      clearTimeout(ilk);
      clearInterval(aralik);
    };
  }, []);

  async function guncelle() {
    const kol = guncelleme.mevcut();
    if (!kol) return;
    gonder({ tur: 'indir' });
    const kanal = `guncelleme-ilerleme-${++kanalSayaci}`;
    let birak: (() => void) | null = null;
    try {
      birak = await bridgeListen(kanal, (p) => gonder({ tur: 'ilerleme', olay: p as IlerlemeOlayi }));
      await bridgeCall('updater.download_and_install', { rid: kol.rid, kanal });
      await bridgeCall('yeniden_baslat');
    } catch (err) {
      console.warn('[guncelleme] kurulamadı', err);
      gonder({ tur: 'basarisiz', metin: kurulamadiMetni(siteAdi()) });
    } finally {
      birak?.();
    }
  }

  function sonra() {
    if (kart.surum) yaz(ERTELEME_ANAHTARI, kart.surum, 'session');
    gonder({ tur: 'sonra' });
  }

  if (kart.durum === 'yok') return null;
  return (
    <div className="guncelleme-karti" role="status" data-durum={kart.durum}>
      {kart.durum === 'iniyor' ? (
        <>
          <div className="guncelleme-baslik">
            <strong>Güncelleme indiriliyor</strong>
            {kart.yuzde !== null && <span className="guncelleme-yuzde">%{kart.yuzde}</span>}
          </div>
          <div
            className={`guncelleme-cubuk${kart.yuzde === null ? ' belirsiz' : ''}`}
            role="progressbar"
            aria-label="Güncelleme indirme durumu"
            aria-valuemin={0}
            aria-valuemax={100}
            aria-valuenow={kart.yuzde ?? undefined}
          >
            <span style={kart.yuzde === null ? undefined : { width: `${kart.yuzde}%` }} />
          </div>
          <p className="soluk">Bitince uygulama kendiliğinden yeniden açılır.</p>
        </>
      ) : (
        <>
          <div className="guncelleme-baslik">
            <ArrowsClockwise size={20} aria-hidden="true" />
            <strong>Yeni sürüm hazır ({kart.surum})</strong>
          </div>
          {kart.durum === 'hata' ? (
            <p className="guncelleme-hata">{kart.hata}</p>
          ) : (
            <p>Güncelleyince uygulama kısa süreliğine yeniden başlar. Açık çalışmanız kaydedilir.</p>
          )}
          <div className="dugmeler">
            <button type="button" className="dugme birincil" onClick={() => void guncelle()}>
              {kart.durum === 'hata' ? 'Tekrar dene' : 'Şimdi güncelle'}
            </button>
            <button type="button" className="dugme ikincil" onClick={sonra}>
              Sonra
            </button>
          </div>
        </>
      )}
    </div>
  );
}
