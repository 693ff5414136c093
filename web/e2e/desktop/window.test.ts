// The desktop program in its real window, driven through WebDriver.
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, chmodSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { DesktopSession, waitFor } from '../webdriver';

const binary = process.env.DESKTOP_BINARY ?? '';
const refused = 'Bu sayfanın uygulama komutlarını kullanma izni yok.';

function pids(): number[] {
  try {
    return execFileSync('pgrep', ['-f', `^${binary}`]).toString().trim().split('\n').map(Number);
  } catch {
    return [];
  }
}

describe.skipIf(!binary)('desktop window', () => {
  let runtime: string;
  let recorderDir: string;
  let opened: string;
  let session: DesktopSession;

  beforeAll(async () => {
    runtime = mkdtempSync(join(tmpdir(), 'mizanet-e2e-'));
    // A stand-in for the desktop's opener that only writes down what it was asked to open.
    recorderDir = mkdtempSync(join(tmpdir(), 'mizanet-opener-'));
    opened = join(recorderDir, 'acilanlar.txt');
    writeFileSync(join(recorderDir, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$1" >> '${opened}'\n`);
    chmodSync(join(recorderDir, 'xdg-open'), 0o755);
    session = await DesktopSession.start({
      binary,
      args: ['mizanet://giris?code=ilk'],
      env: { XDG_RUNTIME_DIR: runtime, PATH: `${recorderDir}:${process.env.PATH}` },
    });
  });

  afterAll(async () => {
    await session?.close();
    for (const pid of pids()) process.kill(pid);
    rmSync(runtime, { recursive: true, force: true });
    rmSync(recorderDir, { recursive: true, force: true });
  });

  it('loads the entry page from the local address in desktop mode', async () => {
    expect(await session.url()).toMatch(/^http:\/\/localhost:1420[01]\/$|^http:\/\/localhost:14199\/$/);
    const line = await waitFor(async () => {
      const text = await session.text('[data-testid="surum"]');
      return text.includes('sürüm') ? text : undefined;
    });
    expect(line).toBe('Masaüstü uygulaması · sürüm 0.1.8');
    expect(await session.invoke('app.name')).toEqual({ ok: true, value: 'Mizanet AI' });
  });

  it('gives the page the links the program started with', async () => {
    expect(await session.invoke('deep_link.current')).toEqual({ ok: true, value: ['mizanet://giris?code=ilk'] });
  });

  it('rejects missing or non-string arguments naming the command and key', async () => {
    expect(await session.invoke('opener.open', { url: 5 })).toEqual({
      ok: false,
      error: '"opener.open" komutu için "url" değeri metin olmalı.',
    });
    expect(await session.invoke('opener.open', {})).toEqual({
      ok: false,
      error: '"opener.open" komutu için "url" değeri eksik.',
    });
  });

  it('opens only allowed addresses with the system', async () => {
    expect(await session.invoke('opener.open', { url: 'https://mizanet.ai/gizlilik' })).toEqual({ ok: true, value: null });
    expect((await session.invoke('opener.open', { url: 'file:///etc/passwd' })).ok).toBe(false);
    expect((await session.invoke('opener.open', { url: 'javascript:alert(1)' })).ok).toBe(false);
    const lines = await waitFor(async () => (existsSync(opened) ? readFileSync(opened, 'utf8') : undefined));
    expect(lines).toBe('https://mizanet.ai/gizlilik\n');
  });

  it('hands the links of a second start to the page as new-link events', async () => {
    await session.executeAsync(
      `const done = arguments[0];
       window.__gelenler = [];
       window.__MIZANET__.listen('deep-link', (links) => window.__gelenler.push(...links)).then(() => done(true));`,
    );
    const second = spawn(binary, ['mizanet://giris?code=ikinci'], {
      env: { ...process.env, XDG_RUNTIME_DIR: runtime },
      stdio: 'ignore',
    });
    const code = await new Promise<number | null>((resolve) => second.on('exit', resolve));
    expect(code).toBe(0);
    const links = await waitFor(async () => {
      const got = await session.executeAsync<string[]>('arguments[0](window.__gelenler)');
      return got.length ? got : undefined;
    });
    expect(links).toEqual(['mizanet://giris?code=ikinci']);
  });

  it('refuses calls from a page of another origin in the same window', async () => {
    const local = new URL(await session.url());
    await session.navigate(`http://127.0.0.1:${local.port}/`);
    expect(await session.invoke('app.version')).toEqual({ ok: false, error: refused });
    await session.navigate(local.href);
    expect((await session.invoke('app.version')).ok).toBe(true);
  });

  it('restarts as a new process on yeniden_baslat', async () => {
    const before = pids();
    expect(before).toHaveLength(1);
    const port = new URL(await session.url()).port;
    // The call never answers: fire it and let the script finish at once.
    await session.executeAsync(`window.__MIZANET__.invoke('yeniden_baslat'); arguments[0](true);`).catch(() => {});
    const after = await waitFor(async () => {
      const now = pids();
      return now.length === 1 && now[0] !== before[0] ? now : undefined;
    });
    expect(after[0]).not.toBe(before[0]);
    const page = await waitFor(async () => {
      const res = await fetch(`http://localhost:${port}/`);
      return res.ok ? res.text() : undefined;
    });
    expect(page).toContain('<title>Mizanet AI</title>');
  });
});
