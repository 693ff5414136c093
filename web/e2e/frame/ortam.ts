// The real system for the frame's end-to-end tests: a local backend on a fresh data folder, the
// front end built against it and served from localhost as the desktop program serves it, and
// Debian's Chromium driven through playwright-core.
import { spawn, spawnSync, type ChildProcess } from 'node:child_process';
import { createHmac } from 'node:crypto';
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import { createServer, type Server } from 'node:http';
import { createServer as netServer } from 'node:net';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';
import { chromium, type BrowserContext, type Page } from 'playwright-core';

const WEB = resolve(__dirname, '../..');
const REPO = resolve(WEB, '..');

export function freePort(): Promise<number> {
  return new Promise((done) => {
    const s = netServer().listen(0, '127.0.0.1', () => {
      const { port } = s.address() as { port: number };
      s.close(() => done(port));
    });
  });
}

export interface Backend {
  url: string;
  key: string;
  data: string;
  child: ChildProcess;
  stop(): Promise<void>;
}

// A fresh data folder, or the one given (for instance holding a secret a build was made with).
export async function startBackend(options: { data?: string; port?: number; autoconfirm?: boolean } = {}): Promise<Backend> {
  const bin = process.env.MIZANET_BACKEND_BIN ?? join(REPO, 'build', 'bin', 'mizanet-backend');
  const data = options.data ?? mkdtempSync(join(tmpdir(), 'mizanet-cerceve-'));
  const port = options.port ?? (await freePort());
  const env = { ...process.env, MIZANET_DATA: data, MIZANET_PORT: String(port), MIZANET_AUTOCONFIRM: options.autoconfirm ? '1' : '' };
  const child = spawn(bin, [], { env });
  let out = '';
  let err = '';
  const ready = await new Promise<{ url: string; key: string }>((done, fail) => {
    child.stdout!.on('data', (d) => {
      out += d;
      const m = /hazır: (\S+) genel anahtar: (\S+)/.exec(out);
      if (m) done({ url: m[1]!, key: m[2]! });
    });
    child.stderr!.on('data', (d) => (err += d));
    child.on('exit', (code) => fail(new Error(`arka uç durdu (${code}): ${err}`)));
    child.on('error', fail);
  });
  return {
    ...ready,
    data,
    child,
    stop: () =>
      new Promise((done) => {
        child.removeAllListeners('exit');
        child.on('exit', () => {
          rmSync(data, { recursive: true, force: true });
          done();
        });
        child.kill('SIGTERM');
      }),
  };
}

// The newest code mailed to an address (the backend's outbox).
export function mailedCode(data: string, email: string): string | null {
  const dir = join(data, 'giden-posta');
  let files: string[] = [];
  try {
    files = readdirSync(dir).sort().reverse();
  } catch {
    return null;
  }
  for (const f of files) {
    const text = readFileSync(join(dir, f), 'utf8');
    if (text.startsWith(`To: ${email}\r\n`)) return /Doğrulama kodunuz: (\d{6})/.exec(text)?.[1] ?? null;
  }
  return null;
}

// A service-role token for reading what the page wrote (usage rows have no read policy).
export function serviceKey(data: string): string {
  const keys = JSON.parse(readFileSync(join(data, 'anahtarlar.json'), 'utf8')) as { jwt_secret: string; issued_at: number };
  const b64 = (s: string) => Buffer.from(s).toString('base64url');
  const head = b64('{"alg":"HS256","typ":"JWT"}');
  const body = b64(JSON.stringify({ exp: keys.issued_at + 3600 * 24 * 3650, iat: keys.issued_at, iss: 'mizanet', role: 'service_role' }));
  const sig = createHmac('sha256', keys.jwt_secret).update(`${head}.${body}`).digest('base64url');
  return `${head}.${body}.${sig}`;
}

export async function usageRows(b: Backend, userId: string): Promise<{ event: string; props: Record<string, unknown> }[]> {
  const key = serviceKey(b.data);
  const res = await fetch(`${b.url}/rest/v1/client_events?select=event,props&user_id=eq.${userId}`, {
    headers: { apikey: b.key, Authorization: `Bearer ${key}` },
  });
  if (!res.ok) throw new Error(`client_events okunamadı: ${res.status} ${await res.text()}`);
  return (await res.json()) as { event: string; props: Record<string, unknown> }[];
}

