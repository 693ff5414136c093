// The version line of the account settings: the running version and a check by hand.
import { useEffect, useState } from 'react';
import { CircleNotch } from '@phosphor-icons/react';
import { bridgeCall, isDesktop } from '../desktop';
import { guncelleme } from './denetim';
import './guncelleme.css';

type Durum = 'bosta' | 'bakiyor' | 'var' | 'guncel' | 'hata';

const ACIKLAMA: Record<Durum, string> = {
  bosta: 'Yeni sürümler açılışta otomatik aranır.',
  bakiyor: 'Yeni sürümler açılışta otomatik aranır.',
  guncel: 'Sürümünüz güncel.',
  var: 'Yeni sürüm bulundu, sağ alttaki karttan güncelleyebilirsiniz.',
  hata: 'Şu an kontrol edilemedi, internet bağlantınızı kontrol edip tekrar deneyin.',
};

const SONUC_DURUMU = { var: 'var', yok: 'guncel', hata: 'hata' } as const;

export function SurumSatiri() {
  return isDesktop() ? <Satir /> : null;
}

function Satir() {
  const [surum, setSurum] = useState<string | null>(null);
  const [durum, setDurum] = useState<Durum>('bosta');

  useEffect(() => {
    bridgeCall<string>('app.version').then(setSurum, (e: unknown) => console.warn('[app]', e));
  }, []);

  async function denetle() {
    setDurum('bakiyor');
    setDurum(SONUC_DURUMU[await guncelleme.denetle(true)]);
  }

  return (
    <div className="surum-satiri" data-durum={durum}>
      <div>
        <strong>{surum ? `Uygulama sürümü ${surum}` : 'Uygulama sürümü'}</strong>
        <p className={durum === 'hata' ? 'guncelleme-hata' : 'soluk'}>{ACIKLAMA[durum]}</p>
      </div>
      <button type="button" className="dugme ikincil" disabled={durum === 'bakiyor'} onClick={() => void denetle()}>
        {durum === 'bakiyor' && <CircleNotch size={18} className="donen" aria-hidden="true" />}
        Güncellemeleri kontrol et
      </button>
    </div>
  );
}
