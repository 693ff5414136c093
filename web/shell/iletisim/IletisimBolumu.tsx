// Settings section `iletisim`: write to the service.
import { useState } from 'react';
import type { User } from '@supabase/supabase-js';
import { ayarlar } from '../ayarlar';
import { ilkAd } from '../oturum/kisi';
import { KONULAR, MESAJ_SINIRI, formHatasi, mesajGonder, type IletisimFormu } from './iletisim';
import './iletisim.css';

export function IletisimBolumu({ user }: { user: User }) {
  const [form, setForm] = useState<IletisimFormu>(() => ({
    name: ilkAd(user.user_metadata, user.email) ?? '',
    email: user.email ?? '',
    subject: KONULAR[0],
    message: '',
    website: '',
  }));
  const [durum, setDurum] = useState<{ tur: 'hata' | 'tamam'; metin: string } | null>(null);
  const [gonderiliyor, setGonderiliyor] = useState(false);
  const alan = (k: keyof IletisimFormu) => (e: { target: { value: string } }) => setForm((f) => ({ ...f, [k]: e.target.value }));

  async function gonder(e: React.FormEvent) {
    e.preventDefault();
    const hata = formHatasi(form);
    if (hata) {
      setDurum({ tur: 'hata', metin: hata });
      return;
    }
    setGonderiliyor(true);
    setDurum(null);
    try {
      await mesajGonder(form);
      setDurum({ tur: 'tamam', metin: 'Mesajınız iletildi.' });
      setForm((f) => ({ ...f, message: '' }));
    } catch (err) {
      setDurum({ tur: 'hata', metin: err instanceof Error ? err.message : String(err) });
    } finally {
      setGonderiliyor(false);
    }
  }

  return (
    <form className="iletisim-bolumu" onSubmit={(e) => void gonder(e)} noValidate>
      <p className="soluk">
        Sorularınız, önerileriniz ve sorun bildirimleriniz için aşağıdaki formu kullanabilir ya da{' '}
        <a href={`mailto:${ayarlar.supportEmail}`}>{ayarlar.supportEmail}</a> adresine yazabilirsiniz.
      </p>
      <div className="iki-alan">
        <label className="alan">
          Ad Soyad
          <input value={form.name} onChange={alan('name')} autoComplete="name" />
        </label>
        <label className="alan">
          E-posta
          <input type="email" value={form.email} onChange={alan('email')} autoComplete="email" />
        </label>
      </div>
      <label className="alan">
        Konu
        <select value={form.subject} onChange={alan('subject')}>
          {KONULAR.map((k) => (
            <option key={k}>{k}</option>
          ))}
        </select>
      </label>
      <label className="alan">
        Mesaj
        <textarea value={form.message} onChange={alan('message')} rows={7} maxLength={MESAJ_SINIRI} />
        <span className="iletisim-sayac soluk">
          {form.message.length}/{MESAJ_SINIRI}
        </span>
      </label>
      <input className="iletisim-tuzak" name="website" tabIndex={-1} autoComplete="off" aria-hidden="true" value={form.website} onChange={alan('website')} />
      {durum && (
        <p className={durum.tur === 'hata' ? 'iletisim-hata' : 'iletisim-tamam'} role={durum.tur === 'hata' ? 'alert' : 'status'}>
          {durum.metin}
        </p>
      )}
      <div>
        <button type="submit" className="dugme birincil" disabled={gonderiliyor}>
          Gönder
        </button>
      </div>
    </form>
  );
}
