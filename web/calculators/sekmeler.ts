// The calculators view's tabs, the maintenance list and which tab opens first.

export type SekmeId = 'sure' | 'harc' | 'faiz' | 'infaz' | 'iscilik' | 'kapak';

export const SEKMELER: readonly { id: SekmeId; label: string }[] = [
  { id: 'sure', label: 'Süre' },
  { id: 'harc', label: 'Harç & Ücret' },
  { id: 'faiz', label: 'Faiz' },
  { id: 'infaz', label: 'İnfaz' },
  { id: 'iscilik', label: 'İşçilik' },
  { id: 'kapak', label: 'İcra kapak' },
];

// Tabs closed at build time while their figures are re-checked; empty in this build.
export const BAKIMDAKI_SEKMELER: readonly SekmeId[] = [];

export const BAKIM_BASLIK = 'Hesaplama araçları bakımda';
export const BAKIM_METNI =
  'Hesaplayıcılarımızı güncel mevzuat ve Yargıtay kararlarıyla baştan doğruluyoruz. Bu süreçte yanlış sonuç vermemeleri için geçici olarak kapattık. Süre ve tutarlarınızı bu arada resmî kaynaklardan (ilgili kanun maddesi, Resmî Gazete, TCMB, TBB tarifesi) hesaplayın.';

export function sekmeMi(value: unknown): value is SekmeId {
  return SEKMELER.some((s) => s.id === value);
}

export interface HesapNiyeti {
  tab: SekmeId;
  nonce: number;
}

// The shell's intent {tab, nonce}; anything else is no intent.
export function niyetOku(intent: unknown): HesapNiyeti | null {
  if (!intent || typeof intent !== 'object') return null;
  const { tab, nonce } = intent as { tab?: unknown; nonce?: unknown };
  if (!sekmeMi(tab)) return null;
  return { tab, nonce: typeof nonce === 'number' && Number.isFinite(nonce) ? nonce : 0 };
}

// The intent's tab; a waiting UYAP pre-fill opens the cover account; otherwise deadlines.
export function ilkSekme(intent: unknown, onDoluVar: boolean): SekmeId {
  return niyetOku(intent)?.tab ?? (onDoluVar ? 'kapak' : 'sure');
}

export function bakimda(id: SekmeId, liste: readonly SekmeId[] = BAKIMDAKI_SEKMELER): boolean {
  return liste.includes(id);
}

/** Six or more tabs closed take the whole view out of the sidebar. */
export function hesaplayicilarBakimda(liste: readonly SekmeId[] = BAKIMDAKI_SEKMELER): boolean {
  return new Set(liste.filter(sekmeMi)).size >= 6;
}

export const VERI_KAYNAGI_METNI: Readonly<Record<'server' | 'cache' | 'bundled', string>> = {
  server: 'sunucudan güncellendi',
  cache: 'daha önce indirilen tarife',
  bundled: 'uygulamayla gelen tarife',
};
