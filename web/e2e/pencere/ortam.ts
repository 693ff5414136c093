// The window's test build and what it talks to: the test backend on its fixed port holding the
// secret the build's front end was made with, and the HTTPS update server its updater trusts.
import { execFileSync } from 'node:child_process';
import { appendFileSync, chmodSync, copyFileSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createServer, type Server } from 'node:https';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startBackend, type Backend } from '../frame/ortam';
import { DesktopSession, waitFor } from '../webdriver';

const klasor = process.env.DENEME_KLASORU ?? '';
export const programKaynagi = process.env.DENEME_PROGRAMI ?? '';

export interface Kurulum {
  dir: string; // the program, copied where an update may replace it, under its installed name
  program: string;
  home: string; // its own home and runtime folders: nothing of another run's web storage
  runtime: string;
}

export function kurulum(): Kurulum {
  const dir = mkdtempSync(join(tmpdir(), 'mizanet-kurulum-'));
  const program = join(dir, 'adlix-desktop');
  copyFileSync(programKaynagi, program);
  chmodSync(program, 0o755);
  return {
    dir,
    program,
    home: mkdtempSync(join(tmpdir(), 'mizanet-pencere-ev-')),
    runtime: mkdtempSync(join(tmpdir(), 'mizanet-pencere-run-')),
  };
}

export const pencereAc = (k: Kurulum) =>
  DesktopSession.start({ binary: k.program, env: { HOME: k.home, XDG_RUNTIME_DIR: k.runtime } });

// Ends the session, then whatever the folder still runs (a relaunched program), then the folders.
export async function kaldir(k: Kurulum | undefined, session: DesktopSession | undefined): Promise<void> {
  await session?.close();
  if (!k) return;
  for (const pid of surecler(k.dir)) process.kill(pid, 'SIGKILL');
  for (const dir of [k.dir, k.home, k.runtime]) rmSync(dir, { recursive: true, force: true });
}

// Live processes started from a folder (the window relaunches itself outside WebDriver's reach).
export function surecler(dir: string): number[] {
  try {
    return execFileSync('pgrep', ['-f', `^${dir}/`]).toString().trim().split('\n').map(Number);
  } catch {
    return [];
  }
}

export function denemeArkaUcu(): Promise<Backend> {
  const data = mkdtempSync(join(tmpdir(), 'mizanet-pencere-veri-'));
  copyFileSync(join(klasor, 'veri-sablonu', 'anahtarlar.json'), join(data, 'anahtarlar.json'));
  chmodSync(join(data, 'anahtarlar.json'), 0o600);
  return startBackend({ data, port: Number(process.env.DENEME_ARKA_UC_PORTU), autoconfirm: true });
}

export const surumIsareti = (surum: string) => `\nmizanet-deneme-surumu ${surum}\n`;

// A signed release of the test program for `surum`; the copy carries a trailing mark (an ELF
// file runs with bytes after its end) so the installed file shows which release it came from.
export function surumHazirla(surum: string): string {
  const out = mkdtempSync(join(tmpdir(), 'mizanet-surum-'));
  const kopya = join(out, 'program');
  copyFileSync(programKaynagi, kopya);
  chmodSync(kopya, 0o755);
  appendFileSync(kopya, surumIsareti(surum));
  execFileSync(process.env.SURUM_BETIGI ?? '', [
    '--program', kopya,
    '--version', surum,
    '--key', join(klasor, 'imza', 'minisign.key'),
    '--base-url', `https://127.0.0.1:${process.env.DENEME_GUNCELLEME_PORTU}/`,
    '--out', out,
  ], { stdio: 'ignore' });
  return out;
}

export interface GuncellemeSunucusu {
  istekler: { yol: string; zaman: number }[];
  // `bozuk`: the archive goes out with one byte flipped, as a tampered mirror would send it.
  yayinla(klasor: string, bozuk?: boolean): void;
  close(): Promise<void>;
}

// Serves one release folder; archives go out in slices so the download takes a few seconds.
export async function guncellemeSunucusu(): Promise<GuncellemeSunucusu> {
  let kok = '';
  let bozukGonder = false;
  const istekler: { yol: string; zaman: number }[] = [];
  const server: Server = createServer(
    { key: readFileSync(join(klasor, 'tls', 'sunucu.key')), cert: readFileSync(join(klasor, 'tls', 'sunucu.pem')) },
    (req, res) => {
      const yol = new URL(req.url ?? '/', 'https://x').pathname;
      istekler.push({ yol, zaman: Date.now() });
      const ad = yol.slice(1);
      if (!kok || !/^[\w.-]+$/.test(ad) || !readdirSync(kok).includes(ad)) {
        res.writeHead(404).end();
        return;
      }
      const bytes = readFileSync(join(kok, ad));
      if (bozukGonder && ad.endsWith('.tar.gz')) bytes[bytes.length >> 1] ^= 0xff;
      res.writeHead(200, { 'Content-Length': bytes.length });
      if (!ad.endsWith('.tar.gz')) return void res.end(bytes);
      const dilim = Math.ceil(bytes.length / 40);
      let i = 0;
      const yaz = () => {
        if (res.destroyed) return;
        if (i >= bytes.length) return void res.end();
        res.write(bytes.subarray(i, i + dilim));
        i += dilim;
        setTimeout(yaz, 60);
      };
      yaz();
    },
  );
  await new Promise<void>((done) => server.listen(Number(process.env.DENEME_GUNCELLEME_PORTU), '127.0.0.1', done));
  return {
    istekler,
    yayinla: (klasor, bozuk = false) => {
      kok = klasor;
      bozukGonder = bozuk;
    },
    close: () =>
      new Promise((done) => {
        server.closeAllConnections();
        server.close(() => done());
      }),
  };
}

// Keeps what the window showed, when SCREENSHOT_DIR names a folder.
export async function goruntu(session: { screenshot(): Promise<Buffer> }, ad: string): Promise<void> {
  const dir = process.env.SCREENSHOT_DIR;
  if (!dir) return;
  mkdirSync(dir, { recursive: true });
  await new Promise((r) => setTimeout(r, 400)); // let the last change paint
  writeFileSync(join(dir, ad), await session.screenshot());
}

// Sections fill in after their reads and buttons wait for writes: a click waits until its
// element is there and enabled (a click on a disabled button would pass unnoticed).
export const bas = (session: DesktopSession, selector: string) =>
  waitFor(async () => ((await session.enabled(selector)) ? (await session.click(selector), true) : undefined));

// An account made through the auth API (the backend confirms at once), then signed in through
// the window's own form, with the first-run notice read.
export async function girisYap(session: DesktopSession, backend: Backend, email: string): Promise<void> {
  const password = 'Dilekce2026';
  const kayit = await fetch(`${backend.url}/auth/v1/signup`, {
    method: 'POST',
    headers: { apikey: backend.key, 'Content-Type': 'application/json' },
    body: JSON.stringify({ email, password }),
  });
  if (!kayit.ok) throw new Error(`hesap açılamadı: ${kayit.status} ${await kayit.text()}`);
  await waitFor(() => session.text('.giris-form h1'));
  await session.type("input[name='email']", email);
  await session.type("input[name='sifre']", password);
  await session.click(".giris-form button[type='submit']");
  try {
    await bas(session, "//button[normalize-space()='Okudum, anladım']");
  } catch (err) {
    await goruntu(session, 'pencere-giris-hatasi.png');
    throw err;
  }
}
