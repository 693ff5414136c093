import type { CSSProperties, ReactNode } from 'react';
import { DILEKCE_DUZENI } from './sayfaDuzeni';
import { sayfaBloklari, type SayfaBlogu } from './sayfaGorunumu';
import { yerTutucuGorunumu, yerTutucuIpucu, yerTutucuParcalari } from './yerTutucu';
import './dilekce.css';

// The on-screen page uses the same measures as the Word, UDF and print outputs.
const SAYFA: CSSProperties = {
  width: `${DILEKCE_DUZENI.sayfaGenislikCm}cm`,
  minHeight: `${DILEKCE_DUZENI.sayfaYukseklikCm}cm`,
  padding: `${DILEKCE_DUZENI.kenarCm}cm`,
  fontFamily: `'${DILEKCE_DUZENI.aile}', 'Liberation Serif', serif`,
  fontSize: `${DILEKCE_DUZENI.punto}pt`,
  lineHeight: DILEKCE_DUZENI.satirAraligi,
};

/** A line with its unfilled fields shown as amber marks. */
export function AlanliMetin({ metin }: { metin: string }) {
  return (
    <>
      {yerTutucuParcalari(metin).map((p, i) =>
        'alan' in p ? (
          <mark key={i} className="dilekce-alan" title={yerTutucuIpucu(p.alan)}>
            {yerTutucuGorunumu(p.alan)}
          </mark>
        ) : (
          p.metin
        ),
      )}
    </>
  );
}

const satirlar = (liste: readonly string[]): ReactNode =>
  liste.map((s, i) => (
    <div key={i}>
      <AlanliMetin metin={s} />
    </div>
  ));

function Blok({ blok }: { blok: SayfaBlogu }) {
  switch (blok.tur) {
    case 'bosluk':
      return <div className="dilekce-bosluk" />;
    case 'mahkeme':
      return <p className="dilekce-mahkeme"><AlanliMetin metin={blok.metin} /></p>;
    case 'baslik':
      return <p className="dilekce-baslik"><AlanliMetin metin={blok.metin} /></p>;
    case 'madde':
      return (
        <div className="dilekce-madde">
          <span className="dilekce-madde-no">{blok.numara}.</span>
          <div>{satirlar(blok.satirlar)}</div>
        </div>
      );
    case 'etiket':
      return (
        <div className="dilekce-etiket">
          <span className="dilekce-etiket-ad">{blok.etiket}</span>
          <span className="dilekce-etiket-iki-nokta">:</span>
          <div>{satirlar([blok.deger, ...blok.devam])}</div>
        </div>
      );
    case 'imza':
    case 'sag':
      return <div className={blok.tur === 'imza' ? 'dilekce-imza' : 'dilekce-sag'}>{satirlar(blok.satirlar)}</div>;
    case 'paragraf':
      return <p className="dilekce-paragraf"><AlanliMetin metin={blok.metin} /></p>;
    case 'duz':
      return <pre className="dilekce-duz">{blok.metin}</pre>;
  }
}

/** A petition laid out as it will be filed. */
export function DilekceSayfasi({ metin }: { metin: string }) {
  return (
    <article className="dilekce-sayfa" style={SAYFA} lang="tr">
      {sayfaBloklari(metin).map((blok, i) => (
        <Blok key={i} blok={blok} />
      ))}
    </article>
  );
}