// The production build, pointed at this backend.
export function buildFrontEnd(b: Backend): string {
  const out = mkdtempSync(join(tmpdir(), 'mizanet-dist-'));
  const r = spawnSync('npx', ['vite', 'build', '--outDir', out, '--emptyOutDir', '--logLevel', 'error'], {
    cwd: WEB,
    env: { ...process.env, VITE_MIZANET_BACKEND_URL: b.url, VITE_MIZANET_BACKEND_KEY: b.key },
    encoding: 'utf8',
  });
  if (r.status !== 0) throw new Error(`ön yüz derlenemedi: ${r.stderr}`);
  return out;
}

const TYPES: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.woff2': 'font/woff2',
  '.woff': 'font/woff',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
};

export interface AssetServer {
  origin: string;
  hits: Map<string, number>;
  close(): Promise<void>;
}

// Serves the build as the desktop program does: files by path, the entry page for the rest.
export async function serveDist(dist: string): Promise<AssetServer> {
  const hits = new Map<string, number>();
  const server: Server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url ?? '/', 'http://x').pathname);
    hits.set(path, (hits.get(path) ?? 0) + 1);
    let file = normalize(join(dist, path));
    if (!file.startsWith(dist) || !safeFile(file)) file = join(dist, 'index.html');
    res.writeHead(200, { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream', 'Cache-Control': 'no-cache' });
    res.end(readFileSync(file));
  });
  const port = await freePort();
  await new Promise<void>((done) => server.listen(port, '127.0.0.1', done));
  return {
    origin: `http://localhost:${port}`,
    hits,
    close: () => new Promise((done) => server.close(() => done())),
  };
}

function safeFile(file: string): boolean {
  try {
    return statSync(file).isFile();
  } catch {
    return false;
  }
}

export async function openBrowser(): Promise<{ context: BrowserContext; close(): Promise<void> }> {
  const profile = mkdtempSync(join(tmpdir(), 'mizanet-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    viewport: { width: 1380, height: 880 },
    locale: 'tr-TR',
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
  return {
    context,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Desktop mode without the window: the bridge object the native program would inject, with
// its calls recorded for the test to read.
export const FAKE_BRIDGE = `
  window.__bridgeCalls = [];
  window.__MIZANET__ = {
    invoke: async (cmd, args) => {
      window.__bridgeCalls.push({ cmd, args });
      if (cmd === 'deep_link.current') return [];
      if (cmd === 'app.version') return '0.1.0';
      return null;
    },
    listen: async () => () => {},
  };
`;

// Reads a consent document to its end and accepts it.
export async function readToEnd(page: Page): Promise<void> {
  const reader = page.getByTestId('okuyucu-metin');
  await reader.evaluate((el) => el.scrollTo({ top: el.scrollHeight }));
  await page.getByRole('button', { name: 'Okudum, onaylıyorum' }).click();
}

// Signs a new e-mail user up through the gate (consents read, code from the outbox) and
// dismisses the first-run notice, leaving the page in the workspace.
export async function signUp(page: Page, origin: string, b: Backend, prefix: string): Promise<string> {
  const email = `${prefix}-${Date.now().toString(36)}@ornek-buro.com.tr`;
  await page.goto(origin + '/');
  await page.getByRole('button', { name: 'Kayıt ol' }).click();
  await page.getByLabel('İsim').fill('Ayşe');
  await page.getByLabel('Soyisim').fill('Yılmaz');
  await page.getByLabel('Email').fill(email);
  await page.getByLabel('Şifre', { exact: true }).fill('Dilekce2026');
  await page.getByLabel('Şifre (tekrar)').fill('Dilekce2026');
  await page.getByTestId('onay-kosullar').click();
  for (let i = 0; i < 3; i++) await readToEnd(page);
  await page.getByTestId('onay-kvkk').click();
  await readToEnd(page);
  await page.getByTestId('onay-yurtdisi').click();
  await page.getByRole('button', { name: 'Hesabı oluştur' }).click();
  await page.getByRole('heading', { name: 'E-postanızı doğrulayın' }).waitFor();
  let code: string | null = null;
  for (let i = 0; i < 60 && !code; i++) {
    code = mailedCode(b.data, email);
    if (!code) await new Promise((r) => setTimeout(r, 250));
  }
  if (!code) throw new Error(`Doğrulama kodu gelmedi: ${email}`);
  await page.getByPlaceholder('000000').fill(code);
  await page.getByRole('button', { name: 'Doğrula ve devam et' }).click();
  await page.getByRole('button', { name: 'Okudum, anladım' }).click();
  return email;
}
