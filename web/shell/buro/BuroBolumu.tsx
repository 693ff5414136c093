// Settings section `buro`: creating an office, or running the one the user belongs to.
import { useEffect, useState, type ReactNode } from 'react';
import type { User } from '@supabase/supabase-js';
import { siteBase } from '../adresler';
import { confirm } from '../onay';
import { ATANABILIR_ROLLER, davetAdresi, rolAdi, rolOzeti } from './metinler';
import {
  bekleyenIstekSayisi,
  buroKur,
  buroKurabilir,
  buroOzeti,
  buroSil,
  burodanAyril,
  istegiYanitla,
  katilmaIstegim,
  koltukAyarla,
  linkYenile,
  linkiGonder,
  rolDegistir,
  sahiplikDevret,
  uyeCikar,
  type BuroOzeti,
  type KatilmaIstegi,
} from './veri';
import './buro.css';

// The tab's counter listens here; the section calls it after every change.
const sayacDinleyicileri = new Set<() => void>();
const sayaciYenile = () => sayacDinleyicileri.forEach((f) => f());

export function BuroRozeti() {
  const [sayi, setSayi] = useState(0);
  useEffect(() => {
    let bitti = false;
    const oku = () => void bekleyenIstekSayisi().then((n) => !bitti && setSayi(n));
    oku();
    sayacDinleyicileri.add(oku);
    return () => {
      bitti = true;
      sayacDinleyicileri.delete(oku);
    };
  }, []);
  if (sayi <= 0) return null;
  return (
    <span className="rozet" data-testid="buro-rozeti" aria-label={`${sayi} bekleyen katılma isteği`}>
      {sayi > 99 ? '99+' : sayi}
    </span>
  );
}

interface Durum {
  ozet: BuroOzeti | null;
  istegim: { org_name: string } | null;
  kurabilir: boolean;
}

export function BuroBolumu({ user }: { user: User }) {
  const [durum, setDurum] = useState<Durum | null>(null);
  const [mesgul, setMesgul] = useState(false);
  const [hata, setHata] = useState('');
  const [bilgi, setBilgi] = useState('');

  async function yukle(): Promise<void> {
    const ozet = await buroOzeti();
    const [istegim, kurabilir] = ozet ? [null, false] : await Promise.all([katilmaIstegim(), buroKurabilir()]);
    setDurum({ ozet, istegim, kurabilir });
    sayaciYenile();
  }

  useEffect(() => {
    yukle().catch((e: unknown) => setHata(e instanceof Error ? e.message : String(e)));
  }, [user.id]);

  // Each action: panel busy, then a fresh overview; a failure shows under the panel.
  async function islem(fn: () => Promise<unknown>, sonra?: (sonuc: unknown) => string | void): Promise<void> {
    setMesgul(true);
    setHata('');
    setBilgi('');
    try {
      const sonuc = await fn();
      const mesaj = sonra?.(sonuc);
      if (mesaj) setBilgi(mesaj);
    } catch (e) {
      setHata(e instanceof Error ? e.message : String(e));
    }
    try {
      await yukle();
    } catch (e) {
      setHata(e instanceof Error ? e.message : String(e));
    } finally {
      setMesgul(false);
    }
  }

  let icerik: ReactNode;
  if (!durum) icerik = hata ? null : <span className="donen" role="progressbar" aria-label="Yükleniyor" />;
  else if (!durum.ozet) icerik = <BurosuzGorunum durum={durum} mesgul={mesgul} islem={islem} />;
  else icerik = <BuroGorunumu ozet={durum.ozet} mesgul={mesgul} islem={islem} />;

  return (
    <div className="buro-bolumu" aria-busy={mesgul}>
      {icerik}
      {bilgi && (
        <p className="bilgi-satiri" role="status">
          {bilgi}
        </p>
      )}
      {hata && (
        <div className="hata-kutusu" role="alert">
          <p>{hata}</p>
        </div>
      )}
    </div>
  );
}

type Islem = (fn: () => Promise<unknown>, sonra?: (sonuc: unknown) => string | void) => Promise<void>;

function BurosuzGorunum({ durum, mesgul, islem }: { durum: Durum; mesgul: boolean; islem: Islem }) {
  const [ad, setAd] = useState('');
  return (
    <>
      <p className="buro-aciklama">
        Büro, aynı hukuk bürosunda çalışan avukat ve stajyerlerin dosyaları, kayıtlı kararları ve takvimi birlikte kullandığı ortak
        alandır. Büro sahibi üyeleri davet eder, rollerini belirler; her üyenin kendi kayıtları yine kendisine aittir.
      </p>
      <p className="bilgi-satiri" data-testid="buro-katilma">
        {durum.istegim
          ? `${durum.istegim.org_name} için katılma isteğiniz iletildi, büro sahibinin onayı bekleniyor. Onaylandığında büro özellikleri hesabınızda kendiliğinden açılır.`
          : 'Bir büroya katılmak için büro sahibinin size göndereceği davet linkine tıklamanız yeterli; ayrıca kod girmenize gerek yok.'}
      </p>
      <form
        className="buro-kur"
        onSubmit={(e) => {
          e.preventDefault();
          void islem(() => buroKur(ad.trim()));
        }}
      >
        <h4>Yeni büro kur</h4>
        <div className="buro-satir">
          <input
            aria-label="Büro adı"
            placeholder="Büro adı (örn. Yücel Hukuk Bürosu)"
            value={ad}
            maxLength={100}
            onChange={(e) => setAd(e.target.value)}
          />
          <button type="submit" className="dugme birincil" disabled={mesgul || !durum.kurabilir || ad.trim().length < 2}>
            Büro kur
          </button>
        </div>
      </form>
    </>
  );
}

