// "Tek tıkla kurun": a connector page, a deep link into the assistant or a command to paste.
import { useEffect, useRef, useState } from 'react';
import { Check, X } from '@phosphor-icons/react';
import { openConnectorLink } from '../adresler';
import { logAction } from '../kullanim';
import { baglayiciAyarlari } from './adresler';
import { Isaret } from './Isaret';
import { DUGME_ETIKETI, satirAciklamasi, satirAdresi, tekTikSatirlari, type KatalogSatiri } from './katalog';
import { KILITLI_IPUCU } from './kurulum';

export async function panoyaKopyala(metin: string): Promise<boolean> {
  try {
    await navigator.clipboard.writeText(metin);
    return true;
  } catch {
    return false;
  }
}

function TekTikSatiri({ satir, adres, kilitli }: { satir: KatalogSatiri; adres: string | null; kilitli: boolean }) {
  const [sonuc, setSonuc] = useState<'tamam' | 'olmadi' | null>(null);
  const zamanlayici = useRef<ReturnType<typeof setTimeout>>(undefined);
  useEffect(() => () => clearTimeout(zamanlayici.current), []);
  const duz = baglayiciAyarlari.mcpAdresi;
  const satirinAdresi = satirAdresi(satir, adres, duz);
  const anahtarli = satirinAdresi !== duz;

  async function bas() {
    logAction('mcp_kurulum', { istemci: satir.id, yol: satir.tur });
    let tamam: boolean;
    try {
      if (satir.tur === 'deeplink') {
        openConnectorLink(satir.hedef(satirinAdresi));
        tamam = true;
      } else if (satir.tur === 'baglayici') {
        tamam = await panoyaKopyala(satirinAdresi);
        openConnectorLink(satir.hedef(satirinAdresi));
      } else {
        tamam = await panoyaKopyala(satir.hedef(satirinAdresi));
      }
    } catch (err) {
      console.warn('[mcp-kurulum] web', satir.id, err);
      tamam = false;
    }
    setSonuc(tamam ? 'tamam' : 'olmadi');
    clearTimeout(zamanlayici.current);
    zamanlayici.current = setTimeout(() => setSonuc(null), 2500);
  }

  return (
    <li className="tek-tik" data-istemci={satir.id}>
      <div className="tek-tik-ust">
        <Isaret id={satir.id} />
        <strong>{satir.ad}</strong>
      </div>
      <p className="soluk">{satirAciklamasi(satir, anahtarli)}</p>
      <button type="button" className="dugme ikincil" disabled={kilitli} title={kilitli ? KILITLI_IPUCU : undefined} onClick={() => void bas()}>
        {sonuc === 'tamam' && (
          <>
            <Check size={16} aria-hidden="true" /> {satir.tur === 'deeplink' ? 'Açıldı' : 'Kopyalandı'}
          </>
        )}
        {sonuc === 'olmadi' && (
          <>
            <X size={16} aria-hidden="true" /> Olmadı
          </>
        )}
        {sonuc === null && DUGME_ETIKETI[satir.tur]}
      </button>
    </li>
  );
}

export function TekTikListesi({ adres, kilitli, masaustu }: { adres: string | null; kilitli: boolean; masaustu: boolean }) {
  return (
    <ul className="tek-tik-izgara">
      {tekTikSatirlari(masaustu).map((s) => (
        <TekTikSatiri key={s.id} satir={s} adres={adres} kilitli={kilitli} />
      ))}
    </ul>
  );
}
