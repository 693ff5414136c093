// The sign-in gate: decides from the session what the user sees.
import { Suspense, lazy, useEffect, useState, type ReactNode } from 'react';
import type { RealtimeChannel, User } from '@supabase/supabase-js';
import { arkaUc } from '../arkauc';
import { isDesktop } from '../desktop';
import { DurumDialogu } from './DurumDialogu';
import { GoogleDonus } from './GoogleDonus';
import { hesapDurumuOku, hesapDurumunuDinle, hesapDurumunuYenile, type HesapDurumu } from './hesapDurumu';
import { kapaliHesapMesaji, kapiDurumu, zorlaCikisGerekli, type KapiDurumu } from './kurallar';
import { HataKutusu } from './HataKutusu';
import { DavetNotu } from '../buro/Davet';
import { ayarlar } from '../ayarlar';
import { cikisPenceresinde, cikisPenceresiniDinle, dondurmaNotuVar, sifreYenilemede, sifreYenilemeyiDinle, zorlaCikis } from './oturum';
import { TarayiciKarti } from './TarayiciKarti';

// The sign-in screens load only when someone needs them.
const GirisEkrani = lazy(() => import('./GirisEkrani').then((m) => ({ default: m.GirisEkrani })));
const DogrulamaKarti = lazy(() => import('./DogrulamaKarti').then((m) => ({ default: m.DogrulamaKarti })));

// React 18 knows no `inert` prop; the empty attribute is what the platform reads.
const INERT = { inert: '' } as Record<string, string>;

const Donen = () => (
  <div className="ortala">
    <span className="donen" role="progressbar" aria-label="Yükleniyor" />
  </div>
);

// While authed: standing now, every 60 s, on focus and visibility, and on the account channel.
function useHesapIzleme(user: User | null, aktif: boolean) {
  useEffect(() => {
    if (!aktif || !user) return;
    const kontrol = async () => {
      if (cikisPenceresinde()) return;
      await hesapDurumunuYenile();
      const { error } = await arkaUc().auth.getUser();
      if (error && zorlaCikisGerekli({ code: (error as { code?: string }).code, message: error.message, status: (error as { status?: number }).status })) {
        void zorlaCikis();
      }
    };
    void kontrol();
    const timer = setInterval(() => void kontrol(), 60000);
    const gorunur = () => document.visibilityState === 'visible' && void kontrol();
    const odak = () => void kontrol();
    document.addEventListener('visibilitychange', gorunur);
    window.addEventListener('focus', odak);
    // The channel admits only this user: join with the session's token, not the public key.
    let kanal: RealtimeChannel | null = null;
    let bitti = false;
    void (async () => {
      const { data } = await arkaUc().auth.getSession();
      if (bitti || !data.session) return;
      await arkaUc().realtime.setAuth(data.session.access_token);
      if (bitti) return;
      kanal = arkaUc()
        .channel(`hesap:${user.id}`)
        .on('broadcast', { event: 'hesap_kapandi' }, () => void kontrol())
        .subscribe();
    })();
    return () => {
      bitti = true;
      clearInterval(timer);
      document.removeEventListener('visibilitychange', gorunur);
      window.removeEventListener('focus', odak);
      if (kanal) void arkaUc().removeChannel(kanal);
    };
  }, [aktif, user?.id]);
}

// `children` draws the workspace; `canli` is false while it only shows through, inert.
export function Kapi({ children }: { children: (user: User, canli: boolean) => ReactNode }) {
  const [user, setUser] = useState<User | null>(null);
  const [durum, setDurum] = useState<KapiDurumu>('checking');
  const [hesap, setHesap] = useState<HesapDurumu>(hesapDurumuOku());
  const [, yenile] = useState(0);
  const desktop = isDesktop();
  const [kapali] = useState(dondurmaNotuVar);

  useEffect(() => {
    const auth = arkaUc().auth;
    const uygula = (u: User | null) => {
      setUser(u);
      setDurum(kapiDurumu(u));
    };
    void auth.getSession().then(({ data }) => uygula(data.session?.user ?? null));
    const { data } = auth.onAuthStateChange((_event, session) => uygula(session?.user ?? null));
    const onShow = (e: PageTransitionEvent) => e.persisted && void auth.getSession().then(({ data: d }) => uygula(d.session?.user ?? null));
    window.addEventListener('pageshow', onShow);
    const stopHesap = hesapDurumunuDinle(setHesap);
    const stopPencere = cikisPenceresiniDinle(() => yenile((n) => n + 1));
    const stopYenileme = sifreYenilemeyiDinle(() => yenile((n) => n + 1));
    return () => {
      stopYenileme();
      data.subscription.unsubscribe();
      window.removeEventListener('pageshow', onShow);
      stopHesap();
      stopPencere();
    };
  }, []);

  useEffect(() => {
    if (durum === 'authed') void hesapDurumunuYenile();
  }, [durum, user?.id]);

  // The spinner of the sign-out window ends even when no auth event follows.
  useEffect(() => {
    if (durum !== 'anon' || !cikisPenceresinde()) return;
    const t = setTimeout(() => yenile((n) => n + 1), 10500);
    return () => clearTimeout(t);
  });

  useHesapIzleme(user, durum === 'authed');

  if (durum === 'checking' || cikisPenceresinde()) return <Donen />;

  if (durum === 'unverified') {
    const kart = (
      <Suspense fallback={<Donen />}>
        <DogrulamaKarti email={user?.email ?? ''} />
      </Suspense>
    );
    if (desktop) return <div className="ortala beyaz">{kart}</div>;
    return <Pasif icerik={user ? children(user, false) : null} ust={kart} />;
  }

  if (durum === 'anon' || (desktop && sifreYenilemede())) {
    if (desktop)
      return (
        <Suspense fallback={<Donen />}>
          <GirisEkrani
            kayitKapali={kapali}
            ust={
              <>
                {kapali && <HataKutusu mesaj={kapaliHesapMesaji(ayarlar.supportEmail)} />}
                <DavetNotu />
              </>
            }
          />
        </Suspense>
      );
    return <Pasif icerik={user ? children(user, false) : null} ust={<TarayiciKarti kapali={kapali} />} />;
  }

  if (!user) return <Donen />;
  if (hesap) {
    return (
      <>
        <div className="bulanik" {...INERT} aria-hidden="true">
          {children(user, false)}
        </div>
        <DurumDialogu durum={hesap} />
      </>
    );
  }
  return desktop ? <GoogleDonus>{children(user, true)}</GoogleDonus> : <>{children(user, true)}</>;
}

// The workspace visible but unusable behind a dimmed backdrop, with a card on top.
function Pasif({ icerik, ust }: { icerik: ReactNode; ust: ReactNode }) {
  return (
    <>
      <div className="pasif" {...INERT} aria-hidden="true">
        {icerik}
      </div>
      <div className="perde">{ust}</div>
    </>
  );
}
