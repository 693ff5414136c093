// The contact form: its subjects, its checks and the call that sends it.
import { fonksiyonCagir } from '../arkauc';

export const KONULAR = ['Genel soru', 'Teknik destek', 'Kurumsal / işbirliği', 'Geri bildirim', 'Diğer'] as const;
export const MESAJ_SINIRI = 5000;

export interface IletisimFormu {
  name: string;
  email: string;
  subject: string;
  message: string;
  // Left empty by people; filled in by form-filling robots.
  website: string;
}

// A local part without blanks, "@", a domain with a dot and two or more characters after the last one.
const EPOSTA = /^[^\s@]+@[^\s@]+\.[^\s@.]{2,}$/;

export function formHatasi(f: IletisimFormu): string | null {
  if (f.name.trim().length < 2) return 'Lütfen adınızı girin.';
  if (!EPOSTA.test(f.email.trim())) return 'Geçerli bir e-posta adresi girin.';
  if (f.message.trim().length < 10) return 'Mesajınız en az 10 karakter olmalı.';
  return null;
}

export async function mesajGonder(f: IletisimFormu): Promise<void> {
  const yedek = 'Mesaj gönderilemedi, lütfen tekrar deneyin.';
  let cevap: { ok?: unknown; error?: unknown } | null;
  try {
    cevap = await fonksiyonCagir<{ ok?: unknown; error?: unknown } | null>('adlix-iletisim', {
      name: f.name.trim(),
      email: f.email.trim(),
      subject: f.subject,
      message: f.message.trim(),
      website: f.website,
    });
  } catch (e) {
    console.warn('[iletisim]', e);
    throw new Error(e instanceof Error && e.message ? e.message : yedek);
  }
  if (cevap?.ok !== true) throw new Error(typeof cevap?.error === 'string' && cevap.error ? cevap.error : yedek);
}
