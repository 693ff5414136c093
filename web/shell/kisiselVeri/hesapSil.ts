// Deleting the account for good: the typed phrase, an optional reason, then the backend.
import { ArkaUcHatasi, arkaUc, fonksiyonCagir, sunucuSorunu } from '../arkauc';

export const ONAY_IFADESI = 'HESABIMI SİL';

// Exact, after trimming: a lower-case phrase does not count.
export const silmeOnaylandi = (yazilan: string) => yazilan.trim() === ONAY_IFADESI;

export const SILME_NEDENLERI: readonly (readonly [string, string])[] = [
  ['', 'Belirtmek istemiyorum'],
  ['yetersiz', 'Aradığımı bulamadım ya da cevaplar yetersiz kaldı'],
  ['gizlilik', 'Veri güvenliği ya da gizlilik kaygısı'],
  ['kullanmiyorum', 'İşime ihtiyacım kalmadı'],
  ['baska_arac', 'Başka bir araca geçtim'],
  ['diger', 'Diğer'],
];

export async function hesabiSil(yazilan: string, sebep: string, sebepNot: string): Promise<void> {
  const { data } = await arkaUc().auth.getSession();
  if (!data.session) throw new Error('Oturum bulunamadı.');
  try {
    await fonksiyonCagir('adlix-hesap-sil', { confirm: yazilan.trim(), sebep, sebep_not: sebep ? sebepNot.trim() : '' });
  } catch (e) {
    // An answer without its own sentence names the status.
    if (e instanceof ArkaUcHatasi && e.status > 0 && e.message === sunucuSorunu(e.status)) throw new Error(`Hesap silinemedi (kod ${e.status}).`);
    throw e;
  }
}
