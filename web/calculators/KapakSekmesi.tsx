// The enforcement cover account: what the debtor owes today, collections set off per TBK m.100.
import { useEffect, useState } from 'react';
import { COVER_INTEREST_LABELS, coverAccount, coverAccountSummary, coverInterestLabel, type CoverInput, type CoverInterestType } from './coverAccount';
import { COVER_PREFILL_KEY, type CoverPrefillRecord } from './coverPrefill';
import { formatDmy, formatLongDate } from './dates';
import { formatTL, parseTurkishNumber, toInputText } from './numbers';
import { VERI_KAYNAGI_METNI } from './sekmeler';
import { Alan, KaynakKutusu, KopyalaDugmesi, Notlar, TarihGirdisi, TutarGirdisi, useBugun, useLegalData, useSonucKaydi } from './ortak';

interface TahsilatSatiri {
  id: number;
  tarih: string;
  tutar: string;
}

const sayiMetni = (n: number | null) => (n === null ? '' : toInputText(n));
let satirNo = 1;

export default function KapakSekmesi({ onDolu }: { onDolu: CoverPrefillRecord | null }) {
  const set = useLegalData();
  const bugun = useBugun();
  // The pre-fill is read once: reopening the tab starts clean.
  useEffect(() => {
    if (onDolu) sessionStorage.removeItem(COVER_PREFILL_KEY);
  }, [onDolu]);
  const [asil, setAsil] = useState(sayiMetni(onDolu?.asilAlacak ?? null));
  const [islemis, setIslemis] = useState(sayiMetni(onDolu?.islemisFaiz ?? null));
  const [masraf, setMasraf] = useState(sayiMetni(onDolu?.masraf ?? null));
  const [vekalet, setVekalet] = useState(sayiMetni(onDolu?.vekaletUcreti ?? null));
  const [takip, setTakip] = useState(onDolu?.takipTarihi ?? '');
  const [hesap, setHesap] = useState(bugun);
  const [faizTuru, setFaizTuru] = useState<CoverInterestType>('yasal');
  const [oran, setOran] = useState('');
  const [tahsilatlar, setTahsilatlar] = useState<TahsilatSatiri[]>(() =>
    (onDolu?.tahsilatlar ?? []).map((t) => ({ id: satirNo++, tarih: t.tarih, tutar: toInputText(t.tutar) })),
  );

  const girdi: CoverInput = {
    asilAlacak: parseTurkishNumber(asil),
    islemisFaiz: parseTurkishNumber(islemis),
    masraf: parseTurkishNumber(masraf),
    vekaletUcreti: parseTurkishNumber(vekalet),
    takipTarihi: takip,
    hesapTarihi: hesap,
    faizTuru,
    sabitOran: parseTurkishNumber(oran) / 100,
    tahsilatlar: tahsilatlar.map((t) => ({ tarih: t.tarih, tutar: parseTurkishNumber(t.tutar) })),
  };
  const sonuc = coverAccount(girdi, set.interestRates);
  const anahtar = JSON.stringify([asil, islemis, masraf, vekalet, takip, hesap, faizTuru, oran, tahsilatlar.map((t) => [t.tarih, t.tutar])]);
  useSonucKaydi('kapak', anahtar, !('hata' in sonuc), { faizTuru, tahsilat: tahsilatlar.length, uyap: onDolu !== null });

  const satirGuncelle = (id: number, alan: 'tarih' | 'tutar', deger: string) =>
    setTahsilatlar((l) => l.map((t) => (t.id === id ? { ...t, [alan]: deger } : t)));

  return (
    <div className="hs-sekme hs-kapak">
      {onDolu?.kunye && <p className="hs-uyari">UYAP’tan: {onDolu.kunye}. Takip tarihini ve faiz türünü kontrol edin.</p>}
      <div className="hs-form">
        <div className="hs-izgara">
          <Alan etiket="Asıl alacak (TL)">
            <TutarGirdisi ad="asilAlacak" value={asil} onChange={setAsil} placeholder="ör. 150.000,00" />
          </Alan>
          <Alan etiket="İşlemiş faiz, takip öncesi (TL)">
            <TutarGirdisi ad="islemisFaiz" value={islemis} onChange={setIslemis} />
          </Alan>
          <Alan etiket="Takip masrafı (TL)">
            <TutarGirdisi ad="masraf" value={masraf} onChange={setMasraf} />
          </Alan>
          <Alan etiket="Vekalet ücreti (TL)">
            <TutarGirdisi ad="vekaletUcreti" value={vekalet} onChange={setVekalet} />
          </Alan>
          <Alan etiket="Takip tarihi">
            <TarihGirdisi ad="takipTarihi" value={takip} onChange={setTakip} />
          </Alan>
          <Alan etiket="Hesap tarihi">
            <TarihGirdisi ad="hesapTarihi" value={hesap} onChange={setHesap} />
          </Alan>
          <Alan etiket="Takip sonrası faiz">
            <select name="faizTuru" value={faizTuru} onChange={(e) => setFaizTuru(e.target.value as CoverInterestType)}>
              {(Object.keys(COVER_INTEREST_LABELS) as CoverInterestType[]).map((k) => (
                <option key={k} value={k}>
                  {COVER_INTEREST_LABELS[k]}
                </option>
              ))}
            </select>
          </Alan>
          {faizTuru === 'sabit' && (
            <Alan etiket="Yıllık oran (%)">
              <TutarGirdisi ad="sabitOran" value={oran} onChange={setOran} placeholder="ör. 24" />
            </Alan>
          )}
        </div>
        <fieldset className="hs-tahsilatlar">
          <legend>Tahsilatlar</legend>
          {tahsilatlar.length === 0 && <p className="hs-ipucu">Tahsilat yoksa boş bırakın.</p>}
          {tahsilatlar.map((t) => (
            <div key={t.id} className="hs-tahsilat">
              <TarihGirdisi value={t.tarih} onChange={(v) => satirGuncelle(t.id, 'tarih', v)} />
              <input type="text" inputMode="decimal" aria-label="Tutar" placeholder="Tutar" value={t.tutar} onChange={(e) => satirGuncelle(t.id, 'tutar', e.target.value)} />
              <button type="button" className="ikon-dugme" aria-label="Tahsilatı silin" title="Tahsilatı silin" onClick={() => setTahsilatlar((l) => l.filter((x) => x.id !== t.id))}>
                ×
              </button>
            </div>
          ))}
          <button type="button" className="hs-secim" onClick={() => setTahsilatlar((l) => [...l, { id: satirNo++, tarih: hesap, tutar: '' }])}>
            Ekleyin
          </button>
        </fieldset>
      </div>
      <section className="hs-sonuc" aria-live="polite">
        {'hata' in sonuc ? (
          <p className="hs-hata" role="alert">
            {sonuc.hata}
          </p>
        ) : (
          <>
            <p className="hs-sonuc-etiket">Kalan borç · {formatLongDate(hesap)}</p>
            <p className="hs-buyuk" data-sonuc="kapak">
              {formatTL(sonuc.kalan.toplam)}
            </p>
            <table className="hs-tablo">
              <tbody>
                <tr>
                  <th scope="row">Asıl alacak</th>
                  <td>{formatTL(sonuc.kalan.asil)}</td>
                </tr>
                <tr>
                  <th scope="row">İşlemiş faiz (takip öncesi)</th>
                  <td>{formatTL(sonuc.kalan.islemisFaiz)}</td>
                </tr>
                <tr>
                  <th scope="row">Takip sonrası faiz (işleyen toplam {formatTL(sonuc.takipSonrasiFaiz)})</th>
                  <td>{formatTL(sonuc.kalan.takipSonrasiFaiz)}</td>
                </tr>
                <tr>
                  <th scope="row">Masraf ve vekalet ücreti</th>
                  <td>{formatTL(sonuc.kalan.masraf)}</td>
                </tr>
                <tr>
                  <th scope="row">Tahsil edilen</th>
                  <td>{formatTL(-sonuc.tahsilatToplam)}</td>
                </tr>
              </tbody>
            </table>
            {sonuc.adimlar.length > 2 && (
              <>
                <h4>Mahsup adımları (TBK m.100: önce masraf ve faiz, sonra asıl alacak)</h4>
                <table className="hs-tablo hs-dokum">
                  <thead>
                    <tr>
                      <th>Tarih</th>
                      <th>Olay</th>
                      <th>Asıl</th>
                      <th>Faiz</th>
                      <th>Masraf</th>
                    </tr>
                  </thead>
                  <tbody>
                    {sonuc.adimlar.map((a, i) => (
                      <tr key={i}>
                        <td>{formatDmy(a.tarih)}</td>
                        <td>{a.olay}</td>
                        <td>{formatTL(a.asil)}</td>
                        <td>{formatTL(a.faiz)}</td>
                        <td>{formatTL(a.masraf)}</td>
                      </tr>
                    ))}
                  </tbody>
                </table>
              </>
            )}
            <Notlar notlar={sonuc.uyarilar} />
            <KopyalaDugmesi
              metin={coverAccountSummary(girdi, sonuc, coverInterestLabel(girdi), onDolu?.kunye || undefined)}
              etiket="Hesabı kopyalayın"
              basari="Kapak hesabı kopyalandı."
            />
          </>
        )}
      </section>
      <KaynakKutusu
        kaynaklar="İİK, TBK m.100, 3095 sayılı Kanun ile Resmî Gazete'de yayımlanan yasal faiz oranı ve TCMB avans oranları"
        dogrulamaTarihi={set.verifiedAt.interest}
        ayrinti={`Takip sonrası faiz yalnız asıl alacağa işletilir (faize faiz yürütülmez). Oran verisi: ${VERI_KAYNAGI_METNI[set.source]}.`}
      />
    </div>
  );
}
