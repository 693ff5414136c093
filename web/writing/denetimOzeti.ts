import type { DenetimBulgusu } from './denetimTurleri';
import type { DenetimDurumu } from './dilekceDenetimi';
import type { OnKontrolBulgusu } from './onKontrol';
import { yerTutuculariBul } from './yerTutucu';

export type OzetRengi = 'kirmizi' | 'amber' | 'notr';

/** One row of the expanded findings list. */
export interface OzetSatiri {
  kod: string;
  etiket: 'Eksik' | 'Uyarı' | 'Not' | 'Alan';
  renk: OzetRengi;
  mesaj: string;
  dayanak?: string;
  /** Text to select in the editor when the row is clicked. */
  alinti?: string;
  /** For the unfilled-field row: the first few field names. */
  alanlar?: string[];
}

export interface DenetimOzeti {
  eksik: number;
  uyari: number;
  bosAlan: number;
  denetleniyor: boolean;
  sorunYok: boolean;
  /** Present once an audit has answered. */
  ipucu?: string;
  satirlar: OzetSatiri[];
}

const GOSTERILEN_ALAN = 4;

function denetimSatiri(b: DenetimBulgusu): OzetSatiri {
  const [etiket, renk]: [OzetSatiri['etiket'], OzetRengi] =
    b.onem === 'ENGEL' ? ['Eksik', 'kirmizi'] : b.onem === 'UYARI' ? ['Uyarı', 'amber'] : ['Not', 'notr'];
  return {
    kod: b.kod, etiket, renk, mesaj: b.mesaj,
    ...(b.dayanak ? { dayanak: b.dayanak } : {}), ...(b.alinti ? { alinti: b.alinti } : {}),
  };
}

function yerelSatir(b: OnKontrolBulgusu): OzetSatiri {
  return {
    kod: b.kod, etiket: b.onem === 'UYARI' ? 'Uyarı' : 'Not', renk: b.onem === 'UYARI' ? 'amber' : 'notr',
    mesaj: b.mesaj, ...(b.dayanak ? { dayanak: b.dayanak } : {}),
  };
}

/** What the control bar shows: counts, the state word, the tooltip and the expanded list in its order. */
export function denetimOzeti(metin: string, denetim: DenetimDurumu, yerel: readonly OnKontrolBulgusu[]): DenetimOzeti {
  const bulgular = denetim.sonuc?.bulgular ?? [];
  const onemli = (onem: DenetimBulgusu['onem']) => bulgular.filter((b) => b.onem === onem).map(denetimSatiri);
  const yerelOnem = (onem: OnKontrolBulgusu['onem']) => yerel.filter((b) => b.onem === onem).map(yerelSatir);
  const alanlar = yerTutuculariBul(metin);
  const eksikler = onemli('ENGEL');
  const uyarilar = [...onemli('UYARI'), ...yerelOnem('UYARI')];
  const satirlar: OzetSatiri[] = [
    ...eksikler,
    ...(alanlar.length > 0
      ? [{ kod: 'ALAN', etiket: 'Alan' as const, renk: 'amber' as const, mesaj: `${alanlar.length} alan doldurulmadı`, alanlar: alanlar.slice(0, GOSTERILEN_ALAN) }]
      : []),
    ...uyarilar,
    ...onemli('BILGI'),
    ...yerelOnem('BILGI'),
  ];
  return {
    eksik: eksikler.length,
    uyari: uyarilar.length,
    bosAlan: alanlar.length,
    denetleniyor: denetim.denetleniyor,
    sorunYok: !denetim.denetleniyor && satirlar.length === 0,
    ...(denetim.sonuc?.turAdi
      ? { ipucu: `${denetim.sonuc.turAdi} olarak denetlendi: zorunlu unsurlar, kanun maddeleri, karar künyeleri ve süreler` }
      : {}),
    satirlar,
  };
}
