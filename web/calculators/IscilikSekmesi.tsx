// Gross labour receivables on termination.
import { useState } from 'react';
import { isCalcError } from './calcError';
import { addMonths, formatDmy } from './dates';
import { labourReceivables } from './labour';
import { formatTL, parseTurkishNumber } from './numbers';
import { laborConstantsFor } from './tariffs';
import { VERI_KAYNAGI_METNI } from './sekmeler';
import { Alan, dogrulanmamisSatiri, KaynakKutusu, KopyalaDugmesi, TarihGirdisi, TutarGirdisi, useBugun, useLegalData, useSonucKaydi } from './ortak';

function Kart({ baslik, tutar, alt, dayanak }: { baslik: string; tutar: string; alt?: string; dayanak: string }) {
  return (
    <section className="hs-kart hs-tutar-karti" aria-label={baslik}>
      <h3>{baslik}</h3>
      <p className="hs-orta">{tutar}</p>
      {alt && <p className="hs-soluk">{alt}</p>}
      <p className="hs-dayanak">{dayanak}</p>
    </section>
  );
}

export default function IscilikSekmesi() {
  const set = useLegalData();
  const bugun = useBugun();
  const [giris, setGiris] = useState(() => addMonths(bugun, -60).date);
  const [cikis, setCikis] = useState(bugun);
  const [ucretMetni, setUcretMetni] = useState('30.000');
  const [izin, setIzin] = useState('0');
  const [fm, setFm] = useState('0');
  const [ht, setHt] = useState('0');
  const [gt, setGt] = useState('0');

  const sabitler = laborConstantsFor(set, Number(cikis.slice(0, 4)) || Number(bugun.slice(0, 4)));
  const sonuc = labourReceivables(
    {
      iseGiris: giris,
      cikis,
      brutAylikUcret: parseTurkishNumber(ucretMetni),
      kullanilmamisIzinGun: parseTurkishNumber(izin),
      fazlaMesaiSaat: parseTurkishNumber(fm),
      haftaTatiliSaat: parseTurkishNumber(ht),
      genelTatilSaat: parseTurkishNumber(gt),
    },
    sabitler.values,
  );
  useSonucKaydi('iscilik', [giris, cikis, ucretMetni, izin, fm, ht, gt].join('|'), !isCalcError(sonuc), { year: sabitler.year });

  const metin = isCalcError(sonuc)
    ? ''
    : [
        `İŞÇİLİK ALACAKLARI (brüt) · giriş ${formatDmy(giris)}, çıkış ${formatDmy(cikis)}`,
        `Hizmet süresi: ${sonuc.hizmet.yil} yıl ${sonuc.hizmet.ay} ay ${sonuc.hizmet.gun} gün (${sonuc.hizmet.toplamGun} gün)`,
        `Günlük brüt: ${formatTL(sonuc.gunlukBrut)} · Saatlik brüt: ${formatTL(sonuc.saatlikBrut)}`,
        `Kıdem tazminatı (1475 sk. m.14): ${formatTL(sonuc.kidemTazminati)}${sonuc.tavanUygulandi ? ` (tavan ${formatTL(sonuc.kidemTavani)} uygulandı)` : ''}`,
        `İhbar tazminatı (4857 sk. m.17, ${sonuc.ihbarHafta} hafta): ${formatTL(sonuc.ihbarTazminati)}`,
        `Yıllık izin (4857 sk. m.59): ${formatTL(sonuc.yillikIzinUcreti)}`,
        `Fazla mesai (4857 sk. m.41): ${formatTL(sonuc.fazlaMesai)}`,
        `Hafta tatili çalışması (4857 sk. m.46): ${formatTL(sonuc.haftaTatili)}`,
        `Genel tatil çalışması (4857 sk. m.47): ${formatTL(sonuc.genelTatil)}`,
        `Toplam brüt alacak: ${formatTL(sonuc.toplam)}`,
        ...sonuc.uyarilar.map((u) => `Not: ${u}`),
      ].join('\n');

  return (
    <div className="hs-sekme hs-iscilik">
      <div className="hs-form hs-izgara">
        <Alan etiket="İşe giriş">
          <TarihGirdisi ad="iseGiris" value={giris} onChange={setGiris} />
        </Alan>
        <Alan etiket="Çıkış">
          <TarihGirdisi ad="cikis" value={cikis} onChange={setCikis} />
        </Alan>
        <Alan etiket="Brüt aylık ücret (TL)">
          <TutarGirdisi ad="brutUcret" value={ucretMetni} onChange={setUcretMetni} placeholder="ör. 30.000,00" />
        </Alan>
        <Alan etiket="Kullanılmamış yıllık izin (gün)">
          <TutarGirdisi ad="izinGun" value={izin} onChange={setIzin} />
        </Alan>
        <Alan etiket="FM saat">
          <TutarGirdisi ad="fmSaat" value={fm} onChange={setFm} />
        </Alan>
        <Alan etiket="Hafta T. saat">
          <TutarGirdisi ad="htSaat" value={ht} onChange={setHt} />
        </Alan>
        <Alan etiket="Genel T. saat">
          <TutarGirdisi ad="gtSaat" value={gt} onChange={setGt} />
        </Alan>
      </div>
      <p className="hs-ipucu">
        Hesap yalnızca brüt tutarları verir. Vergi/SGK kesintileri ve net dönüşüm dahil değildir. Kıdem tavanı yıllık iki kez güncellenir.
      </p>
      {isCalcError(sonuc) ? (
        <p className="hs-hata" role="alert">
          {sonuc.mesaj}
        </p>
      ) : (
        <>
          <section className="hs-sonuc hs-toplam" aria-live="polite">
            <p className="hs-sonuc-etiket">Toplam brüt alacak</p>
            <p className="hs-buyuk" data-sonuc="iscilik">
              {formatTL(sonuc.toplam)}
            </p>
            <KopyalaDugmesi metin={metin} basari="İşçilik alacakları kopyalandı." />
          </section>
          <div className="hs-kartlar">
            <Kart
              baslik="Hizmet süresi & ücret"
              tutar={`${sonuc.hizmet.yil} yıl ${sonuc.hizmet.ay} ay ${sonuc.hizmet.gun} gün`}
              alt={`Günlük brüt ${formatTL(sonuc.gunlukBrut)} · Saatlik brüt ${formatTL(sonuc.saatlikBrut)}`}
              dayanak={`Toplam ${sonuc.hizmet.toplamGun} gün; aylık ${sabitler.values.aylikCalismaSaati} saat`}
            />
            <Kart
              baslik="Kıdem tazminatı"
              tutar={formatTL(sonuc.kidemTazminati)}
              alt={sonuc.tavanUygulandi ? `Tavan uygulandı: ${formatTL(sonuc.kidemTavani)}` : `Tavan ${formatTL(sonuc.kidemTavani)}, uygulanmadı`}
              dayanak="1475 sk. m.14"
            />
            <Kart baslik="İhbar tazminatı" tutar={formatTL(sonuc.ihbarTazminati)} alt={`${sonuc.ihbarHafta} hafta`} dayanak="4857 sk. m.17" />
            <Kart baslik="Yıllık izin" tutar={formatTL(sonuc.yillikIzinUcreti)} dayanak="4857 sk. m.59" />
            <Kart baslik="Fazla mesai" tutar={formatTL(sonuc.fazlaMesai)} dayanak="4857 sk. m.41" />
            <Kart baslik="Hafta tatili çalışması" tutar={formatTL(sonuc.haftaTatili)} dayanak="4857 sk. m.46" />
            <Kart baslik="Genel tatil çalışması" tutar={formatTL(sonuc.genelTatil)} dayanak="4857 sk. m.47" />
          </div>
          {sonuc.uyarilar.map((u) => (
            <p key={u} className="hs-uyari">
              {u}
            </p>
          ))}
        </>
      )}
      <KaynakKutusu
        kaynaklar="4857 ve 1475 sayılı Kanunların güncel metni, ÇSGB'nin ilan ettiği kıdem tazminatı tavanı ve güncel Yargıtay kararları"
        dogrulamaTarihi={set.verifiedAt.labor}
        ayrinti={`Sözleşme hükümleri, giydirilmiş ücret (yemek, yol, ikramiye) ve özel durumlar (mevsimlik, kısmî süreli çalışma) ek değerlendirme gerektirir. Sabitler ${sabitler.year} yılına ait; veri kaynağı: ${VERI_KAYNAGI_METNI[set.source]}.`}
        dogrulanmamis={set.unverified.labor ? dogrulanmamisSatiri('kıdem tavanı ve işçilik sabitleri', 'Resmî Gazete') : null}
      />
    </div>
  );
}
