// Overlays the shell draws over the workspace: first-run notice, special-day banner and the
// add-to-home-screen invitation.
import { useEffect, useState } from 'react';
import { Flower, Scales, Star, Sun, X } from '@phosphor-icons/react';
import { isDesktop, openWithSystem } from './desktop';
import { sitePage } from './adresler';
import { ANAHTAR, oku, ozelGunKapaliAnahtari, yaz } from './depolama';
import { Amblem } from './Logo';
import { bantGunu, bantSec, type Simge } from './ozelGun';

function sistemdeAc(url: string) {
  openWithSystem(url).catch(() => window.open(url, '_blank', 'noopener,noreferrer'));
}

export function IlkAcilis() {
  // Unreadable storage counts as accepted.
  const [acik, setAcik] = useState(() => {
    try {
      return window.localStorage.getItem(ANAHTAR.uyariKabul) !== '1';
    } catch {
      return false;
    }
  });
  if (!acik) return null;
  return (
    <div className="perde perde-ust">
      <div className="dialog ilk-acilis" role="dialog" aria-modal="true" aria-labelledby="ilk-baslik">
        <Amblem size={56} />
        <h2 id="ilk-baslik">Mizanet AI'a hoş geldiniz</h2>
        <p>
          Mizanet AI, Türk hukukunda araştırmayı ve taslak hazırlamayı hızlandıran bir yapay zeka asistanıdır. Bir avukatın veya
          hukuki danışmanlığın yerini tutmaz.
        </p>
        <p>Her yapay zeka aracı gibi zaman zaman hata yapabilir; bu yüzden önemli işlerde sonuçları kaynağından teyit etmeniz iyi olur.</p>
        <p className="soluk">
          Ayrıntılar için{' '}
          <button type="button" className="metin-dugme" onClick={() => sistemdeAc(sitePage('/yasal-uyari'))}>
            Yasal Uyarı
          </button>{' '}
          ve{' '}
          <button type="button" className="metin-dugme" onClick={() => sistemdeAc(sitePage('/kullanim-kosullari'))}>
            Kullanım Koşulları
          </button>
          .
        </p>
        <button
          type="button"
          className="dugme birincil genis"
          autoFocus
          onClick={() => {
            yaz(ANAHTAR.uyariKabul, '1');
            setAcik(false);
          }}
        >
          Okudum, anladım
        </button>
      </div>
    </div>
  );
}

function BantSimgesi({ simge }: { simge: Simge }) {
  switch (simge) {
    case 'bayrak':
      return (
        <svg width="26" height="18" viewBox="0 0 30 20" aria-hidden="true">
          <rect width="30" height="20" rx="2" fill="#E30A17" />
          <circle cx="11" cy="10" r="5" fill="#fff" />
          <circle cx="12.3" cy="10" r="4" fill="#E30A17" />
          <path d="M17.2 10l4.4-1.45-2.7 3.75V7.7l2.7 3.75z" fill="#fff" />
        </svg>
      );
    case 'kurdele':
      return (
        <svg width="18" height="22" viewBox="0 0 18 22" aria-hidden="true">
          <path d="M9 2c3 0 4.5 2 4.5 4.2 0 2.4-2 4.8-4.5 7.3C6.5 11 4.5 8.6 4.5 6.2 4.5 4 6 2 9 2zM7.2 12.2L3 20l3-1 1.3 2.6 3.3-6.2M10.8 12.2L15 20l-3-1-1.3 2.6-3.3-6.2" fill="none" stroke="currentColor" strokeWidth="1.6" />
        </svg>
      );
    case 'hilal':
      return (
        <svg width="20" height="20" viewBox="0 0 20 20" aria-hidden="true">
          <path d="M12.5 2.5a7.5 7.5 0 1 0 5 13.1A6 6 0 0 1 12.5 2.5z" fill="#8C6D2C" />
        </svg>
      );
    case 'terazi':
      return <Scales size={20} />;
    case 'yildiz':
      return <Star size={20} weight="fill" />;
    case 'cicek':
      return <Flower size={20} weight="fill" color="#C43C63" />;
    default:
      return <Sun size={20} weight="fill" />;
  }
}

export function OzelGunBandi() {
  const [gun] = useState(() => bantGunu(window.location.search));
  const bant = bantSec(gun);
  const [kapali, setKapali] = useState(() => (bant ? oku(ozelGunKapaliAnahtari(bant.id, gun)) === '1' : true));
  if (!bant || kapali) return null;
  return (
    <div className={`ozel-gun tema-${bant.tema}`} role="note" data-bant={bant.id}>
      <span className="ozel-gun-simge">
        <BantSimgesi simge={bant.simge} />
      </span>
      <span className="ozel-gun-metin">{bant.metin}</span>
      <button
        type="button"
        className="ikon-dugme"
        aria-label="Kapat"
        title="Kapat"
        onClick={() => {
          yaz(ozelGunKapaliAnahtari(bant.id, gun), '1');
          setKapali(true);
        }}
      >
        <X size={16} />
      </button>
    </div>
  );
}

interface KurulumOlayi extends Event {
  prompt(): Promise<void>;
  userChoice: Promise<{ outcome: string }>;
}

const kuruluUygulama = () =>
  window.matchMedia?.('(display-mode: standalone)').matches === true || (navigator as { standalone?: boolean }).standalone === true;

export function KurulumDaveti() {
  const [olay, setOlay] = useState<KurulumOlayi | null>(null);
  // Browser only: the desktop program is already installed.
  const [kapali, setKapali] = useState(() => isDesktop() || oku(ANAHTAR.kurulumDavetiKapali) === '1' || kuruluUygulama());

  useEffect(() => {
    if (kapali) return;
    const onPrompt = (e: Event) => {
      e.preventDefault();
      setOlay(e as KurulumOlayi);
    };
    const onInstalled = () => {
      yaz(ANAHTAR.kurulumDavetiKapali, '1');
      setKapali(true);
    };
    window.addEventListener('beforeinstallprompt', onPrompt);
    window.addEventListener('appinstalled', onInstalled);
    return () => {
      window.removeEventListener('beforeinstallprompt', onPrompt);
      window.removeEventListener('appinstalled', onInstalled);
    };
  }, [kapali]);

  if (kapali || !olay) return null;
  return (
    <div className="kurulum-daveti" role="dialog" aria-label="Ana ekranınıza ekleyin">
      <Amblem size={36} />
      <div>
        <strong>Ana ekranınıza ekleyin</strong>
        <p>Uygulama gibi tam ekran açılır, mağazadan indirme yok.</p>
      </div>
      <button
        type="button"
        className="dugme birincil"
        onClick={async () => {
          await olay.prompt();
          await olay.userChoice;
          setOlay(null);
        }}
      >
        Ekle
      </button>
      <button
        type="button"
        className="dugme ikincil"
        onClick={() => {
          yaz(ANAHTAR.kurulumDavetiKapali, '1');
          setKapali(true);
        }}
      >
        Kapat
      </button>
    </div>
  );
}
