// The workspace's empty start screen: greeting and the mode chooser. Conversations plug in here.
import type { User } from '@supabase/supabase-js';
import { ChatCircleText, Gavel, BookOpenText, FileText, Handshake } from '@phosphor-icons/react';
import type { WorkspaceMode } from './gorunumler';
import { ilkAd } from './oturum/kisi';

const MODLAR: { mode: Exclude<WorkspaceMode, 'karsilastir'>; label: string; icon: JSX.Element }[] = [
  { mode: 'sohbet', label: 'Sohbet', icon: <ChatCircleText /> },
  { mode: 'karar', label: 'Karar ara', icon: <Gavel /> },
  { mode: 'mevzuat', label: 'Mevzuat ara', icon: <BookOpenText /> },
  { mode: 'dilekce', label: 'Dilekçe yaz', icon: <FileText /> },
  { mode: 'sozlesme', label: 'Sözleşme analizi', icon: <Handshake /> },
];

function selam(now: Date): string {
  const h = Number(new Intl.DateTimeFormat('en-GB', { hour: 'numeric', hourCycle: 'h23', timeZone: 'Europe/Istanbul' }).format(now));
  if (h < 6) return 'İyi geceler';
  if (h < 12) return 'Günaydın';
  if (h < 18) return 'İyi günler';
  return 'İyi akşamlar';
}

export interface CalismaAlaniProps {
  user: User;
  mode: WorkspaceMode;
  onMode: (m: WorkspaceMode) => void;
  /** Opens a calculator tab from a conversation (its answers' calculator buttons). */
  onHesaplayici?: (tab: string) => void;
}

export function CalismaAlani({ user, mode, onMode }: CalismaAlaniProps) {
  const ad = user.email ? ilkAd(user.user_metadata, user.email) : null;
  return (
    <section className="calisma-bos" aria-label="Çalışma alanı">
      <h1 className="karsilama">{ad ? `${selam(new Date())}, ${ad}` : selam(new Date())}</h1>
      <div className="mod-secici" role="radiogroup" aria-label="Çalışma modu">
        {MODLAR.map((m) => (
          <button key={m.mode} type="button" role="radio" aria-checked={mode === m.mode} className={`mod${mode === m.mode ? ' secili' : ''}`} onClick={() => onMode(m.mode)}>
            {m.icon}
            <span>{m.label}</span>
          </button>
        ))}
      </div>
    </section>
  );
}