function BuroGorunumu({ ozet, mesgul, islem }: { ozet: BuroOzeti; mesgul: boolean; islem: Islem }) {
  const { org, members } = ozet;
  const yonetici = org.my_role === 'owner' || org.my_role === 'admin';
  const bosKoltuk = members.length < org.seat_count;

  async function cikar(userId: string) {
    if (await confirm('Üye bürodan çıkarılsın mı?', 'Üyenin paylaşılan dosyalara erişimi kesilir; kendi dosyaları kendisinde kalır.', 'Çıkar', 'tehlike'))
      await islem(() => uyeCikar(userId));
  }
  async function devret(userId: string) {
    if (await confirm('Büro sahipliği devredilsin mi?', 'Yeni sahip büroyu yönetmeyi devralır; siz yönetici olarak kalırsınız.', 'Devret', 'tehlike'))
      await islem(() => sahiplikDevret(userId));
  }
  async function ayril() {
    if (await confirm('Bürodan ayrılınsın mı?', 'Paylaşılan dosyalara erişiminiz kesilir. Kendi dosyalarınız sizde kalır ve paylaşımdan çıkar.', 'Bürodan ayrıl', 'tehlike'))
      await islem(burodanAyril);
  }
  async function sil() {
    if (await confirm('Büro silinsin mi?', 'Üyelikler ve paylaşımlar kaldırılır; kimsenin dosyası veya kaydı silinmez.', 'Büroyu sil', 'tehlike'))
      await islem(buroSil);
  }

  return (
    <>
      <div className="buro-baslik">
        <h4 data-testid="buro-adi">{org.name}</h4>
        <p className="soluk" data-testid="buro-ozet">
          {members.length} üye · {org.seat_count} koltuk · {ozet.shared_files} paylaşılan dosya
        </p>
      </div>

      <ul className="buro-uyeler" aria-label="Büro üyeleri">
        {members.map((m) => (
          <li key={m.user_id} data-uye={m.email ?? m.user_id}>
            <div className="buro-uye-bilgi">
              <strong>
                {m.name || m.email}
                {m.is_me && <span className="soluk"> (siz)</span>}
              </strong>
              {m.name && <span className="soluk">{m.email}</span>}
              <span className="buro-rol">
                <span className="cip" data-testid="uye-rolu">
                  {rolAdi(m.role)}
                </span>{' '}
                <span className="soluk">{rolOzeti(m.role)}</span>
              </span>
            </div>
            <div className="buro-uye-islem">
              {yonetici && m.role !== 'owner' && (
                <select
                  aria-label={`${m.email ?? 'Üye'} rolü`}
                  value={m.role}
                  disabled={mesgul}
                  onChange={(e) => void islem(() => rolDegistir(m.user_id, e.target.value))}
                >
                  {ATANABILIR_ROLLER.map((r) => (
                    <option key={r} value={r}>
                      {rolAdi(r)}
                    </option>
                  ))}
                </select>
              )}
              {org.is_owner && !m.is_me && (
                <button type="button" className="dugme ikincil kucuk" disabled={mesgul} onClick={() => void devret(m.user_id)}>
                  Sahipliği devret
                </button>
              )}
              {yonetici && !m.is_me && m.role !== 'owner' && (
                <button type="button" className="dugme ikincil kucuk" disabled={mesgul} onClick={() => void cikar(m.user_id)}>
                  Çıkar
                </button>
              )}
            </div>
          </li>
        ))}
      </ul>

      {org.is_owner && <KoltukAlani sayi={org.seat_count} uyeSayisi={members.length} mesgul={mesgul} islem={islem} />}

      {ozet.join_token && <DavetLinki token={ozet.join_token} sahip={org.is_owner} mesgul={mesgul} islem={islem} />}

      {yonetici && ozet.join_requests.length > 0 && (
        <section className="buro-istekler" aria-label="Katılma istekleri">
          <h4>Katılma istekleri</h4>
          {!bosKoltuk && (
            <p className="buro-uyari">Boş koltuk kalmadı: yeni istekleri onaylayabilmek için koltuk sayısını artırın veya bir üyeyi çıkarın.</p>
          )}
          <ul>
            {ozet.join_requests.map((r) => (
              <IstekSatiri key={r.id} istek={r} bosKoltuk={bosKoltuk} mesgul={mesgul} islem={islem} />
            ))}
          </ul>
        </section>
      )}

      <div className="dugmeler buro-son">
        {org.is_owner ? (
          <button type="button" className="dugme tehlike" disabled={mesgul} onClick={() => void sil()}>
            Büroyu sil
          </button>
        ) : (
          <button type="button" className="dugme ikincil" disabled={mesgul} onClick={() => void ayril()}>
            Bürodan ayrıl
          </button>
        )}
      </div>
    </>
  );
}

