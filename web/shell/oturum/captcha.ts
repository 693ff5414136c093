// Turnstile captcha: a token for an action, or nothing. Without a site key it answers at once.
import { ayarlar } from '../ayarlar';

type Eylem = 'anon' | 'login' | 'signup' | 'resend' | 'recovery';

interface Turnstile {
  render(el: HTMLElement, opts: Record<string, unknown>): string;
  remove(id: string): void;
}

let script: Promise<Turnstile | null> | null = null;
let teshis: string | null = null;

// The diagnostic code of the last failed check, shown beside the security message.
export const captchaTeshisKodu = () => teshis;

function load(): Promise<Turnstile | null> {
  if (!script) {
    script = new Promise((resolve) => {
      const el = document.createElement('script');
      el.src = 'https://challenges.cloudflare.com/turnstile/v0/api.js?render=explicit';
      el.async = true;
      el.onload = () => resolve((window as unknown as { turnstile?: Turnstile }).turnstile ?? null);
      el.onerror = () => resolve(null);
      document.head.appendChild(el);
    });
  }
  return script;
}

export async function captchaToken(action: Eylem): Promise<string | undefined> {
  if (!ayarlar.turnstileSiteKey) return undefined;
  const ts = await load();
  if (!ts) return undefined;
  return new Promise((resolve) => {
    const box = document.createElement('div');
    box.className = 'captcha-kutu';
    document.body.appendChild(box);
    let id: string | null = null;
    let done = false;
    const finish = (token?: string, code?: string) => {
      if (done) return;
      done = true;
      if (!token) teshis = code ?? 'bilinmiyor';
      clearTimeout(timer);
      if (id) ts.remove(id);
      box.remove();
      resolve(token);
    };
    const timer = setTimeout(() => finish(undefined, 'zaman-asimi'), 20000);
    id = ts.render(box, {
      sitekey: ayarlar.turnstileSiteKey,
      action,
      appearance: 'interaction-only',
      callback: (token: string) => finish(token),
      'error-callback': (code?: string) => finish(undefined, code ? String(code) : 'bilinmiyor'),
      'expired-callback': () => finish(undefined, 'bilinmiyor'),
      'timeout-callback': () => finish(undefined, 'zaman-asimi'),
    });
  });
}
