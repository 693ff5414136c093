// Simple statutory interest over the rate periods of the chosen kind.
import { useState } from 'react';
import { isCalcError } from './calcError';
import { addDays, addMonths, formatDmy, isIsoDate } from './dates';
import { INTEREST_TYPE_LABELS, interestTypeUnverified, statutoryInterest } from './interest';
import { formatTL, parseTurkishNumber } from './numbers';
import { VERI_KAYNAGI_METNI } from './sekmeler';
import { Alan, KaynakKutusu, KopyalaDugmesi, TarihGirdisi, TutarGirdisi, useBugun, useLegalData, useSonucKaydi } from './ortak';

const oranMetni = (oran: number) => `%${(oran * 100).toLocaleString('tr-TR', { minimumFractionDigits: 2, maximumFractionDigits: 2 })}`;

export default function FaizSekmesi() {
  const set = useLegalData();
  const bugun = useBugun();
  const [tur, setTur] = useState('yasal');
  const [anaparaMetni, setAnaparaMetni] = useState('100.000');
  const [baslangic, setBaslangic] = useState(() => addMonths(bugun, -12).date);
  const [bitis, setBitis] = useState(bugun);

  const anapara = parseTurkishNumber(anaparaMetni);
  const girdiGecerli = anapara > 0 && isIsoDate(baslangic) && isIsoDate(bitis);
  const sonuc = girdiGecerli ? statutoryInterest(anapara, baslangic, bitis, tur, set.interestRates) : null;
  useSonucKaydi('faiz', `${tur}|${anaparaMetni}|${baslangic}|${bitis}`, sonuc ? !isCalcError(sonuc) : null, { type: tur });

  const etiket = INTEREST_TYPE_LABELS[tur] ?? tur;
  const metin =
    sonuc && !isCalcError(sonuc)
      ? [
          `FAİZ HESABI: ${etiket}`,
          `Anapara: ${formatTL(sonuc.anapara)} · ${formatDmy(sonuc.baslangic)} - ${formatDmy(sonuc.bitis)}`,
          ...sonuc.dilimler.map(
            (d) => `  ${formatDmy(d.baslangic)} - ${formatDmy(addDays(d.bitis, -1))}: ${oranMetni(d.oran)}, ${d.gunSayisi} gün, ${formatTL(d.tutar)}`,
          ),
          `Toplam faiz: ${formatTL(sonuc.toplamFaiz)}`,
          `Anapara + faiz: ${formatTL(sonuc.toplam)}`,
          'Basit faiz: anapara × oran × gün / 365.',
          ...(sonuc.uyari ? [`Not: ${sonuc.uyari}`] : []),
        ].join('\n')
      : '';

  return (
    <div className="hs-sekme hs-faiz">
      <div className="hs-dugme-satiri" role="group" aria-label="Faiz türü">
        {Object.entries(INTEREST_TYPE_LABELS).map(([id, label]) => (
          <button key={id} type="button" className={`hs-secim${id === tur ? ' secili' : ''}`} aria-pressed={id === tur} onClick={() => setTur(id)}>
            {label}
          </button>
        ))}
      </div>
      <div className="hs-yan-yana">
        <Alan etiket="Anapara (TL)">
          <TutarGirdisi ad="anapara" value={anaparaMetni} onChange={setAnaparaMetni} placeholder="ör. 150.000,00" />
        </Alan>
        <Alan etiket="Başlangıç tarihi">
          <TarihGirdisi ad="faizBaslangic" value={baslangic} onChange={setBaslangic} />
        </Alan>
        <Alan etiket="Bitiş tarihi">
          <TarihGirdisi ad="faizBitis" value={bitis} onChange={setBitis} />
        </Alan>
      </div>
      <p className="hs-uyari">
        Oranlar tahmini değerlerdir. Kesin sonuç için Resmi Gazete'deki güncel yasal faiz oranını ve TCMB avans oranını doğrulayın.
      </p>
      <section className="hs-sonuc" aria-live="polite">
        {!sonuc ? (
          <p className="hs-bos">Anapara ve geçerli bir tarih aralığı girin.</p>
        ) : isCalcError(sonuc) ? (
          <div className="hs-hata" role="alert">
            <strong>Hesaplama yapılamadı</strong>
            <p>{sonuc.mesaj}</p>
          </div>
        ) : (
          <>
            <p className="hs-sonuc-etiket">Toplam faiz · {etiket}</p>
            <p className="hs-buyuk" data-sonuc="faiz">
              {formatTL(sonuc.toplamFaiz)}
            </p>
            <p>Anapara + faiz: {formatTL(sonuc.toplam)}</p>
            {sonuc.uyari && <p className="hs-uyari">{sonuc.uyari}</p>}
            {interestTypeUnverified(set.interestRates, tur) && (
              <p className="hs-dogrulanmamis">
                Bu faiz türünün oran tablosu doğrulanmamış tahmini değerler içeriyor. Sonucu kullanmadan önce oranı Resmî Gazete ya da TCMB duyurusundan
                teyit edin.
              </p>
            )}
            <h4>Dönem dökümü</h4>
            <table className="hs-tablo hs-dokum">
              <thead>
                <tr>
                  <th>Dönem</th>
                  <th>Oran</th>
                  <th>Gün</th>
                  <th>Tutar</th>
                </tr>
              </thead>
              <tbody>
                {sonuc.dilimler.map((d) => (
                  <tr key={d.baslangic}>
                    <td>
                      {formatDmy(d.baslangic)} - {formatDmy(addDays(d.bitis, -1))}
                    </td>
                    <td>{oranMetni(d.oran)}</td>
                    <td>{d.gunSayisi}</td>
                    <td>{formatTL(d.tutar)}</td>
                  </tr>
                ))}
              </tbody>
            </table>
            <KopyalaDugmesi metin={metin} basari="Faiz hesabı kopyalandı." />
          </>
        )}
      </section>
      <KaynakKutusu
        kaynaklar="Resmî Gazete'de yayımlanan yasal faiz oranı ve TCMB'nin ilan ettiği avans (reeskont) oranları"
        dogrulamaTarihi={set.verifiedAt.interest}
        ayrinti={`Basit faiz formülü uygulanır (anapara × oran × gün/365). Bileşik faiz veya özel sözleşme oranları için mahkeme kararı veya bilirkişi raporu esastır. Oran verisi: ${VERI_KAYNAGI_METNI[set.source]}.`}
      />
    </div>
  );
}
