// Court fees on a claim value, the attorney fee by the AAÜT brackets, and VAT.
import { useState } from 'react';
import { attorneyFee, courtFees, vat, VAT_RATES } from './courtFees';
import { formatTL, parseTurkishNumber } from './numbers';
import { aautStepsFor, feeRatesFor, feeVerifiedAt } from './tariffs';
import { VERI_KAYNAGI_METNI } from './sekmeler';
import { Alan, dogrulanmamisSatiri, KaynakKutusu, KopyalaDugmesi, Satir, TutarGirdisi, useBugun, useLegalData, useSonucKaydi } from './ortak';

const yuzde = new Intl.NumberFormat('tr-TR', { maximumFractionDigits: 4 });

export default function HarcSekmesi() {
  const set = useLegalData();
  const yil = Number(useBugun().slice(0, 4));
  const [degerMetni, setDegerMetni] = useState('100.000');
  const [kdvTabani, setKdvTabani] = useState<'vekalet' | 'manuel'>('vekalet');
  const [manuelMetni, setManuelMetni] = useState('10.000');
  const [kdvOrani, setKdvOrani] = useState<number>(20);

  const oranlar = feeRatesFor(set, yil);
  const dilimler = aautStepsFor(set, yil);
  const deger = parseTurkishNumber(degerMetni);
  const harc = courtFees(deger, oranlar.values);
  const ucret = attorneyFee(deger, dilimler.values);
  const matrah = kdvTabani === 'vekalet' ? ucret.vekalet_ucreti : parseTurkishNumber(manuelMetni);
  const kdv = vat(matrah, kdvOrani);
  useSonucKaydi('harc', `${degerMetni}|${kdvTabani}|${manuelMetni}|${kdvOrani}`, true, { year: oranlar.year });

  const metin = [
    `HARÇ VE VEKALET ÜCRETİ (dava değeri ${formatTL(deger)})`,
    `Karar ve ilam harcı: ${formatTL(harc.karar_ve_ilam_harci)}`,
    `Peşin harç (1/4): ${formatTL(harc.pesin_harc)}`,
    `Başvurma harcı: ${formatTL(harc.basvurma_harci)}`,
    `Toplam peşin ödeme: ${formatTL(harc.toplam_pesin)}`,
    `Karar sonrası bakiye (3/4): ${formatTL(harc.bakiye_harc)}`,
    `Dayanak: 492 sayılı Harçlar Kanunu (1) sayılı tarife, ${oranlar.year} oranları.`,
    '',
    `Vekalet ücreti (AAÜT ${dilimler.year}): ${formatTL(ucret.vekalet_ucreti)}`,
    ...ucret.detay.map((d) => `  ${d.dilim}: ${formatTL(d.tutar)}`),
    '',
    `KDV (%${kdvOrani}) matrah ${formatTL(kdv.matrah)}: ${formatTL(kdv.kdv)} · Toplam (KDV dahil): ${formatTL(kdv.toplam)}`,
  ].join('\n');

  const dogrulanmamis = set.unverified.fees || set.unverified.aaut ? dogrulanmamisSatiri('harç ve AAÜT tarifesi', 'Resmî Gazete') : null;

  return (
    <div className="hs-sekme hs-harc">
      <div className="hs-form">
        <Alan
          etiket="Dava değeri (TL)"
          ipucu="Konusu para olmayan davalarda dava değerini boş bırakıp Avukatlık Asgari Ücret Tarifesi (AAÜT) maktu listesine bakın."
        >
          <TutarGirdisi ad="davaDegeri" value={degerMetni} onChange={setDegerMetni} placeholder="ör. 150.000,00" />
        </Alan>
      </div>
      <div className="hs-kartlar">
        <section className="hs-kart" aria-label="Harç">
          <h3>Harç</h3>
          <table className="hs-tablo">
            <tbody>
              <Satir ad="Karar ve ilam harcı" ek={`(% ${yuzde.format(oranlar.values.karar_orani * 100)})`} deger={formatTL(harc.karar_ve_ilam_harci)} />
              <Satir ad="Peşin harç (1/4)" deger={formatTL(harc.pesin_harc)} />
              <Satir ad="Başvurma harcı" ek="maktu" deger={formatTL(harc.basvurma_harci)} />
              <Satir ad="Toplam peşin ödeme" deger={formatTL(harc.toplam_pesin)} vurgu />
              <Satir ad="Karar sonrası bakiye" ek="(3/4)" deger={formatTL(harc.bakiye_harc)} />
            </tbody>
          </table>
          <p className="hs-dayanak">
            Maktu alt sınır: {formatTL(oranlar.values.maktu_karar_harci)}. 492 sayılı Harçlar Kanunu (1) sayılı tarife.
          </p>
        </section>
        <section className="hs-kart" aria-label="Vekalet ücreti">
          <h3>Vekalet ücreti (AAÜT {dilimler.year})</h3>
          {deger > 0 ? (
            <table className="hs-tablo">
              <tbody>
                {ucret.detay.map((d) => (
                  <Satir key={d.dilim} ad={d.dilim} deger={formatTL(d.tutar)} />
                ))}
                <Satir ad="Toplam vekalet ücreti" deger={formatTL(ucret.vekalet_ucreti)} vurgu />
              </tbody>
            </table>
          ) : (
            <p className="hs-bos">Bir dava değeri girin.</p>
          )}
          <p className="hs-dayanak">
            TBB Avukatlık Asgari Ücret Tarifesi {dilimler.year}, kademeli hesap. Tarife yıllık güncellenir; Resmi Gazete'den doğrulayın.
          </p>
        </section>
        <section className="hs-kart" aria-label="KDV">
          <h3>KDV</h3>
          <div className="hs-dugme-satiri" role="group" aria-label="Matrah">
            {(['vekalet', 'manuel'] as const).map((t) => (
              <button key={t} type="button" className={`hs-secim${kdvTabani === t ? ' secili' : ''}`} aria-pressed={kdvTabani === t} onClick={() => setKdvTabani(t)}>
                {t === 'vekalet' ? 'Vekalet ücreti' : 'Manuel'}
              </button>
            ))}
          </div>
          {kdvTabani === 'manuel' && (
            <Alan etiket="Matrah (TL)">
              <TutarGirdisi ad="kdvMatrah" value={manuelMetni} onChange={setManuelMetni} />
            </Alan>
          )}
          <div className="hs-dugme-satiri" role="group" aria-label="KDV oranı">
            {VAT_RATES.map((r) => (
              <button key={r} type="button" className={`hs-secim${kdvOrani === r ? ' secili' : ''}`} aria-pressed={kdvOrani === r} onClick={() => setKdvOrani(r)}>
                %{r}
              </button>
            ))}
          </div>
          <table className="hs-tablo">
            <tbody>
              <Satir ad="Matrah" deger={formatTL(kdv.matrah)} />
              <Satir ad={`KDV (%${kdvOrani})`} deger={formatTL(kdv.kdv)} />
              <Satir ad="Toplam (KDV dahil)" deger={formatTL(kdv.toplam)} vurgu />
            </tbody>
          </table>
          <p className="hs-dayanak">Avukatlık hizmetlerinde standart oran %20.</p>
        </section>
      </div>
      <KopyalaDugmesi metin={metin} basari="Harç ve ücret hesabı kopyalandı." />
      <KaynakKutusu
        kaynaklar="Resmî Gazete'de yayımlanan Harçlar Kanunu Genel Tebliği ve TBB Avukatlık Asgari Ücret Tarifesi"
        dogrulamaTarihi={feeVerifiedAt(set)}
        ayrinti={`Harç oranları ${oranlar.year}, AAÜT dilimleri ${dilimler.year} yılına ait; veri kaynağı: ${VERI_KAYNAGI_METNI[set.source]}.`}
        dogrulanmamis={dogrulanmamis}
      />
    </div>
  );
}
