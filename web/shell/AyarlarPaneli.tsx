// The settings panel: a dialog over the current view with one tab per section that landed.
import { useEffect, useRef, useState, type ReactNode } from 'react';
import type { User } from '@supabase/supabase-js';
import { X } from '@phosphor-icons/react';
import type { AyarBolumu } from './olaylar';
import { HesapBolumu } from './oturum/HesapBolumu';
import { BaglayiciBolumu } from './baglayici/BaglayiciBolumu';
import { BuroBolumu, BuroRozeti } from './buro/BuroBolumu';
import { VeriBolumu } from './kisiselVeri/VeriBolumu';
import { IletisimBolumu } from './iletisim/IletisimBolumu';

interface Bolum {
  key: AyarBolumu;
  ad: string;
  icerik: (user: User) => ReactNode;
  gorunur?: (user: User) => boolean;
  rozet?: () => ReactNode;
}

// Sections in their order; a feature adds its own when it lands (`buro`, `mcp`, `alarm`,
// `asistan`, `veri`, `geribildirim`, `iletisim`).
const TUM_BOLUMLER: Bolum[] = [
  { key: 'hesap', ad: 'Hesap', icerik: (user) => <HesapBolumu user={user} /> },
  { key: 'buro', ad: 'Büro', icerik: (user) => <BuroBolumu user={user} />, gorunur: (user) => Boolean(user.email), rozet: () => <BuroRozeti /> },
  // Anonymous sign-ins have no account to hold a key.
  { key: 'mcp', ad: 'MCP', icerik: () => <BaglayiciBolumu />, gorunur: (user) => Boolean(user.email) },
  { key: 'veri', ad: 'Verilerim', icerik: () => <VeriBolumu />, gorunur: (user) => Boolean(user.email) },
  { key: 'iletisim', ad: 'İletişim', icerik: (user) => <IletisimBolumu user={user} /> },
];

export function AyarlarPaneli({ user, acik, istek, onClose }: { user: User; acik: boolean; istek: { name: AyarBolumu | null; n: number }; onClose: () => void }) {
  const [takili, setTakili] = useState(acik);
  const [gorunur, setGorunur] = useState(false);
  const [secili, setSecili] = useState<AyarBolumu>('hesap');
  const govde = useRef<HTMLDivElement>(null);
  const BOLUMLER = TUM_BOLUMLER.filter((b) => b.gorunur?.(user) ?? true);

  useEffect(() => {
    if (acik) {
      setTakili(true);
      const r = requestAnimationFrame(() => setGorunur(true));
      return () => cancelAnimationFrame(r);
    }
    setGorunur(false);
    const t = setTimeout(() => setTakili(false), 280);
    return () => clearTimeout(t);
  }, [acik]);

  useEffect(() => {
    if (!acik) return;
    const hedef = istek.name && BOLUMLER.some((b) => b.key === istek.name) ? istek.name : 'hesap';
    setSecili(hedef);
    const t = setTimeout(() => document.getElementById(`ayar-${hedef}`)?.scrollIntoView({ behavior: 'smooth', block: 'start' }), 120);
    return () => clearTimeout(t);
  }, [acik, istek.n]);

  useEffect(() => {
    if (!acik) return;
    const onKey = (e: KeyboardEvent) => e.key === 'Escape' && onClose();
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [acik, onClose]);

  if (!takili) return null;
  const bolum = BOLUMLER.find((b) => b.key === secili) ?? BOLUMLER[0]!;
  return (
    <div className={`perde ayarlar-perde${gorunur ? ' gorunur' : ''}`} onMouseDown={(e) => e.target === e.currentTarget && onClose()}>
      <div className="ayarlar" role="dialog" aria-modal="true" aria-label="Ayarlar">
        <nav className="ayarlar-sekmeler" aria-label="Ayar bölümleri">
          <h2>Ayarlar</h2>
          {BOLUMLER.map((b) => (
            <button key={b.key} type="button" className={b.key === secili ? 'secili' : ''} aria-current={b.key === secili} onClick={() => setSecili(b.key)}>
              {b.ad}
              {b.rozet?.()}
            </button>
          ))}
        </nav>
        <div className="ayarlar-govde" ref={govde}>
          <header>
            <h3>{bolum.ad}</h3>
            <button type="button" className="ikon-dugme" onClick={onClose} aria-label="Kapat" title="Kapat">
              <X size={20} />
            </button>
          </header>
          <section id={`ayar-${bolum.key}`}>{bolum.icerik(user)}</section>
        </div>
      </div>
    </div>
  );
}
