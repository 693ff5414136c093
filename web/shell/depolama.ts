// Browser storage that never throws: unreadable storage reads as empty, failed writes are dropped.

type Alan = 'local' | 'session';

function store(alan: Alan): Storage | null {
  try {
    return alan === 'local' ? window.localStorage : window.sessionStorage;
  } catch {
    return null;
  }
}

export function oku(key: string, alan: Alan = 'local'): string | null {
  try {
    return store(alan)?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

export function yaz(key: string, value: string, alan: Alan = 'local'): void {
  try {
    store(alan)?.setItem(key, value);
  } catch {
    // full or blocked storage: the value is simply not remembered
  }
}

export function sil(key: string, alan: Alan = 'local'): void {
  try {
    store(alan)?.removeItem(key);
  } catch {
    // nothing to do
  }
}

// Keys the shell owns.
export const ANAHTAR = {
  gorunum: 'adlix.view.v1',
  sonMod: 'adlix.lastMode.v1',
  kenarGenis: 'adlix.sidebar.expanded.v1',
  sohbetAcik: 'adlix.chat.open.v1',
  kayitliBolum: 'adlix.savedSection.v1',
  uyariKabul: 'velora.disclaimerAccepted.v1',
  kurulumDavetiKapali: 'mizanet.kurulumDaveti.kapatildi.v1',
  buroDavet: 'mizanet.buro_davet',
  cihaz: 'mizanet.did',
  kaynak: 'mizanet.kaynak',
  sid: 'mizanet.sid',
  sidBaslangic: 'mizanet.sid.start',
} as const;

export const ozelGunKapaliAnahtari = (id: string, gun: string) => `ozel-gun-kapali:${id}:${gun}`;
export const reklamBagliAnahtari = (userId: string) => `mizanet.reklam.bagli.${userId}`;
export const reklamGelisAnahtari = (kaynak: string, kanal: string) => `mizanet.reklam.${kaynak}.${kanal}`;
