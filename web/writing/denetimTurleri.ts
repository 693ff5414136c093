/** One finding of the backend's petition audit. */
export interface DenetimBulgusu {
  kod: string;
  onem: 'ENGEL' | 'UYARI' | 'BILGI';
  mesaj: string;
  dayanak?: string;
  /** A quotation from the petition, used to find where the finding points. */
  alinti?: string;
}

/** The audit's answer. */
export interface DenetimSonucu {
  bulgular: DenetimBulgusu[];
  /** The petition type the text was checked as. */
  turAdi: string;
  durum: string;
}
