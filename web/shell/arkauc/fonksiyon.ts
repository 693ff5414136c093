// Edge-function calls: POST /functions/v1/<name> with a JSON body, one JSON answer or a
// framed stream, cancellable and under a per-call time limit.
import { ayarlar } from '../ayarlar';
import { akisiOku, type AkisOlayi } from './akis';
import { ArkaUcHatasi, BAGLANTI_YOK, IPTAL_EDILDI, ZAMAN_ASIMI, hataCevir } from './hatalar';
import { arkaUc, rolBildir, yasakliBildir } from './istemci';

export interface CagriSecenekleri {
  signal?: AbortSignal;
  // Whole call, from sending to the last byte.
  zamanAsimiMs?: number;
}

export interface AkisSecenekleri extends CagriSecenekleri {
  onEvent: (event: AkisOlayi) => void;
  // Longest pause allowed between two chunks of a stream.
  sessizlikMs?: number;
}

async function headers(): Promise<Record<string, string>> {
  const { data } = await arkaUc().auth.getSession();
  const token = data.session?.access_token ?? ayarlar.backendKey;
  return {
    'Content-Type': 'application/json',
    Authorization: `Bearer ${token}`,
    apikey: ayarlar.backendKey,
    'X-Client-Info': ayarlar.clientInfo,
  };
}

// One controller that aborts on the caller's signal, the time limit or a stalled stream.
function limits(opts: CagriSecenekleri) {
  const controller = new AbortController();
  let why: 'iptal' | 'zaman_asimi' | null = null;
  const stop = (reason: 'iptal' | 'zaman_asimi') => {
    if (why) return;
    why = reason;
    controller.abort();
  };
  const onAbort = () => stop('iptal');
  if (opts.signal?.aborted) stop('iptal');
  opts.signal?.addEventListener('abort', onAbort);
  const whole = opts.zamanAsimiMs ? setTimeout(() => stop('zaman_asimi'), opts.zamanAsimiMs) : undefined;
  let idle: ReturnType<typeof setTimeout> | undefined;
  return {
    signal: controller.signal,
    stop,
    reason: () => why,
    idle(ms: number | undefined) {
      if (!ms) return;
      clearTimeout(idle);
      idle = setTimeout(() => stop('zaman_asimi'), ms);
    },
    done() {
      clearTimeout(whole);
      clearTimeout(idle);
      opts.signal?.removeEventListener('abort', onAbort);
    },
  };
}

function translate(err: unknown, reason: 'iptal' | 'zaman_asimi' | null): ArkaUcHatasi {
  if (err instanceof ArkaUcHatasi) return err;
  if (reason === 'zaman_asimi') return new ArkaUcHatasi(ZAMAN_ASIMI, 'zaman_asimi', 0);
  if (reason === 'iptal') return new ArkaUcHatasi(IPTAL_EDILDI, 'iptal', 0);
  return new ArkaUcHatasi(BAGLANTI_YOK, 'ag', 0);
}

async function failure(res: Response): Promise<ArkaUcHatasi> {
  const body = await res.text().catch(() => '');
  const { message, code } = hataCevir(res.status, body);
  if (code === 'login_required') {
    await arkaUc()
      .auth.refreshSession()
      .catch((err: unknown) => console.warn('[arka-uc] oturum yenilenemedi', err));
  } else if (code === 'banned') {
    yasakliBildir();
  } else if (code === 'role') {
    rolBildir(body);
  }
  return new ArkaUcHatasi(message, code, res.status);
}

async function post(name: string, body: unknown, signal: AbortSignal): Promise<Response> {
  return fetch(`${ayarlar.backendUrl}/functions/v1/${encodeURIComponent(name)}`, {
    method: 'POST',
    headers: await headers(),
    body: JSON.stringify(body ?? {}),
    signal,
  });
}

export async function fonksiyonCagir<T = unknown>(name: string, body: unknown, opts: CagriSecenekleri = {}): Promise<T> {
  const lim = limits(opts);
  try {
    const res = await post(name, body, lim.signal);
    if (!res.ok) throw await failure(res);
    const text = await res.text();
    return (text ? JSON.parse(text) : null) as T;
  } catch (err) {
    throw translate(err, lim.reason());
  } finally {
    lim.done();
  }
}

// Resolves when the stream ends; events arrive through onEvent as their frames complete.
export async function fonksiyonAkisi(name: string, body: unknown, opts: AkisSecenekleri): Promise<void> {
  const lim = limits(opts);
  try {
    lim.idle(opts.sessizlikMs);
    const res = await post(name, body, lim.signal);
    if (!res.ok) throw await failure(res);
    if (!res.body) return;
    lim.idle(opts.sessizlikMs);
    await akisiOku(res.body, opts.onEvent, () => lim.idle(opts.sessizlikMs));
  } catch (err) {
    throw translate(err, lim.reason());
  } finally {
    lim.done();
  }
}
