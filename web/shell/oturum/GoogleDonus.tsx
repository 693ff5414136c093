import { Suspense, lazy, useEffect, useState, type ReactNode } from 'react';
import { arkaUc } from '../arkauc';
import { ayarlar } from '../ayarlar';
import { oku, sil } from '../depolama';
import { HataKutusu } from './HataKutusu';
import { ONAY_SURUMU, bekleyenOnaylar, onayHatasi, type Onaylar } from './kurallar';
import { cikisPenceresiAc } from './oturum';

// Loaded only when consents are missing; most sign-ins never need it.
const OnayKutulari = lazy(() => import('./OnayKutulari').then((m) => ({ default: m.OnayKutulari })));

const TURLER: [keyof Onaylar, string][] = [
  ['terms', 'terms'],
  ['kvkkNotice', 'kvkk_notice'],
  ['transferAbroad', 'transfer_abroad'],
];

async function onaylariYaz(o: Onaylar): Promise<void> {
  for (const [key, kind] of TURLER) {
    if (!o[key]) continue;
    const { error } = await arkaUc().rpc('set_consent', { p_kind: kind, p_version: ONAY_SURUMU, p_granted: true });
    if (error) console.warn('[GoogleDonus] rıza kaydı yazılamadı', error.message);
  }
}

// Desktop, after a Google sign-in started here: the account's consents must be complete.
export function GoogleDonus({ children }: { children: ReactNode }) {
  const [durum, setDurum] = useState<'kontrol' | 'eksik' | 'tamam'>(() => (oku('mizanet.google_bekliyor', 'session') === '1' ? 'kontrol' : 'tamam'));
  const [onay, setOnay] = useState<Onaylar>({ terms: false, kvkkNotice: false, transferAbroad: false });
  const [hata, setHata] = useState<string | null>(null);

  useEffect(() => {
    if (durum !== 'kontrol') return;
    void (async () => {
      const pending = bekleyenOnaylar(oku('mizanet.pending_consents', 'session'), Date.now());
      sil('mizanet.pending_consents', 'session');
      if (pending && !onayHatasi(pending, '')) {
        await onaylariYaz(pending);
        sil('mizanet.google_bekliyor', 'session');
        return setDurum('tamam');
      }
      const { data } = await arkaUc().from('user_consents').select('kind, version, granted').eq('version', ONAY_SURUMU).eq('granted', true);
      const kinds = new Set((data ?? []).map((r: { kind: string }) => r.kind));
      if (TURLER.every(([, kind]) => kinds.has(kind))) {
        sil('mizanet.google_bekliyor', 'session');
        setDurum('tamam');
      } else setDurum('eksik');
    })();
  }, [durum]);

  if (durum === 'tamam') return <>{children}</>;
  if (durum === 'kontrol') return <div className="ortala"><span className="donen" role="progressbar" aria-label="Yükleniyor" /></div>;
  return (
    <div className="ortala beyaz">
      <div className="kart kapi-kart">
        <h1>Son bir adım</h1>
        <p>Google doğrulaması tamam. Hesabınızı kullanmaya başlamadan önce aşağıdaki onaylar gerekiyor.</p>
        <Suspense fallback={<span className="donen" role="progressbar" aria-label="Yükleniyor" />}>
          <OnayKutulari value={onay} onChange={setOnay} />
        </Suspense>
        {hata && <HataKutusu mesaj={hata} />}
        <button
          type="button"
          className="dugme birincil genis"
          onClick={async () => {
            const h = onayHatasi(onay, ayarlar.supportEmail);
            if (h) return setHata(h);
            await onaylariYaz(onay);
            sil('mizanet.google_bekliyor', 'session');
            setDurum('tamam');
          }}
        >
          Onayla ve devam et
        </button>
        <button
          type="button"
          className="metin-dugme"
          onClick={() => {
            sil('mizanet.google_bekliyor', 'session');
            cikisPenceresiAc();
            void arkaUc().auth.signOut({ scope: 'local' });
          }}
        >
          Vazgeç, çıkış yap
        </button>
      </div>
    </div>
  );
}
