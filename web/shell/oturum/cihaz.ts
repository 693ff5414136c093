import { arkaUc } from '../arkauc';
import { ANAHTAR, oku, yaz } from '../depolama';

export function cihazKimligi(): string {
  let id = oku(ANAHTAR.cihaz);
  if (!id) {
    id = crypto.randomUUID();
    yaz(ANAHTAR.cihaz, id);
  }
  return id;
}

// Signed-in, non-anonymous users only; the answer is not used.
export function cihaziKaydet(user: { is_anonymous?: boolean; email?: string | null } | null | undefined): void {
  if (!user || user.is_anonymous || !user.email) return;
  arkaUc()
    .rpc('register_device', { p_device_id: cihazKimligi() })
    .then(({ error }) => error && console.warn('[cihaz] kaydedilemedi', error.message));
}
