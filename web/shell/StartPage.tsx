import { useEffect, useState } from 'react';
import { bridgeCall, isDesktop } from './desktop';
import './look.css';

// The landing screen until the workspace frame is in place: who we are and which build runs.
export function StartPage() {
  const desktop = isDesktop();
  const [version, setVersion] = useState<string | null>(null);

  useEffect(() => {
    if (!desktop) return;
    bridgeCall<string>('app.version').then(setVersion, (err: unknown) => console.warn('[app]', err));
  }, [desktop]);

  return (
    <main className="baslangic">
      <img className="baslangic-amblem" src="/mizanet-sekme.svg" alt="" width={72} height={72} />
      <h1>Mizanet AI</h1>
      <p className="baslangic-alt">Türk hukuku için yapay zeka asistanı</p>
      <p className="baslangic-surum" data-testid="surum">
        {desktop ? `Masaüstü uygulaması${version ? ` · sürüm ${version}` : ''}` : 'Tarayıcı'}
      </p>
    </main>
  );
}
