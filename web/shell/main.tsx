// Page start-up: runs once when the script loads.
import { createRoot } from 'react-dom/client';
import { IconContext } from '@phosphor-icons/react';
import { arkaUc, rolIsleyicisiniKur } from './arkauc';
import { installLinkInterception } from './adresler';
import { ANAHTAR, yaz } from './depolama';
import { isDesktop } from './desktop';
import { DavetBandi } from './buro/Davet';
import { rolCevabi } from './buro/rolUyarisi';
import { RolUyarisiHost } from './buro/RolUyarisiHost';
import { HataEkrani } from './HataEkrani';
import { Kabuk } from './Kabuk';
import { IlkAcilis, KurulumDaveti, OzelGunBandi } from './Katmanlar';
import { kaynagiKaydet } from './kaynak';
import { OnayHost } from './onay';
import { Kapi } from './oturum/Kapi';
import { baslangictaAnonimGiris, cikistaAnonimGiris, derinBaglantilariDinle, zorlaCikisiBagla } from './oturum/oturum';
import { registerServiceWorker } from './serviceWorker';
import { ToastHost } from './ToastHost';
import { GuncellemeKarti } from './guncelleme/GuncellemeKarti';
import './look.css';

function adresiDuzenle(params: URLSearchParams, hash = window.location.hash): void {
  const q = params.toString();
  window.history.replaceState(window.history.state, '', window.location.pathname + (q ? `?${q}` : '') + hash);
}

// A session handed over by the web site in the fragment (velora_session=1).
async function oturumDevri(): Promise<void> {
  const hash = window.location.hash.slice(1);
  if (!hash.includes('velora_session=1')) return;
  const f = new URLSearchParams(hash);
  const access = f.get('access_token');
  const refresh = f.get('refresh_token');
  const sonra = f.get('next') === 'admin' ? '#admin' : '';
  if (access && refresh) {
    const sure = new Promise<never>((_, reject) => setTimeout(() => reject(new Error('setsession-timeout')), 4000));
    await Promise.race([arkaUc().auth.setSession({ access_token: access, refresh_token: refresh }), sure]).catch((err: unknown) =>
      console.warn('[App] oturum devri', err),
    );
  }
  adresiDuzenle(new URLSearchParams(window.location.search), sonra);
}

async function baslat(): Promise<void> {
  const root = document.getElementById('root')!;
  if (/\/yukle\/?$/.test(window.location.pathname)) {
    // The upload page (document intake) renders alone; until it lands the path says so plainly.
    createRoot(root).render(<main className="ortala">Bu sayfa bu sürümde bulunmuyor.</main>);
    return;
  }
  const params = new URLSearchParams(window.location.search);
  const davet = params.get('davet');
  if (davet !== null) {
    yaz(ANAHTAR.buroDavet, davet);
    params.delete('davet');
    adresiDuzenle(params);
  }
  if (params.has('utm_source')) kaynagiKaydet();
  await oturumDevri();
  const desktop = isDesktop();
  zorlaCikisiBagla();
  rolIsleyicisiniKur(rolCevabi);
  cikistaAnonimGiris();
  baslangictaAnonimGiris(desktop);
  if (desktop) {
    installLinkInterception();
    derinBaglantilariDinle().catch((err: unknown) => console.warn('[deep-link]', err));
  }
  createRoot(root).render(
    <IconContext.Provider value={{ size: 24, weight: 'regular' }}>
      <HataEkrani>
        <div className="uygulama">
          <OzelGunBandi />
          <Kapi>
            {(user, canli) => (
              <>
                {canli && <DavetBandi />}
                <Kabuk user={user} />
                {canli && <IlkAcilis />}
                {canli && <KurulumDaveti />}
              </>
            )}
          </Kapi>
        </div>
      </HataEkrani>
      <RolUyarisiHost />
      <OnayHost />
      <ToastHost />
      <GuncellemeKarti />
    </IconContext.Provider>,
  );
  if (document.readyState === 'complete') registerServiceWorker();
  else window.addEventListener('load', registerServiceWorker, { once: true });
}

void baslat();
