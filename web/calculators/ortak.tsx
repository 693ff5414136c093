// Pieces every calculator tab shares: the legal-data hook, number fields, the copy button,
// the source box and the result log.
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { showToast } from '../shell/toast';
import { logEvent } from '../shell/kullanim';
import { sitePage } from '../shell/adresler';
import { formatDmy, formatLongDate, isIsoDate, istanbulToday, msUntilNextIstanbulDay } from './dates';
import { legalData } from './legalData';
import type { LegalDataSet } from './legalDataTypes';

export function useLegalData(): LegalDataSet {
  const [set, setSet] = useState(() => legalData.current());
  useEffect(() => legalData.subscribe(setSet), []);
  return set;
}

// Today's Istanbul date, re-read after midnight, on focus and when the page shows again.
export function useBugun(): string {
  const [bugun, setBugun] = useState(() => istanbulToday());
  useEffect(() => {
    const tazele = () => setBugun(istanbulToday());
    let timer = setTimeout(function tik() {
      tazele();
      timer = setTimeout(tik, msUntilNextIstanbulDay() + 1000);
    }, msUntilNextIstanbulDay() + 1000);
    const gorunur = () => document.visibilityState === 'visible' && tazele();
    window.addEventListener('focus', tazele);
    document.addEventListener('visibilitychange', gorunur);
    return () => {
      clearTimeout(timer);
      window.removeEventListener('focus', tazele);
      document.removeEventListener('visibilitychange', gorunur);
    };
  }, []);
  return bugun;
}

// Logs a shown result once per distinct input; "edited" once the inputs left their first state.
export function useSonucKaydi(calc: string, girdiAnahtari: string, ok: boolean | null, baglam: Record<string, unknown> = {}): void {
  const ilk = useRef(girdiAnahtari);
  useEffect(() => {
    if (ok === null) return;
    const edited = girdiAnahtari !== ilk.current;
    logEvent('calc_result', { calc, edited, ok, ...baglam }, { dedupeKey: `calc:${calc}:${edited ? 'edit' : 'open'}` });
  }, [calc, girdiAnahtari, ok]);
}

export async function panoyaKopyala(metin: string, basari: string): Promise<void> {
  try {
    await navigator.clipboard.writeText(metin);
    showToast(basari, { kind: 'success' });
  } catch {
    showToast('Kopyalanamadı; tarayıcı pano iznini engelledi.');
  }
}

export function KopyalaDugmesi({ metin, etiket = 'Sonucu kopyalayın', basari = 'Sonuç kopyalandı.' }: { metin: string; etiket?: string; basari?: string }) {
  return (
    <button type="button" className="hs-kopyala" onClick={() => void panoyaKopyala(metin, basari)}>
      {etiket}
    </button>
  );
}

export function Alan({ etiket, ipucu, children }: { etiket: string; ipucu?: ReactNode; children: ReactNode }) {
  return (
    <label className="hs-alan">
      <span className="hs-etiket">{etiket}</span>
      {children}
      {ipucu && <small className="hs-ipucu">{ipucu}</small>}
    </label>
  );
}

export function TutarGirdisi(p: { value: string; onChange: (v: string) => void; placeholder?: string; ad?: string }) {
  return (
    <input
      type="text"
      inputMode="decimal"
      autoComplete="off"
      name={p.ad}
      value={p.value}
      placeholder={p.placeholder}
      onChange={(e) => p.onChange(e.target.value)}
    />
  );
}

// The browser shows a date field in its own locale's order; the day is spelled out beside it.
export function TarihGirdisi(p: { value: string; onChange: (v: string) => void; ad?: string }) {
  return (
    <span className="hs-tarih">
      <input type="date" name={p.ad} value={p.value} onChange={(e) => p.onChange(e.target.value)} />
      {isIsoDate(p.value) && <small className="hs-tarih-yazi">{formatLongDate(p.value)}</small>}
    </span>
  );
}

export function Satir({ ad, deger, ek, vurgu }: { ad: ReactNode; deger: ReactNode; ek?: ReactNode; vurgu?: boolean }) {
  return (
    <tr className={vurgu ? 'hs-vurgu' : undefined}>
      <th scope="row">
        {ad}
        {ek && <small> {ek}</small>}
      </th>
      <td>{deger}</td>
    </tr>
  );
}

export interface KaynakKutusuProps {
  kaynaklar: string;
  dogrulamaTarihi: string | null;
  ayrinti: string;
  dogrulanmamis?: string | null;
}

export function KaynakKutusu(p: KaynakKutusuProps) {
  return (
    <aside className="hs-kaynak" aria-label="Kaynak">
      {p.dogrulanmamis && <p className="hs-dogrulanmamis">{p.dogrulanmamis}</p>}
      <p>
        <strong>Resmî verilerden kontrol edin.</strong> Bu hesaplama bilgi amaçlıdır; resmî bir tespit ya da hukuki görüş değildir. Sonucu
        kullanmadan önce {p.kaynaklar} ile karşılaştırın.
        {p.dogrulamaTarihi && ` Hesapta kullanılan oran ve tutarlar ${formatDmy(p.dogrulamaTarihi.slice(0, 10))} itibarıyla resmî kaynaklarla karşılaştırılmıştır.`}
        {' Nihai değerlendirme ve sorumluluk kullanıcıya aittir. '}
        <a href={sitePage('/yasal-uyari#hesaplama')} target="_blank" rel="noopener noreferrer">
          Yasal Uyarı
        </a>
      </p>
      <p className="hs-ayrinti">{p.ayrinti}</p>
    </aside>
  );
}

export function dogrulanmamisSatiri(ne: string, kaynak: string): string {
  return `Hesapta kullanılan ${ne} doğrulanmamış tahmini değerler içeriyor. Sonucu kullanmadan önce ${kaynak}'ndan teyit edin.`;
}

export function Notlar({ notlar }: { notlar: readonly string[] }) {
  if (!notlar.length) return null;
  return (
    <ul className="hs-notlar">
      {notlar.map((n) => (
        <li key={n}>{n}</li>
      ))}
    </ul>
  );
}
