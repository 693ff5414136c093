// Backend failures as the user reads them: one Turkish sentence plus the backend's code word.

export class ArkaUcHatasi extends Error {
  readonly code: string | null;
  readonly status: number;
  constructor(message: string, code: string | null, status: number) {
    super(message);
    this.name = 'ArkaUcHatasi';
    this.code = code;
    this.status = status;
  }
}

export const OTURUM_YENILENDI = 'Oturumunuz yenilendi, lütfen işlemi tekrar deneyin.';
export const ZAMAN_ASIMI = 'İstek zaman aşımına uğradı, lütfen tekrar deneyin.';
export const IPTAL_EDILDI = 'İstek iptal edildi.';
export const BAGLANTI_YOK = 'Sunucuya ulaşılamadı. İnternet bağlantınızı kontrol edip tekrar deneyin.';

export function sunucuSorunu(status: number): string {
  return `Sunucuda bir sorun oluştu, lütfen tekrar deneyin. (kod ${status})`;
}

function nonEmpty(value: unknown): string | null {
  return typeof value === 'string' && value.trim() !== '' ? value.trim() : null;
}

// Maps a non-OK answer (status and raw body) to the error shape {message, code}.
// The body is normally JSON {error, code}; `message` and `msg` are accepted as the
// table gateway and the auth server name it.
export function hataCevir(status: number, body: string): { message: string; code: string | null } {
  let parsed: unknown = null;
  try {
    parsed = JSON.parse(body);
  } catch {
    parsed = null;
  }
  const obj = parsed && typeof parsed === 'object' ? (parsed as Record<string, unknown>) : {};
  const code = nonEmpty(obj.code) ?? nonEmpty(obj.error_code);
  if (code === 'login_required') return { message: OTURUM_YENILENDI, code };
  const errorField = obj.error;
  const nested =
    errorField && typeof errorField === 'object' ? nonEmpty((errorField as Record<string, unknown>).message) : null;
  const message = nonEmpty(errorField) ?? nested ?? nonEmpty(obj.message) ?? nonEmpty(obj.msg);
  return { message: message ?? sunucuSorunu(status), code };
}
