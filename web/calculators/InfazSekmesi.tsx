// Sentence execution: conditional release, supervised release and the end of the sentence.
import { useState } from 'react';
import { isCalcError } from './calcError';
import { formatDmy, formatLongDate } from './dates';
import { findInfazCategory, INFAZ_CATEGORIES, INFAZ_GROUPS, ratioText } from './infazCategories';
import { type CezaTuru, dayCountText, type InfazResult, type OzelDurum, sentenceExecution, type Tekerrur } from './sentenceExecution';
import { parseTurkishNumber } from './numbers';
import { Alan, KaynakKutusu, KopyalaDugmesi, Notlar, TarihGirdisi, TutarGirdisi, useBugun, useSonucKaydi } from './ortak';

const CEZA_TURLERI: [CezaTuru, string][] = [
  ['sureli', 'Süreli hapis'],
  ['muebbet', 'Müebbet'],
  ['agir_muebbet', 'Ağırlaştırılmış müebbet'],
];
const TEKERRURLER: [Tekerrur, string][] = [
  ['yok', 'Yok'],
  ['ilk', 'Tekerrür (ilk)'],
  ['ikinci', 'İkinci defa tekerrür (hükümde belirtilmiş)'],
];
const OZEL_DURUMLAR: [OzelDurum, string][] = [
  ['yok', 'Yok'],
  ['kadin_0_6', '0-6 yaş grubunda çocuğu olan kadın'],
  ['agir_hasta', 'Ağır hasta, engelli veya kocama (rapora bağlı)'],
  ['yas70', '70 yaşını bitirmiş'],
  ['yas65_agir_hasta', '65 yaşını bitirmiş ve ağır hasta, engelli veya kocama'],
];

const SABIT_NOTLAR = [
  'Suç tarihinde 18 yaşından küçük hükümlülerde oranlar ve gün sayımı farklıdır (m.107/2-e, g ve m.107/5, geç. m.6/4); bu araç çocuk hükümlüleri hesaplamaz.',
  'Denetimli serbestlik için iyi hâl ve açık ceza infaz kurumunda bulunma (ya da iradesi dışında ayrılamamış olma) şartı aranır (m.105/A/1-2). Açık kuruma ayrılma şartları yönetmelikle belirlenir ve bu tarihi geciktirebilir.',
  'Adli para cezasından çevrilen hapiste denetimli serbestlik uygulanmaz (m.105/A/4). Disiplin cezaları, firar ve özel infaz usulleri hesaba katılmadı.',
  'Kesin tarih, infaz savcılığının düzenlediği müddetnamededir.',
];

function infazMetni(kategori: string, r: InfazResult): string {
  return [
    `İNFAZ HESABI: ${kategori}`,
    `Hesap başlangıcı: ${formatDmy(r.baslangic)}`,
    r.ks ? `Koşullu salıverilme: ${formatDmy(r.ks.tarih)} (${r.ks.yazi} · cezaevinde ${dayCountText(r.ks.gun)}; ${r.ks.dayanak})` : 'Koşullu salıverilme: Uygulanmaz',
    ...(r.ds ? [`Denetimli serbestlik: ${formatDmy(r.ds.tarih)} (${r.ds.aciklama}; ${r.ds.dayanak})`] : []),
    ...(r.dsErken ? [`Koşullara bağlı erken denetimli serbestlik (geç. m.10/6): en erken ${formatDmy(r.dsErken.tarih)}`] : []),
    ...(r.cezaBitis && r.toplamGun !== null ? [`Ceza bitiş tarihi: ${formatDmy(r.cezaBitis)} (toplam ${dayCountText(r.toplamGun)}, ${r.toplamGun} gün)`] : []),
    ...r.uygulananlar.map((u) => `Uygulanan: ${u}`),
    ...r.uyarilar.map((u) => `Uyarı: ${u}`),
    'Kesin tarih, infaz savcılığının düzenlediği müddetnamededir.',
  ].join('\n');
}

