// The three consent boxes; boxes 1 and 2 tick only after every document of their group was
// read to the end in the reader.
import { useEffect, useRef, useState } from 'react';
import { sitePage, openInNew } from '../adresler';
import { BELGELER, GRUPLAR, type Belge } from './belgeler';
import { sonaUlasti, type Onaylar } from './kurallar';

type Grup = keyof typeof GRUPLAR;

export function OnayKutulari({ value, onChange }: { value: Onaylar; onChange: (v: Onaylar) => void }) {
  const [okunan, setOkunan] = useState<Set<Belge['id']>>(new Set());
  const [sira, setSira] = useState<{ grup: Grup; belgeler: Belge['id'][]; i: number } | null>(null);

  function tikla(grup: Grup) {
    if (value[grup]) {
      const kalan = new Set(okunan);
      for (const id of GRUPLAR[grup]) kalan.delete(id);
      setOkunan(kalan);
      onChange({ ...value, [grup]: false });
      return;
    }
    const belgeler = GRUPLAR[grup].filter((id) => !okunan.has(id));
    if (belgeler.length === 0) onChange({ ...value, [grup]: true });
    else setSira({ grup, belgeler, i: 0 });
  }

  function onaylandi() {
    if (!sira) return;
    const id = sira.belgeler[sira.i]!;
    const yeni = new Set(okunan).add(id);
    setOkunan(yeni);
    if (sira.i + 1 < sira.belgeler.length) setSira({ ...sira, i: sira.i + 1 });
    else {
      setSira(null);
      if (GRUPLAR[sira.grup].every((b) => yeni.has(b))) onChange({ ...value, [sira.grup]: true });
    }
  }

  const ad = (id: Belge['id'], grup: Grup) =>
    okunan.has(id) ? (
      <a href={sitePage(BELGELER[id].yol)} target="_blank" rel="noopener noreferrer">
        {BELGELER[id].ad}
      </a>
    ) : (
      <button type="button" className="metin-dugme" onClick={() => setSira({ grup, belgeler: [id], i: 0 })}>
        {BELGELER[id].ad}
      </button>
    );

  return (
    <div className="onaylar">
      <label className="onay-kutu">
        <input type="checkbox" checked={value.terms} onChange={() => tikla('terms')} data-testid="onay-kosullar" />
        <span>
          {ad('kullanim-kosullari', 'terms')}, {ad('yasal-uyari', 'terms')} ve {ad('gizlilik', 'terms')}'nı sonuna kadar okudum,
          kabul ediyorum. Mizanet AI'ın avukatlık/hukuki danışmanlık hizmeti sunmadığını ve çıktıların hata içerebileceğini
          anladım.
        </span>
      </label>
      <label className="onay-kutu">
        <input type="checkbox" checked={value.kvkkNotice} onChange={() => tikla('kvkkNotice')} data-testid="onay-kvkk" />
        <span>{ad('kvkk', 'kvkkNotice')}'ni sonuna kadar okudum.</span>
      </label>
      <label className="onay-kutu">
        <input
          type="checkbox"
          checked={value.transferAbroad}
          onChange={() => onChange({ ...value, transferAbroad: !value.transferAbroad })}
          data-testid="onay-yurtdisi"
        />
        <span>
          Hesap verilerimin (ad, e-posta, kullanım kayıtları) Mizanet AI'ın kullandığı Avrupa Birliği ve ABD merkezli bulut
          sağlayıcılarda saklanıp işlenmesine, yani yurt dışına aktarılmasına açık rıza veriyorum. Bu rızayı istediğim zaman
          geri alabilirim.
          <small className="onay-not">
            Sunucularımız yurt dışındadır; bu onay KVKK m.9 uyarınca gereklidir. Müvekkil belgeleriniz bu onayın kapsamında
            değildir, ayrı bir rejime tabidir ve yapay zekaya gönderilmeden önce kişisel verileri maskelenir.
          </small>
        </span>
      </label>
      {sira && (
        <BelgeOkuyucu
          belge={BELGELER[sira.belgeler[sira.i]!]}
          adim={sira.belgeler.length > 1 ? `${sira.i + 1}/${sira.belgeler.length}` : null}
          onApprove={onaylandi}
          onClose={() => setSira(null)}
        />
      )}
    </div>
  );
}

function BelgeOkuyucu({ belge, adim, onApprove, onClose }: { belge: Belge; adim: string | null; onApprove: () => void; onClose: () => void }) {
  const [sonda, setSonda] = useState(false);
  const scroller = useRef<HTMLDivElement>(null);
  const marker = useRef<HTMLDivElement>(null);

  useEffect(() => {
    setSonda(false);
    scroller.current?.scrollTo({ top: 0 });
    const el = marker.current;
    if (!el || typeof IntersectionObserver === 'undefined') return;
    const io = new IntersectionObserver((entries) => entries.some((e) => e.isIntersecting) && setSonda(true), { root: scroller.current });
    io.observe(el);
    return () => io.disconnect();
  }, [belge.id]);

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => e.key === 'Escape' && onClose();
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [onClose]);

  function onScroll() {
    const el = scroller.current;
    if (el && sonaUlasti(el.scrollHeight, el.scrollTop, el.clientHeight)) setSonda(true);
  }

  return (
    <div className="perde perde-ust" onMouseDown={(e) => e.target === e.currentTarget && onClose()}>
      <div className="dialog okuyucu" role="dialog" aria-modal="true" aria-label={belge.ad}>
        <header>
          {adim && <span className="okuyucu-adim">Belge {adim}</span>}
          <h2>{belge.ad}</h2>
          <p className="okuyucu-tarih">
            Yürürlük: {belge.yururluk} · Son güncelleme: {belge.guncelleme}
          </p>
        </header>
        <div className="okuyucu-metin" ref={scroller} onScroll={onScroll} data-testid="okuyucu-metin">
          {belge.paragraflar.map((p, i) => (
            <p key={i}>{p}</p>
          ))}
          <div ref={marker} className="okuyucu-son" aria-hidden="true" />
        </div>
        <footer>
          <span className="okuyucu-ipucu">{sonda ? 'Metnin sonuna ulaştınız, onaylayabilirsiniz.' : 'Onaylamak için metni sonuna kadar kaydırın.'}</span>
          <div className="dugmeler">
            <button type="button" className="dugme ikincil" onClick={() => openInNew(sitePage(belge.yol))}>
              Sayfada aç
            </button>
            <button type="button" className="dugme ikincil" onClick={onClose}>
              Kapat
            </button>
            <button type="button" className="dugme birincil" disabled={!sonda} onClick={onApprove}>
              Okudum, onaylıyorum
            </button>
          </div>
        </footer>
      </div>
    </div>
  );
}
