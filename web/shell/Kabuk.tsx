// The workspace shell: one view at a time, the sidebar, history, settings and shell events.
import { Suspense, useCallback, useEffect, useMemo, useRef, useState } from 'react';
import type { User } from '@supabase/supabase-js';
import { AyarlarPaneli } from './AyarlarPaneli';
import { CalismaAlani } from './CalismaAlani';
import { ANAHTAR, oku, yaz } from './depolama';
import { isDesktop } from './desktop';
import { GorunumGecmisi } from './gecmis';
import {
  gorunumAnahtari,
  gorunumBileseni,
  gorunumVar,
  ilkGorunum,
  kayitliBolumuOku,
  sayfaAdi,
  sonModuOku,
  type ViewKey,
  type WorkspaceMode,
  type WorkspacePhase,
} from './gorunumler';
import { Kenar, UstCubuk, type KenarBicimi } from './Kenar';
import { kaynagiBagla, kayitliKaynak } from './kaynak';
import { ekranSinifi, logEvent, logPageView, oturumKimligi } from './kullanim';
import { ayarBolumu, olayDinle, swHedefi, type AyarBolumu } from './olaylar';
import { cihaziKaydet } from './oturum/cihaz';

const DAR = '(max-width: 767px)';

function useDarEkran(): boolean {
  const [dar, setDar] = useState(() => window.matchMedia(DAR).matches);
  useEffect(() => {
    const mq = window.matchMedia(DAR);
    const on = () => setDar(mq.matches);
    mq.addEventListener('change', on);
    return () => mq.removeEventListener('change', on);
  }, []);
  return dar;
}

// `src` as the address carried it when the page started.
const baslangicSrc = new URLSearchParams(window.location.search).get('src') ?? undefined;

function oturumBaslangici(): void {
  const sid = oturumKimligi();
  if (oku(ANAHTAR.sidBaslangic, 'session') === sid) return;
  yaz(ANAHTAR.sidBaslangic, sid, 'session');
  const k = kayitliKaynak();
  logEvent(
    'session_start',
    {
      app: 'agent',
      sid,
      mobile: window.innerWidth <= 767,
      pwa: window.matchMedia('(display-mode: standalone)').matches,
      desktop: isDesktop(),
      screen: ekranSinifi(window.innerWidth),
      ref_host: k?.ref_host,
      utm_source: k?.utm_source,
      utm_medium: k?.utm_medium,
      utm_campaign: k?.utm_campaign,
      src: baslangicSrc,
    },
    { dedupeKey: 'session_start', windowMs: 60000 },
  );
}

