import { bulletMarker, numberMarker } from './listeIsaretleri';
import { flag, num, type XmlOge } from './xmlOkuyucu';

export type Parca =
  | { tur: 'metin'; metin: string; oge: XmlOge }
  | { tur: 'sekme' }
  | { tur: 'bosluk' }
  | { tur: 'resim'; oge: XmlOge };

export interface OkunanParagraf {
  parcalar: Parca[];
  /** List marker ("1.", "ii.", "•") or null. */
  isaret: string | null;
  /** Non-blank characters taken from the document text. */
  kapsama: number;
}

/** One counter per ListId, in document order over the whole document. */
export type ListeSayaclari = Map<string, number>;

const SIFIR_GENISLIK = /\u200B/g;

/** Non-blank characters, counted in UTF-16 code units like the ranges. */
export function bosOlmayanSay(s: string): number {
  return s.replace(/\s+/g, '').length;
}

export function listeParagrafi(p: XmlOge): boolean {
  return 'Bulleted' in p.attrs || 'Numbered' in p.attrs;
}

export function paragrafOku(p: XmlOge, belgeMetni: string, sayaclar: ListeSayaclari): OkunanParagraf {
  const liste = listeParagrafi(p);
  const parcalar: Parca[] = [];
  let kapsama = 0;
  for (const c of p.children) {
    if (c.tag === 'content') {
      const baslangic = Math.max(0, Math.floor(num(c, 'startOffset')));
      const uzunluk = Math.max(0, Math.floor(num(c, 'length')));
      // The editor marks an empty paragraph with a lone one-character range at offset 0.
      const yerTutucu = p.children.length === 1 && !liste && num(c, 'startOffset') === 0 && num(c, 'length') === 1;
      const dilim = belgeMetni.slice(baslangic, baslangic + uzunluk);
      if (yerTutucu || dilim === '') break;
      const metin = dilim.replace(SIFIR_GENISLIK, '');
      kapsama += bosOlmayanSay(metin);
      parcalar.push({ tur: 'metin', metin, oge: c });
    } else if (c.tag === 'tab') {
      parcalar.push({ tur: 'sekme' });
    } else if (c.tag === 'space') {
      parcalar.push({ tur: 'bosluk' });
    } else if (c.tag === 'image') {
      parcalar.push({ tur: 'resim', oge: c });
    }
  }
  const son = parcalar[parcalar.length - 1];
  if (son?.tur === 'metin' && son.metin.endsWith('\n')) {
    parcalar[parcalar.length - 1] = { ...son, metin: son.metin.slice(0, -1) };
  }
  return { parcalar, isaret: isaretBul(p, sayaclar), kapsama };
}

function isaretBul(p: XmlOge, sayaclar: ListeSayaclari): string | null {
  if (flag(p, 'Numbered')) {
    const liste = p.attrs.ListId ?? '';
    const sira = (sayaclar.get(liste) ?? 0) + 1;
    sayaclar.set(liste, sira);
    return numberMarker(p.attrs.NumberType, sira);
  }
  if (flag(p, 'Bulleted')) return bulletMarker(p.attrs.BulletType);
  return null;
}

/** The paragraph's text as the extractor writes it: tabs and blanks kept, images dropped. */
export function parcalarMetni(parcalar: readonly Parca[]): string {
  return parcalar
    .map((pr) => (pr.tur === 'metin' ? pr.metin : pr.tur === 'sekme' ? '\t' : pr.tur === 'bosluk' ? ' ' : ''))
    .join('');
}
