// The sidebar: a 56-pixel rail, a 280-pixel panel, or a drawer on narrow screens.
import type { ReactNode } from 'react';
import type { User } from '@supabase/supabase-js';
import { Calculator, CaretDoubleLeft, CaretDoubleRight, Gear, Lifebuoy, List, NotePencil, X } from '@phosphor-icons/react';
import type { ViewKey } from './gorunumler';
import { gorunumVar } from './gorunumler';
import { hesaplayicilarBakimda } from '../calculators/sekmeler';
import { Logo, Amblem } from './Logo';
import { Avatar } from './oturum/Avatar';
import { ilkAd } from './oturum/kisi';

export type KenarBicimi = 'rail' | 'panel' | 'drawer';

interface Giris {
  key: string;
  label: string;
  tip: string;
  icon: ReactNode;
  view?: ViewKey;
  count?: number;
  disabled?: boolean;
  badge?: string;
  onClick: () => void;
}

export const sayiEtiketi = (n: number, rail: boolean) => (rail ? (n > 9 ? '9+' : String(n)) : n > 99 ? '99+' : String(n));

export interface KenarProps {
  bicim: KenarBicimi;
  acik: boolean; // drawer open, or the panel floating over a busy workspace
  view: ViewKey;
  user: User;
  onYeni: () => void;
  onView: (v: ViewKey) => void;
  onAyarlar: () => void;
  onGenislet: () => void;
  onDaralt: () => void;
  onKapat: () => void;
}

export function Kenar(p: KenarProps) {
  const rail = p.bicim === 'rail';
  const girisler: Giris[] = [
    { key: 'yeni', label: 'Yeni', tip: 'Yeni sohbet', icon: <NotePencil />, onClick: p.onYeni },
    ...(gorunumVar('calculators')
      ? [
          {
            key: 'calc',
            label: 'Süre hesaplayıcı',
            tip: 'Süre hesaplayıcı',
            icon: <Calculator />,
            view: 'calculators' as ViewKey,
            onClick: () => p.onView('calculators'),
            ...(hesaplayicilarBakimda() ? { disabled: true, badge: 'Bakımda' } : {}),
          },
        ]
      : []),
    ...(gorunumVar('help') ? [{ key: 'help', label: 'Yardım', tip: 'Yardım', icon: <Lifebuoy />, view: 'help' as ViewKey, onClick: () => p.onView('help') }] : []),
  ];

  const tip = (g: Giris) => (g.count && g.count > 0 ? `${g.tip} (${g.count})` : g.tip);
  const dugme = (g: Giris) => (
    <li key={g.key}>
      <button
        type="button"
        className={`kenar-giris${g.view && g.view === p.view ? ' secili' : ''}`}
        onClick={g.onClick}
        disabled={g.disabled}
        title={rail ? tip(g) : undefined}
        aria-label={rail ? tip(g) : undefined}
        aria-current={g.view === p.view ? 'page' : undefined}
        data-gorunum={g.view}
      >
        <span className="kenar-ikon">{g.icon}</span>
        {!rail && <span className="kenar-etiket">{g.label}</span>}
        {g.badge && !rail && <span className="rozet soluk">{g.badge}</span>}
        {g.count !== undefined && g.count > 0 && <span className="rozet">{sayiEtiketi(g.count, rail)}</span>}
      </button>
    </li>
  );

  const ad = ilkAd(p.user.user_metadata, p.user.email);
  return (
    <nav className={`kenar kenar-${p.bicim}${p.acik ? ' acik' : ''}`} aria-label="Ana menü">
      <div className="kenar-ust">
        {rail ? (
          <>
            <Amblem size={28} />
            <button type="button" className="ikon-dugme" onClick={p.onGenislet} title="Genişlet" aria-label="Genişlet">
              <CaretDoubleRight size={20} />
            </button>
          </>
        ) : (
          <>
            <Logo height={28} />
            {p.bicim === 'drawer' ? (
              <button type="button" className="ikon-dugme" onClick={p.onKapat} aria-label="Menüyü kapat">
                <X size={20} />
              </button>
            ) : (
              <button type="button" className="ikon-dugme" onClick={p.onDaralt} title="Daralt" aria-label="Daralt">
                <CaretDoubleLeft size={20} />
              </button>
            )}
          </>
        )}
      </div>
      <ul className="kenar-liste">{girisler.map(dugme)}</ul>
      <div className="kenar-alt">
        <ul className="kenar-liste">{dugme({ key: 'ayarlar', label: 'Ayarlar', tip: 'Ayarlar', icon: <Gear />, onClick: p.onAyarlar })}</ul>
        <button type="button" className="kenar-hesap" onClick={p.onAyarlar} title={rail ? p.user.email || undefined : undefined} aria-label={rail ? 'Hesap' : undefined}>
          <Avatar user={p.user} size={rail ? 32 : 36} />
          {!rail && (
            <span className="kenar-hesap-metin">
              <strong>{ad ?? 'Misafir'}</strong>
              <small>{p.user.email || 'Oturum açılmadı'}</small>
            </span>
          )}
        </button>
      </div>
    </nav>
  );
}

export function UstCubuk({ onMenu }: { onMenu: () => void }) {
  return (
    <header className="ust-cubuk">
      <button type="button" className="ikon-dugme" onClick={onMenu} aria-label="Menüyü aç" title="Menüyü aç">
        <List size={22} />
      </button>
      <Amblem size={26} />
      <span className="logo-yazi">
        Mizanet <b>AI</b>
      </span>
    </header>
  );
}
