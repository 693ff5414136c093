// Procedural deadlines: a rule, a start day and the recess question give the last day.
import { useMemo, useState } from 'react';
import { formatDmy, formatLongDate, isIsoDate } from './dates';
import { deadlineEnd, startDateWarnings } from './deadlineEngine';
import { DEADLINE_CATEGORIES, type DeadlineCategory, recessRegime, ruleLengthText, rulesOfCategory } from './deadlineRules';
import type { DeadlineResult } from './deadlineEngine';
import type { DeadlineRule } from './deadlineRules';
import { Alan, KaynakKutusu, KopyalaDugmesi, Notlar, TarihGirdisi, useBugun, useLegalData, useSonucKaydi } from './ortak';
import { TakvimeKaydet } from './TakvimeKaydet';

export function sureMetni(rule: DeadlineRule, sonuc: DeadlineResult): string {
  return [
    `${rule.name} (${rule.legalRef})`,
    `Başlangıç: ${formatDmy(sonuc.startDate)} · Süre: ${ruleLengthText(rule)}`,
    `Süre sonu: ${formatLongDate(sonuc.endDate)}`,
    `Başlangıçtan itibaren toplam ${sonuc.totalCalendarDays} takvim günü.`,
    ...sonuc.notes.map((n) => `Not: ${n}`),
  ].join('\n');
}

export default function SureSekmesi() {
  useLegalData(); // a downloaded holiday list recomputes the result
  const bugun = useBugun();
  const [kategori, setKategori] = useState<DeadlineCategory>('HMK');
  const kurallar = useMemo(() => rulesOfCategory(kategori), [kategori]);
  const [kuralId, setKuralId] = useState(() => rulesOfCategory('HMK')[0]!.id);
  const kural = kurallar.find((r) => r.id === kuralId) ?? kurallar[0]!;
  const [baslangic, setBaslangic] = useState(bugun);
  const [tatilTabi, setTatilTabi] = useState(false);
  const rejim = recessRegime(kural);

  const sonuc = isIsoDate(baslangic) ? deadlineEnd(kural, baslangic, { recessApplies: rejim ? tatilTabi : false }) : null;
  const uyarilar = startDateWarnings(baslangic);
  useSonucKaydi('sure', `${kural.id}|${baslangic}|${tatilTabi}`, sonuc ? true : null, { rule: kural.id, category: kural.category });

  const kategoriSec = (k: DeadlineCategory) => {
    setKategori(k);
    setKuralId(rulesOfCategory(k)[0]!.id);
    setTatilTabi(false);
  };

  return (
    <div className="hs-sekme hs-sure">
      <div className="hs-dugme-satiri" role="group" aria-label="Kanun">
        {DEADLINE_CATEGORIES.map((k) => (
          <button key={k} type="button" className={`hs-secim${k === kategori ? ' secili' : ''}`} aria-pressed={k === kategori} onClick={() => kategoriSec(k)}>
            {k}
          </button>
        ))}
      </div>
      <div className="hs-iki-sutun">
        <ul className="hs-kural-listesi" aria-label="Süre türü">
          {kurallar.map((r) => (
            <li key={r.id}>
              <button
                type="button"
                className={r.id === kural.id ? 'secili' : undefined}
                aria-pressed={r.id === kural.id}
                onClick={() => {
                  setKuralId(r.id);
                  setTatilTabi(false);
                }}
              >
                <span>{r.name}</span>
                <small>{r.legalRef}</small>
              </button>
            </li>
          ))}
        </ul>
        <div className="hs-govde">
          <section className="hs-kart">
            <p className="hs-ust-baslik">{kural.category}</p>
            <h3>{kural.name}</h3>
            <p className="hs-dayanak">{kural.legalRef}</p>
            <p>
              Başlangıç: {kural.startEvent} · Süre: {ruleLengthText(kural)}
            </p>
            <p className="hs-soluk">{kural.notes}</p>
          </section>
          <div className="hs-form">
            <Alan etiket="Başlangıç tarihi (tebliğ, öğrenme vb.)">
              <TarihGirdisi ad="baslangic" value={baslangic} onChange={setBaslangic} />
            </Alan>
            {uyarilar.map((u) => (
              <p key={u} className="hs-uyari">
                {u}
              </p>
            ))}
            {rejim ? (
              <div className="hs-onay">
                <label>
                  <input type="checkbox" checked={tatilTabi} onChange={(e) => setTatilTabi(e.target.checked)} /> {rejim.question}
                </label>
                <small className="hs-ipucu">
                  İşaretlerseniz adli tatilde (20 Temmuz - 31 Ağustos) biten süre {rejim.provision} uyarınca 31 Ağustos'tan itibaren {rejim.lengthText}{' '}
                  uzatılır. Emin değilseniz işaretlemeyin; sonuç erken tarihte kalır.
                </small>
              </div>
            ) : (
              <p className="hs-ipucu">Bu süre adli tatil nedeniyle uzamaz.</p>
            )}
          </div>
          <section className="hs-sonuc" aria-live="polite">
            {sonuc ? (
              <>
                <p className="hs-sonuc-etiket">Süre sonu</p>
                <p className="hs-buyuk" data-sonuc="sure">
                  {formatLongDate(sonuc.endDate)}
                </p>
                <p>Başlangıçtan itibaren toplam {sonuc.totalCalendarDays} takvim günü.</p>
                <p className="hs-dayanak">
                  Dayanak: {kural.legalRef}
                </p>
                <Notlar notlar={sonuc.notes} />
                <KopyalaDugmesi metin={sureMetni(kural, sonuc)} basari="Süre hesabı kopyalandı." />
              </>
            ) : (
              <p className="hs-bos">{kural.amount > 0 ? 'Geçerli bir başlangıç tarihi seçin.' : 'Bu sürenin sabit bir gün/hafta uzunluğu yoktur.'}</p>
            )}
          </section>
          {sonuc && <TakvimeKaydet kural={kural} sonuc={sonuc} />}
        </div>
      </div>
      <KaynakKutusu
        kaynaklar="ilgili usul kanununun güncel metni (mevzuat.gov.tr) ve Resmî Gazete'de ilan edilen resmî tatiller"
        dogrulamaTarihi={null}
        ayrinti="Süre türü, tebliğ tarihi ve istisnalar (adli tatil, özel kanun süreleri) sonucu değiştirebilir; usul sürelerini her zaman bağımsız olarak doğrulayın."
      />
    </div>
  );
}