export function Kabuk({ user }: { user: User }) {
  const dar = useDarEkran();
  const [view, setView] = useState<ViewKey>(() => ilkGorunum(window.location.hash, oku(ANAHTAR.gorunum)));
  const [mode, setMode] = useState<WorkspaceMode>(() => sonModuOku(oku(ANAHTAR.sonMod)));
  const [phase, setPhase] = useState<WorkspacePhase>('empty');
  const [genis, setGenis] = useState(() => !window.matchMedia(DAR).matches && oku(ANAHTAR.kenarGenis) !== '0');
  const [cekmece, setCekmece] = useState(false);
  const [ayarlar, setAyarlar] = useState<{ acik: boolean; name: AyarBolumu | null; n: number }>({ acik: false, name: null, n: 0 });
  const [wsCounter, setWsCounter] = useState(0);
  // The tab the calculators open at; a higher nonce switches an open view.
  const [hesapNiyeti, setHesapNiyeti] = useState<{ tab: string; nonce: number } | null>(null);
  // Set when a conversation opened the calculators, so that they offer the way back to it.
  const [hesapSohbetten, setHesapSohbetten] = useState(false);
  const [savedSection] = useState(() => kayitliBolumuOku(oku(ANAHTAR.kayitliBolum)));
  const gecmis = useMemo(() => new GorunumGecmisi(window.history), []);
  const baslangic = useRef(view);

  const goster = useCallback(
    (next: ViewKey) => {
      if (!gorunumVar(next)) return;
      setView((prev) => {
        if (prev === 'admin' && next !== 'admin') window.history.replaceState(window.history.state, '', window.location.pathname + window.location.search);
        if (prev === 'workspace' && next !== 'workspace') setPhase('empty');
        return next;
      });
      gecmis.gecis(next);
      if (next !== 'admin') yaz(ANAHTAR.gorunum, next);
      setCekmece(false);
    },
    [gecmis],
  );

  const yeniCalisma = useCallback(
    (m?: WorkspaceMode) => {
      if (m) setMode(m);
      setPhase('empty');
      setWsCounter((c) => c + 1);
      goster('workspace');
    },
    [goster],
  );

  // Open calculator (tab), the workspace's action for a conversation.
  const hesaplayiciAc = useCallback(
    (tab: string) => {
      setHesapNiyeti((n) => ({ tab, nonce: (n?.nonce ?? 0) + 1 }));
      setHesapSohbetten(true);
      goster('calculators');
    },
    [goster],
  );

  const ayarlariAc = useCallback((name: AyarBolumu | null) => setAyarlar((s) => ({ acik: true, name, n: s.n + 1 })), []);

  // Start: the first view enters the history like any other, then the once-per-start work.
  useEffect(() => {
    if (baslangic.current !== 'workspace') gecmis.gecis(baslangic.current);
    oturumBaslangici();
    cihaziKaydet(user);
    kaynagiBagla(user);
    const params = new URLSearchParams(window.location.search);
    const istenen = params.get('ayarlar');
    if (istenen !== null) {
      params.delete('ayarlar');
      const q = params.toString();
      window.history.replaceState(window.history.state, '', window.location.pathname + (q ? `?${q}` : '') + window.location.hash);
      if (/^[a-z]+$/.test(istenen)) {
        const bolum = ayarBolumu(istenen);
        setTimeout(() => ayarlariAc(bolum), 0);
      }
    }
  }, []);

  useEffect(() => {
    const onPop = () => {
      if (gecmis.geri()) {
        setView('workspace');
        yaz(ANAHTAR.gorunum, 'workspace');
      }
    };
    window.addEventListener('popstate', onPop);
    const onSw = (e: MessageEvent) => {
      const hedef = swHedefi(e.data);
      if (hedef) goster(hedef);
    };
    navigator.serviceWorker?.addEventListener('message', onSw);
    const stops = [
      olayDinle('mizanet:open-settings', (d) => ayarlariAc(ayarBolumu(d?.section))),
      olayDinle('mizanet:dosya-ac', () => goster('caseFiles')),
      olayDinle('mizanet:dilekce-baslat', () => yeniCalisma('dilekce')),
      olayDinle('mizanet:sohbet-baslat', () => yeniCalisma('sohbet')),
      olayDinle('mizanet:kapak-ac', () => {
        setHesapNiyeti((n) => ({ tab: 'kapak', nonce: (n?.nonce ?? 0) + 1 }));
        goster('calculators');
      }),
      olayDinle('mizanet:uyap-ac', () => goster('uyap')),
    ];
    return () => {
      window.removeEventListener('popstate', onPop);
      navigator.serviceWorker?.removeEventListener('message', onSw);
      stops.forEach((s) => s());
    };
  }, [gecmis, goster, yeniCalisma, ayarlariAc]);

  useEffect(() => {
    logPageView(sayfaAdi(view, mode, ayarlar.acik));
  }, [view, mode, ayarlar.acik]);

  useEffect(() => {
    if (!dar) yaz(ANAHTAR.kenarGenis, genis ? '1' : '0');
  }, [genis, dar]);

  const modSec = (m: WorkspaceMode) => {
    setMode(m);
    if (m !== 'karsilastir') yaz(ANAHTAR.sonMod, m);
  };

  // A busy workspace folds the sidebar into a floating rail; an empty one gives the panel back.
  const yuzen = !dar && phase === 'busy';
  const bicim: KenarBicimi = dar ? 'drawer' : genis && !yuzen ? 'panel' : 'rail';

  const Bilesen = view === 'workspace' ? null : gorunumBileseni(view);
  const icerik =
    view === 'workspace' || !Bilesen ? (
      <CalismaAlani key={gorunumAnahtari('workspace', savedSection, wsCounter)} user={user} mode={mode} onMode={modSec} onHesaplayici={hesaplayiciAc} />
    ) : (
      <Suspense
        fallback={
          <div className="ortala">
            <span className="donen" role="progressbar" aria-label="Yükleniyor" />
          </div>
        }
      >
        <Bilesen
          key={gorunumAnahtari(view, savedSection, wsCounter)}
          section={savedSection}
          {...(view === 'calculators' ? { intent: hesapNiyeti, fromConversation: hesapSohbetten } : {})}
        />
      </Suspense>
    );

  return (
    <div className={`kabuk kabuk-${bicim}`} data-gorunum={view}>
      {dar && <UstCubuk onMenu={() => setCekmece(true)} />}
      {dar && cekmece && <div className="cekmece-perde" onClick={() => setCekmece(false)} />}
      <Kenar
        bicim={bicim}
        acik={dar ? cekmece : false}
        view={view}
        user={user}
        onYeni={() => yeniCalisma()}
        onView={(v) => {
          if (v === 'calculators') setHesapSohbetten(false);
          goster(v);
        }}
        onAyarlar={() => {
          setCekmece(false);
          ayarlariAc(null);
        }}
        onGenislet={() => setGenis(true)}
        onDaralt={() => setGenis(false)}
        onKapat={() => setCekmece(false)}
      />
      <main className="icerik">{icerik}</main>
      <AyarlarPaneli user={user} acik={ayarlar.acik} istek={ayarlar} onClose={() => setAyarlar((s) => ({ ...s, acik: false }))} />
    </div>
  );
}
