// Saves the computed deadline to the calendar as a reminder.
import { useEffect, useState } from 'react';
import { addReminder } from '../practice/takvim';
import { yazmaHatasi } from '../shell/yazmaHatasi';
import type { DeadlineResult } from './deadlineEngine';
import type { DeadlineRule } from './deadlineRules';
import { Alan } from './ortak';
import { sureHatirlaticisi } from './sureKaydi';

const KAYDEDILEMEDI = 'Süre takvime kaydedilemedi. Bağlantınızı kontrol edip yeniden deneyin.';

export function TakvimeKaydet({ kural, sonuc }: { kural: DeadlineRule; sonuc: DeadlineResult }) {
  const [etiket, setEtiket] = useState('');
  const [not, setNot] = useState('');
  const [durum, setDurum] = useState<'bos' | 'yaziliyor' | 'eklendi'>('bos');

  useEffect(() => {
    if (durum !== 'eklendi') return;
    const t = setTimeout(() => setDurum('bos'), 2500);
    return () => clearTimeout(t);
  }, [durum]);

  const kaydet = () => {
    setDurum('yaziliyor');
    const { saved } = addReminder(sureHatirlaticisi(kural, sonuc, etiket, not));
    // Confirmed only once the row is stored; the store has already taken a failed one back.
    saved.then(
      () => setDurum('eklendi'),
      (e: unknown) => {
        setDurum('bos');
        yazmaHatasi(KAYDEDILEMEDI, () => undefined)(e);
      },
    );
  };

  return (
    <section className="hs-kaydet" aria-label="Takvime kaydet">
      <div className="hs-yan-yana">
        <Alan etiket="Etiket (opsiyonel, örn. “Ahmet Yılmaz dosyası”)">
          <input type="text" name="sureEtiket" value={etiket} onChange={(e) => setEtiket(e.target.value)} autoComplete="off" />
        </Alan>
        <Alan etiket="Not (opsiyonel)">
          <input type="text" name="sureNot" value={not} onChange={(e) => setNot(e.target.value)} autoComplete="off" />
        </Alan>
      </div>
      <div className="hs-kaydet-satir">
        <button type="button" className="hs-kopyala" onClick={kaydet} disabled={durum === 'yaziliyor'}>
          Takvime kaydet
        </button>
        {durum === 'eklendi' && (
          <span className="hs-eklendi" role="status">
            Takvime eklendi
          </span>
        )}
      </div>
    </section>
  );
}
