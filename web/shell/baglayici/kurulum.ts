// The installer list's decisions: which clients are shown and what a finished action says.

export interface MasaustuIstemci {
  id: string;
  ad: string;
  bulundu: boolean;
  kurulu: boolean;
  yol: string | null;
  not: string | null;
}

export interface IslemMesaji {
  id: string;
  metin: string;
  hata: boolean;
}

export const KILITLI_IPUCU = 'Önce yukarıdaki bilgilendirmeyi onaylayın.';

export const gorunenIstemciler = (liste: MasaustuIstemci[]) => liste.filter((i) => i.bulundu);

export function eklendiMesaji(ad: string, adresVerildi: boolean): string {
  const giris = adresVerildi ? '' : ' İlk kullanımda tarayıcıda Mizanet AI girişi açılır, “İzin ver” deyin.';
  return `Eklendi. ${ad} açıksa kapatıp yeniden açın.${giris}`;
}

// A rejected bridge call carries the sentence to show; anything else is not shown raw.
export const hataMetni = (err: unknown) =>
  typeof err === 'string' ? err : err instanceof Error ? err.message : 'İşlem tamamlanamadı.';
