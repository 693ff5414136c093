// The invitation from a link: the notice on the sign-in screens and the result banner after.
import { useEffect, useState } from 'react';
import { X } from '@phosphor-icons/react';
import { bekleyenDavet, davetiGonder, type DavetBandiDurumu } from './davet';
import { davetEdenBuro, katil } from './veri';
import './buro.css';

// Signed out: which office is waiting for this user.
export function DavetNotu() {
  const [buro, setBuro] = useState<string | null>(null);
  useEffect(() => {
    const token = bekleyenDavet();
    if (!token) return;
    let bitti = false;
    davetEdenBuro(token)
      .then((ad) => !bitti && setBuro(ad))
      .catch((e: unknown) => console.warn('[buro] davet okunamadı', e));
    return () => {
      bitti = true;
    };
  }, []);
  if (!buro) return null;
  return (
    <p className="bilgi-satiri" data-testid="davet-notu">
      {buro} sizi ekibine davet etti. Giriş yaptığınızda katılma isteğiniz büro sahibine iletilecek.
    </p>
  );
}

// Sent once per page life, however often the gate re-renders.
let gonderim: Promise<DavetBandiDurumu | null> | null = null;

export function DavetBandi() {
  const [bant, setBant] = useState<DavetBandiDurumu | null>(null);
  useEffect(() => {
    if (!bekleyenDavet()) return;
    gonderim ??= davetiGonder(katil);
    let bitti = false;
    void gonderim.then((b) => !bitti && setBant(b));
    return () => {
      bitti = true;
    };
  }, []);
  if (!bant) return null;
  return (
    <div className="davet-bandi" role="status" data-testid="davet-bandi">
      <div>
        <strong>{bant.baslik}</strong>
        <span>{bant.metin}</span>
      </div>
      <button type="button" className="ikon-dugme" aria-label="Kapat" title="Kapat" onClick={() => setBant(null)}>
        <X size={16} />
      </button>
    </div>
  );
}
