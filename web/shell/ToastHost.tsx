import { useEffect, useState } from 'react';
import { CheckCircle, WarningCircle } from '@phosphor-icons/react';
import { watchToasts, type Toast } from './toast';

export function ToastHost() {
  const [list, setList] = useState<Toast[]>([]);
  useEffect(() => watchToasts(setList), []);
  const column = (position: Toast['position']) =>
    list
      .filter((t) => t.position === position)
      .map((t) => (
        <div key={t.id} className={`toast toast-${t.kind}`} role="status">
          {t.kind === 'success' ? <CheckCircle size={18} weight="fill" /> : <WarningCircle size={18} weight="fill" />}
          <span>{t.message}</span>
        </div>
      ));
  return (
    <>
      <div className="toast-alt">{column('bottom')}</div>
      <div className="toast-orta">{column('center')}</div>
    </>
  );
}
