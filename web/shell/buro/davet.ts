// The invitation that came in the address: stored at start-up, sent after sign-in.
import { ANAHTAR, oku, sil } from '../depolama';
import type { KatilmaSonucu } from './veri';

export interface DavetBandiDurumu {
  baslik: string;
  metin: string;
}

export function bandMetni(sonuc: KatilmaSonucu): DavetBandiDurumu {
  if (sonuc.status === 'zaten_uye') {
    return { baslik: `${sonuc.orgName} üyesisiniz`, metin: 'Bu büronun zaten üyesisiniz, yapmanız gereken bir şey yok.' };
  }
  return {
    baslik: `${sonuc.orgName} için istek iletildi`,
    metin: 'Büro sahibi onayladığında büro özellikleri hesabınızda açılır. Durumu Ayarlar > Büro ekranından görebilirsiniz.',
  };
}

export const bekleyenDavet = () => oku(ANAHTAR.buroDavet);

// A dead link or an existing membership ends the invitation quietly; anything else (the network,
// the server) leaves it for the next start.
const BIRAKILAN = new Set(['invalid_link', 'already_in_org']);

export async function davetiGonder(katil: (token: string) => Promise<KatilmaSonucu>): Promise<DavetBandiDurumu | null> {
  const token = bekleyenDavet();
  if (!token) return null;
  try {
    const sonuc = await katil(token);
    sil(ANAHTAR.buroDavet);
    return bandMetni(sonuc);
  } catch (err) {
    const kod = (err as { kod?: string | null }).kod;
    if (kod && BIRAKILAN.has(kod)) sil(ANAHTAR.buroDavet);
    else console.warn('[buro] davet gönderilemedi, sonraki açılışta denenecek', err);
    return null;
  }
}
