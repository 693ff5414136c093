import { useEffect, useState } from 'react';
import type { User } from '@supabase/supabase-js';
import { oku, yaz } from '../depolama';
import { avatarAdresi, avatarRengi, basHarfler, type KisiMeta } from './kisi';

const GECIKMELER = [1500, 3000, 4500];

// A small https image is kept as a data address so the avatar shows at once next time.
async function onbellegeAl(url: string): Promise<void> {
  if (!url.startsWith('https://')) return;
  const res = await fetch(url, { referrerPolicy: 'no-referrer' });
  const blob = await res.blob();
  if (!res.ok || !blob.type.startsWith('image/') || blob.size > 300000) return;
  const data = await new Promise<string>((resolve, reject) => {
    const r = new FileReader();
    r.onload = () => resolve(String(r.result));
    r.onerror = () => reject(r.error);
    r.readAsDataURL(blob);
  });
  yaz(`mizanet.avatar.v1:${url}`, data);
}

export function Avatar({ user, size }: { user: User; size: number }) {
  const meta = user.user_metadata as KisiMeta;
  const url = avatarAdresi(meta);
  const [deneme, setDeneme] = useState(0);
  const [bozuk, setBozuk] = useState(false);
  const cached = url ? oku(`mizanet.avatar.v1:${url}`) : null;

  useEffect(() => {
    if (url && !cached) onbellegeAl(url).catch(() => undefined);
  }, [url, cached]);

  function hata() {
    if (deneme >= GECIKMELER.length) return setBozuk(true);
    setTimeout(() => setDeneme((d) => d + 1), GECIKMELER[deneme]);
  }

  if (url && !bozuk) {
    const src = cached ?? `${url}${deneme ? `${url.includes('?') ? '&' : '?'}r=${deneme}` : ''}`;
    return <img className="avatar" src={src} alt="" width={size} height={size} referrerPolicy="no-referrer" onError={hata} />;
  }
  const name = (typeof meta?.full_name === 'string' ? meta.full_name : typeof meta?.name === 'string' ? meta.name : '') || null;
  const renk = avatarRengi(user.id || user.email);
  return (
    <span className="avatar" style={{ width: size, height: size, fontSize: size * 0.4, ...renk }} aria-hidden="true">
      {basHarfler(name, user.email)}
    </span>
  );
}
