// The calculators view: a header with the tariff year and data source, the tab list and one tab.
import { lazy, Suspense, useEffect, useState, type ComponentType } from 'react';
import { ArrowLeft, ChatCircle } from '@phosphor-icons/react';
import type { GorunumProps } from '../shell/gorunumler';
import { takeCoverPrefill, type CoverPrefillRecord } from './coverPrefill';
import { legalData } from './legalData';
import { tabloOku } from './legalDataFetch';
import { useBugun, useLegalData } from './ortak';
import { BAKIM_BASLIK, BAKIM_METNI, bakimda, ilkSekme, niyetOku, SEKMELER, type SekmeId, VERI_KAYNAGI_METNI } from './sekmeler';
import KapakSekmesi from './KapakSekmesi';
import './hesaplayicilar.css';

const SEKME_BILESENLERI: Record<Exclude<SekmeId, 'kapak'>, ComponentType> = {
  sure: lazy(() => import('./SureSekmesi')),
  harc: lazy(() => import('./HarcSekmesi')),
  faiz: lazy(() => import('./FaizSekmesi')),
  infaz: lazy(() => import('./InfazSekmesi')),
  iscilik: lazy(() => import('./IscilikSekmesi')),
};

// Looks at a waiting UYAP pre-fill without taking it; the cover-account tab removes it once shown.
function onDoluBak(): CoverPrefillRecord | null {
  try {
    return takeCoverPrefill({ getItem: (k) => sessionStorage.getItem(k), setItem: () => {}, removeItem: () => {} });
  } catch {
    return null;
  }
}

const zamanBicimi = new Intl.DateTimeFormat('tr-TR', { dateStyle: 'short', timeStyle: 'short', timeZone: 'Europe/Istanbul' });

export default function HesaplayicilarGorunumu({ intent, fromConversation }: GorunumProps) {
  const set = useLegalData();
  const yil = useBugun().slice(0, 4);
  const [onDolu, setOnDolu] = useState(onDoluBak);
  const [sekme, setSekme] = useState<SekmeId>(() => ilkSekme(intent, onDolu !== null));
  const [kapakSurumu, setKapakSurumu] = useState(0);
  const niyet = niyetOku(intent);

  useEffect(() => {
    void legalData.refresh(tabloOku).catch(() => undefined);
  }, []);

  // A newer intent from the shell switches the tab.
  useEffect(() => {
    if (niyet) setSekme(niyet.tab);
  }, [niyet?.tab, niyet?.nonce]);

  // The UYAP page may ask for a cover account while the view is already open.
  useEffect(() => {
    const ac = () => {
      setOnDolu(onDoluBak());
      setKapakSurumu((n) => n + 1);
      setSekme('kapak');
    };
    window.addEventListener('mizanet:kapak-ac', ac);
    return () => window.removeEventListener('mizanet:kapak-ac', ac);
  }, []);

  const etiket = SEKMELER.find((s) => s.id === sekme)!.label;
  const ipucu = `Tarife verisi: ${VERI_KAYNAGI_METNI[set.source]}${set.fetchedAt ? ` (${zamanBicimi.format(new Date(set.fetchedAt))})` : ''}`;
  const Bilesen = sekme === 'kapak' ? null : SEKME_BILESENLERI[sekme];

  return (
    <div className="hesaplayicilar">
      <header className="hs-baslik">
        <button type="button" className="hs-geri" onClick={() => history.back()}>
          {fromConversation ? (
            <>
              <ChatCircle size={18} /> Sohbete dönün
            </>
          ) : (
            <>
              <ArrowLeft size={18} /> Geri
            </>
          )}
        </button>
        <h1>{etiket} hesaplayıcı</h1>
        <span className={`hs-rozet${set.source === 'bundled' ? ' hs-rozet-yerel' : ''}`} title={ipucu} data-kaynak={set.source}>
          {yil}
        </span>
      </header>
      <div className="hs-duzen">
        <nav className="hs-sekmeler" role="tablist" aria-label="Hesaplayıcılar">
          {SEKMELER.map((s) => (
            <button key={s.id} type="button" role="tab" aria-selected={s.id === sekme} data-sekme={s.id} className={s.id === sekme ? 'secili' : undefined} onClick={() => setSekme(s.id)}>
              {s.label}
            </button>
          ))}
        </nav>
        <main className="hs-icerik" role="tabpanel" aria-label={etiket}>
          {bakimda(sekme) ? (
            <section className="hs-bakim" role="status">
              <h2>{BAKIM_BASLIK}</h2>
              <p>{BAKIM_METNI}</p>
            </section>
          ) : Bilesen ? (
            <Suspense fallback={<p className="hs-bos">Yükleniyor…</p>}>
              <Bilesen key={sekme} />
            </Suspense>
          ) : (
            <KapakSekmesi key={`kapak:${kapakSurumu}`} onDolu={onDolu} />
          )}
        </main>
      </div>
    </div>
  );
}