function KoltukAlani({ sayi, uyeSayisi, mesgul, islem }: { sayi: number; uyeSayisi: number; mesgul: boolean; islem: Islem }) {
  const [deger, setDeger] = useState(String(sayi));
  useEffect(() => setDeger(String(sayi)), [sayi]);
  const enAz = Math.max(1, uyeSayisi);
  return (
    <label className="buro-koltuk">
      Koltuk sayısı
      <input
        type="number"
        min={enAz}
        max={5}
        value={deger}
        disabled={mesgul}
        onChange={(e) => setDeger(e.target.value)}
        onBlur={() => {
          const yeni = Number(deger);
          if (!Number.isInteger(yeni) || yeni === sayi) {
            setDeger(String(sayi));
            return;
          }
          void islem(() => koltukAyarla(yeni));
        }}
      />
      <span className="soluk">
        {enAz} ile 5 arasında; üye sayısının altına inemez.
      </span>
    </label>
  );
}

function DavetLinki({ token, sahip, mesgul, islem }: { token: string; sahip: boolean; mesgul: boolean; islem: Islem }) {
  const [kopyalandi, setKopyalandi] = useState(false);
  const [eposta, setEposta] = useState('');
  const adres = davetAdresi(siteBase(), token);

  async function kopyala() {
    try {
      await navigator.clipboard.writeText(adres);
      setKopyalandi(true);
      setTimeout(() => setKopyalandi(false), 2000);
    } catch (e) {
      console.warn('[buro] link kopyalanamadı', e);
    }
  }

  return (
    <section className="buro-davet" aria-label="Davet linki">
      <h4>Davet linki</h4>
      <p className="soluk">Linki açan kişi giriş yaptıktan sonra katılma isteği gönderir; siz onaylayınca büroya katılır.</p>
      <div className="buro-satir">
        <input aria-label="Davet linki" readOnly value={adres} onFocus={(e) => e.currentTarget.select()} data-testid="davet-linki" />
        <button type="button" className="dugme ikincil" onClick={() => void kopyala()}>
          {kopyalandi ? 'Kopyalandı' : 'Kopyala'}
        </button>
        {sahip && (
          <button type="button" className="dugme ikincil" disabled={mesgul} title="Yeni link üretir; eski link hemen çalışmaz olur." onClick={() => void islem(linkYenile)}>
            Yenile
          </button>
        )}
      </div>
      <form
        className="buro-satir"
        onSubmit={(e) => {
          e.preventDefault();
          const adresi = eposta.trim();
          void islem(
            () => linkiGonder(adresi),
            (s) => {
              const r = s as { email: string; mailed: boolean };
              setEposta('');
              return r.mailed ? `Davet linki ${r.email} adresine gönderildi.` : `E-posta gönderilemedi. Linki ${r.email} adresine kendiniz iletin.`;
            },
          );
        }}
      >
        <input type="email" aria-label="Davet e-postası" placeholder="meslektas@ornek.com" value={eposta} onChange={(e) => setEposta(e.target.value)} />
        <button type="submit" className="dugme ikincil" disabled={mesgul || !eposta.includes('@')}>
          E-postayla gönder
        </button>
      </form>
    </section>
  );
}

function IstekSatiri({ istek, bosKoltuk, mesgul, islem }: { istek: KatilmaIstegi; bosKoltuk: boolean; mesgul: boolean; islem: Islem }) {
  const [rol, setRol] = useState('uye');
  return (
    <li data-istek={istek.email ?? istek.user_id}>
      <div className="buro-uye-bilgi">
        <strong>{istek.name || istek.email}</strong>
        {istek.name && <span className="soluk">{istek.email}</span>}
        <span className="buro-rol soluk">
          {rolAdi(rol)}: {rolOzeti(rol)}
        </span>
      </div>
      <div className="buro-uye-islem">
        <select aria-label={`${istek.email ?? 'İstek'} için rol`} value={rol} onChange={(e) => setRol(e.target.value)} disabled={mesgul}>
          {ATANABILIR_ROLLER.map((r) => (
            <option key={r} value={r}>
              {rolAdi(r)}
            </option>
          ))}
        </select>
        <button type="button" className="dugme birincil kucuk" disabled={mesgul || !bosKoltuk} onClick={() => void islem(() => istegiYanitla(istek.id, true, rol))}>
          Büroya al
        </button>
        <button type="button" className="dugme ikincil kucuk" disabled={mesgul} onClick={() => void islem(() => istegiYanitla(istek.id, false))}>
          Reddet
        </button>
      </div>
    </li>
  );
}
