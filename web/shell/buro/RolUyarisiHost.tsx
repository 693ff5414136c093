// The dialog that explains an action the office role forbids.
import { useEffect, useState } from 'react';
import type { RolUyarisi } from './metinler';
import { rolUyarisiSahnesi } from './rolUyarisi';

export function RolUyarisiHost() {
  const [uyari, setUyari] = useState<RolUyarisi | null>(null);
  useEffect(() => {
    rolUyarisiSahnesi(setUyari);
    return () => rolUyarisiSahnesi(null);
  }, []);
  useEffect(() => {
    if (!uyari) return;
    // Caught on the way down, so Escape closes the notice and not the panel beneath it.
    const onKey = (e: KeyboardEvent) => {
      if (e.key !== 'Escape') return;
      e.stopPropagation();
      setUyari(null);
    };
    document.addEventListener('keydown', onKey, true);
    return () => document.removeEventListener('keydown', onKey, true);
  }, [uyari]);
  if (!uyari) return null;
  return (
    <div className="perde perde-ust" onMouseDown={(e) => e.target === e.currentTarget && setUyari(null)}>
      <div className="dialog" role="alertdialog" aria-modal="true" aria-labelledby="rol-uyari-baslik" aria-describedby="rol-uyari-metin">
        <h2 id="rol-uyari-baslik">{uyari.baslik}</h2>
        <p id="rol-uyari-metin">{uyari.metin}</p>
        <div className="dugmeler">
          <button type="button" className="dugme birincil" autoFocus onClick={() => setUyari(null)}>
            Tamam
          </button>
        </div>
      </div>
    </div>
  );
}
