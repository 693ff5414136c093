// The confirmation dialog: confirm(...) resolves true or false; Escape cancels, Enter confirms.
import { useEffect, useRef, useState } from 'react';

export type OnayTonu = 'normal' | 'tehlike';

interface Istek {
  title: string;
  description: string;
  confirmLabel: string;
  tone: OnayTonu;
  resolve: (ok: boolean) => void;
}

let show: ((req: Istek) => void) | null = null;

export function confirm(title: string, description: string, confirmLabel: string, tone: OnayTonu = 'normal'): Promise<boolean> {
  return new Promise((resolve) => {
    if (!show) {
      resolve(false);
      return;
    }
    show({ title, description, confirmLabel, tone, resolve });
  });
}

export function OnayHost() {
  const [req, setReq] = useState<Istek | null>(null);
  const confirmRef = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    show = (next) => setReq(next);
    return () => {
      show = null;
    };
  }, []);

  useEffect(() => {
    if (!req) return;
    confirmRef.current?.focus();
    const onKey = (e: KeyboardEvent) => {
      if (e.key === 'Escape') finish(false);
      else if (e.key === 'Enter') {
        e.preventDefault();
        finish(true);
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  });

  function finish(ok: boolean) {
    req?.resolve(ok);
    setReq(null);
  }

  if (!req) return null;
  return (
    <div className="perde perde-ust" onMouseDown={(e) => e.target === e.currentTarget && finish(false)}>
      <div className="dialog onay" role="alertdialog" aria-modal="true" aria-labelledby="onay-baslik" aria-describedby="onay-metin">
        <h2 id="onay-baslik">{req.title}</h2>
        <p id="onay-metin">{req.description}</p>
        <div className="dugmeler">
          <button type="button" className="dugme ikincil" onClick={() => finish(false)}>
            Vazgeç
          </button>
          <button ref={confirmRef} type="button" className={`dugme ${req.tone === 'tehlike' ? 'tehlike' : 'birincil'}`} onClick={() => finish(true)}>
            {req.confirmLabel}
          </button>
        </div>
      </div>
    </div>
  );
}
