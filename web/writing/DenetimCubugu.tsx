import type { DenetimOzeti, OzetSatiri } from './denetimOzeti';
import { yerTutucuGorunumu } from './yerTutucu';
import './dilekce.css';

export const TASLAK_UYARISI =
  'Taslaktır, hukuki görüş değildir. Sunmadan önce atıfları, maddelerin yürürlüğünü ve olayla uyumu kontrol edin.';
export const SORUMLULUK = 'Sorumluluk avukata aittir.';
export const TASLAK_UYARISI_TAM =
  'Bu metin bir taslaktır, hukuki görüş değildir. Sunmadan önce atıfları esas ve karar numarasıyla, dayandığı maddelerin yürürlüğünü ve olayla uyumu kontrol edin. Nihai değerlendirme ve sorumluluk avukata aittir.';

function Bulgu({ satir, onBulgu }: { satir: OzetSatiri; onBulgu?: (alinti: string) => void }) {
  const icerik = (
    <>
      {satir.etiket !== 'Alan' && <span className="denetim-etiket">{satir.etiket}</span>}
      {satir.mesaj}
      {satir.alanlar && <span className="denetim-dayanak">{satir.alanlar.map(yerTutucuGorunumu).join(', ')}</span>}
      {satir.dayanak && <span className="denetim-dayanak">{satir.dayanak}</span>}
    </>
  );
  const alinti = satir.alinti;
  return (
    <li className={`denetim-${satir.renk}`}>
      {alinti && onBulgu ? (
        <button type="button" className="denetim-bulgu-dugmesi" onClick={() => onBulgu(alinti)}>
          {icerik}
        </button>
      ) : (
        icerik
      )}
    </li>
  );
}

/** The petition's check summary; opens to the list of findings. A finding with a quotation can be clicked to find it. */
export function DenetimCubugu({ ozet, onBulgu }: { ozet: DenetimOzeti; onBulgu?: (alinti: string) => void }) {
  return (
    <div className="denetim-cubugu">
      <details>
        <summary title={ozet.ipucu}>
          {ozet.eksik > 0 && <span className="denetim-sayi-eksik">{ozet.eksik} eksik</span>}
          {ozet.uyari > 0 && <span className="denetim-sayi-uyari">{ozet.uyari} uyarı</span>}
          {ozet.bosAlan > 0 && <span className="denetim-sayi-uyari">{ozet.bosAlan} boş alan</span>}
          {ozet.denetleniyor && <span>denetleniyor</span>}
          {ozet.sorunYok && <span className="denetim-sayi-sorunsuz">sorun bulunmadı</span>}
        </summary>
        {ozet.satirlar.length > 0 && (
          <ul className="denetim-listesi">
            {ozet.satirlar.map((s, i) => (
              <Bulgu key={`${s.kod}-${i}`} satir={s} onBulgu={onBulgu} />
            ))}
          </ul>
        )}
      </details>
      <span className="denetim-uyarisi" title={TASLAK_UYARISI_TAM}>
        {TASLAK_UYARISI} {SORUMLULUK}
      </span>
    </div>
  );
}