export default function InfazSekmesi() {
  const bugun = useBugun();
  const [sucTuru, setSucTuru] = useState('genel');
  const [cezaTuru, setCezaTuru] = useState<CezaTuru>('sureli');
  const [yil, setYil] = useState('10');
  const [ay, setAy] = useState('0');
  const [gun, setGun] = useState('0');
  const [birdenFazla, setBirdenFazla] = useState(false);
  const [sucTarihi, setSucTarihi] = useState('');
  const [giris, setGiris] = useState(bugun);
  const [mahsup, setMahsup] = useState('0');
  const [tekerrur, setTekerrur] = useState<Tekerrur>('yok');
  const [ozel, setOzel] = useState<OzelDurum>('yok');
  const [orgut, setOrgut] = useState(false);

  const kategori = findInfazCategory(sucTuru)!;
  const sonuc = sentenceExecution({
    sucTuru,
    cezaTuru,
    cezaYil: parseTurkishNumber(yil),
    cezaAy: parseTurkishNumber(ay),
    cezaGun: parseTurkishNumber(gun),
    birdenFazlaCeza: birdenFazla,
    hapisBaslangic: giris,
    mahsupGun: parseTurkishNumber(mahsup),
    sucTarihi: sucTarihi || null,
    orgutFaaliyeti: orgut,
    tekerrur,
    ozelDurum: ozel,
  });
  useSonucKaydi('infaz', [sucTuru, cezaTuru, yil, ay, gun, birdenFazla, sucTarihi, giris, mahsup, tekerrur, ozel, orgut].join('|'), !isCalcError(sonuc), {
    kategori: sucTuru,
    cezaTuru,
    tekerrur,
    ozel,
    orgut,
    sucTarihiVar: sucTarihi !== '',
  });

  return (
    <div className="hs-sekme hs-infaz">
      <div className="hs-iki-sutun">
        <div className="hs-kategoriler" aria-label="Suç türü">
          {INFAZ_GROUPS.map((g) => (
            <div key={g}>
              <p className="hs-ust-baslik">{g}</p>
              <ul className="hs-kural-listesi">
                {INFAZ_CATEGORIES.filter((c) => c.grup === g).map((c) => (
                  <li key={c.id}>
                    <button type="button" className={c.id === sucTuru ? 'secili' : undefined} aria-pressed={c.id === sucTuru} onClick={() => setSucTuru(c.id)}>
                      <span>{c.label}</span>
                      <small>
                        Süreli hapiste {ratioText(c.oran)} · {c.oranDayanak}
                      </small>
                    </button>
                  </li>
                ))}
              </ul>
            </div>
          ))}
        </div>
        <div className="hs-govde">
          {kategori.not && <p className="hs-kart hs-soluk">{kategori.not}</p>}
          <section className="hs-sonuc" aria-live="polite">
            {isCalcError(sonuc) ? (
              <p className="hs-hata" role="alert">
                {sonuc.mesaj}
              </p>
            ) : (
              <>
                <div className="hs-kartlar">
                  <section className="hs-kart hs-tutar-karti">
                    <h3>Koşullu salıverilme</h3>
                    {sonuc.ks ? (
                      <>
                        <p className="hs-orta" data-sonuc="infaz">
                          {formatLongDate(sonuc.ks.tarih)}
                        </p>
                        <p>
                          {sonuc.ks.yazi} · cezaevinde {dayCountText(sonuc.ks.gun)}
                        </p>
                        <p className="hs-dayanak">{sonuc.ks.dayanak}</p>
                      </>
                    ) : (
                      <p className="hs-orta" data-sonuc="infaz">
                        Uygulanmaz
                      </p>
                    )}
                  </section>
                  {sonuc.ds && (
                    <section className="hs-kart hs-tutar-karti">
                      <h3>Denetimli serbestlik</h3>
                      <p className="hs-orta">{formatLongDate(sonuc.ds.tarih)}</p>
                      <p>{sonuc.ds.aciklama}</p>
                      <p className="hs-dayanak">{sonuc.ds.dayanak}</p>
                    </section>
                  )}
                  {sonuc.dsErken && (
                    <section className="hs-kart hs-tutar-karti">
                      <h3>Koşullara bağlı erken denetimli serbestlik (geç. m.10/6)</h3>
                      <p className="hs-orta">En erken {formatLongDate(sonuc.dsErken.tarih)}</p>
                      <p className="hs-soluk">{sonuc.dsErken.kosul}</p>
                    </section>
                  )}
                  {sonuc.cezaBitis && sonuc.toplamGun !== null && (
                    <section className="hs-kart hs-tutar-karti">
                      <h3>Ceza bitiş tarihi (hakederek tahliye)</h3>
                      <p className="hs-orta">{formatLongDate(sonuc.cezaBitis)}</p>
                      <p>
                        Toplam infaz süresi: {dayCountText(sonuc.toplamGun)} ({sonuc.toplamGun} gün)
                      </p>
                    </section>
                  )}
                </div>
                {sonuc.uygulananlar.length > 0 && <h4>Uygulanan kurallar</h4>}
                <Notlar notlar={sonuc.uygulananlar} />
                {sonuc.uyarilar.length > 0 && <h4>Uyarılar</h4>}
                <ul className="hs-notlar hs-uyari-listesi">
                  {sonuc.uyarilar.map((u) => (
                    <li key={u}>{u}</li>
                  ))}
                </ul>
                <KopyalaDugmesi metin={infazMetni(kategori.label, sonuc)} basari="İnfaz hesabı kopyalandı." />
              </>
            )}
          </section>
          <div className="hs-form">
            <div className="hs-dugme-satiri" role="group" aria-label="Ceza türü">
              <span className="hs-etiket">Ceza türü</span>
              {CEZA_TURLERI.map(([id, ad]) => (
                <button key={id} type="button" className={`hs-secim${id === cezaTuru ? ' secili' : ''}`} aria-pressed={id === cezaTuru} onClick={() => setCezaTuru(id)}>
                  {ad}
                </button>
              ))}
            </div>
            {cezaTuru === 'sureli' && (
              <div className="hs-yan-yana hs-dar-alanlar">
                <Alan etiket="Ceza · Yıl">
                  <TutarGirdisi ad="cezaYil" value={yil} onChange={setYil} />
                </Alan>
                <Alan etiket="Ay">
                  <TutarGirdisi ad="cezaAy" value={ay} onChange={setAy} />
                </Alan>
                <Alan etiket="Gün">
                  <TutarGirdisi ad="cezaGun" value={gun} onChange={setGun} />
                </Alan>
              </div>
            )}
            <label className="hs-onay">
              <input type="checkbox" checked={birdenFazla} onChange={(e) => setBirdenFazla(e.target.checked)} />{' '}
              {cezaTuru === 'sureli' ? 'Birden fazla cezanın toplamı (içtima edilmiş cezalar)' : 'Bu cezayla birlikte başka müebbet veya süreli ceza da infaz ediliyor'}
            </label>
            <div className="hs-yan-yana">
              <Alan etiket="Suç tarihi" ipucu="Geçiş hükümleri (28/6/2014, 30/3/2020, 31/7/2023, 4/6/2025) tam suç tarihine göre uygulanır.">
                <TarihGirdisi ad="sucTarihi" value={sucTarihi} onChange={setSucTarihi} />
              </Alan>
              <Alan
                etiket="Cezaevine giriş tarihi"
                ipucu="Bu dosya için ilk gözaltı veya tutuklama günü (aralıksız hapisteyse kesinleşme tarihi değil). Hiç tutuklanmadıysa, ceza kesinleştikten sonra cezaevine girdiği gün."
              >
                <TarihGirdisi ad="hapisBaslangic" value={giris} onChange={setGiris} />
              </Alan>
              <Alan etiket="Önceki gözaltı/tutukluluk (gün)" ipucu="Aradan tahliye edildiyse önceki günler (TCK m.63 mahsup).">
                <TutarGirdisi ad="mahsupGun" value={mahsup} onChange={setMahsup} />
              </Alan>
            </div>
            <div className="hs-yan-yana">
              <Alan etiket="Tekerrür">
                <select value={tekerrur} onChange={(e) => setTekerrur(e.target.value as Tekerrur)}>
                  {TEKERRURLER.map(([id, ad]) => (
                    <option key={id} value={id}>
                      {ad}
                    </option>
                  ))}
                </select>
              </Alan>
              <Alan etiket="Özel durum">
                <select value={ozel} onChange={(e) => setOzel(e.target.value as OzelDurum)}>
                  {OZEL_DURUMLAR.map(([id, ad]) => (
                    <option key={id} value={id}>
                      {ad}
                    </option>
                  ))}
                </select>
              </Alan>
            </div>
            {kategori.teror ? (
              <p className="hs-ipucu">Terör suçlarında örgüt kuralları kendiliğinden uygulanır (3713 sk. m.17).</p>
            ) : (
              <label className="hs-onay">
                <input type="checkbox" checked={orgut} onChange={(e) => setOrgut(e.target.checked)} /> Suç örgütü kurma/yönetme (TCK 220) veya örgüt faaliyeti
                çerçevesinde işlenen suç
              </label>
            )}
          </div>
          <ul className="hs-notlar hs-soluk">
            {SABIT_NOTLAR.map((n) => (
              <li key={n}>{n}</li>
            ))}
          </ul>
        </div>
      </div>
      <KaynakKutusu
        kaynaklar="5275 sayılı Kanun'un güncel metni (7593 sayılı Kanun değişiklikleri dahil) ve 3713 sayılı Kanun m.17 (mevzuat.gov.tr)"
        dogrulamaTarihi="2026-09-11"
        ayrinti="Oranlar ve geçiş hükümleri 5275 sk. m.105/A, 107, 108 ile geçici m.6, 9, 10 ve 11'e dayanır. Kesin tarih infaz savcılığının müddetnamesindedir."
      />
    </div>
  );
}
