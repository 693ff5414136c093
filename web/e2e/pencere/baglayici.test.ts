// The connector screen in the window's test build: a lawyer signs in, gives consent and installs
// the connector into Cursor's file in a temporary home through the real commands, then removes it.
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Backend } from '../frame/ortam';
import { DesktopSession, waitFor } from '../webdriver';
import { denemeArkaUcu, goruntu, kurulum, programKaynagi, surecler } from './ortam';

const KULLANICI = { email: 'pencere-avukat@ornek-buro.com.tr', password: 'Dilekce2026' };
const cursor = "//li[@data-istemci='cursor']";

describe.skipIf(!programKaynagi)('connector screen in the window', () => {
  let yer: { dir: string; program: string };
  let home: string;
  let runtime: string;
  let backend: Backend;
  let session: DesktopSession;
  // Sections fill in after their reads; a click waits for its element.
  const bas = (selector: string) => waitFor(async () => (await session.click(selector), true));
  const cursorDosyasi = () => JSON.parse(readFileSync(join(home, '.cursor', 'mcp.json'), 'utf8'));

  beforeAll(async () => {
    yer = kurulum();
    home = mkdtempSync(join(tmpdir(), 'mizanet-pencere-ev-'));
    runtime = mkdtempSync(join(tmpdir(), 'mizanet-pencere-run-'));
    mkdirSync(join(home, '.cursor'));
    writeFileSync(join(home, '.cursor', 'mcp.json'), '{\n  // kendi sunucum\n  "mcpServers": {"benim": {"command": "x"}}\n}\n');
    backend = await denemeArkaUcu();
    const kayit = await fetch(`${backend.url}/auth/v1/signup`, {
      method: 'POST',
      headers: { apikey: backend.key, 'Content-Type': 'application/json' },
      body: JSON.stringify({ ...KULLANICI, data: { ad: 'Ayşe', soyad: 'Yılmaz' } }),
    });
    expect(kayit.ok).toBe(true);
    session = await DesktopSession.start({ binary: yer.program, env: { HOME: home, XDG_RUNTIME_DIR: runtime } });
  }, 120_000);

  afterAll(async () => {
    await session?.close();
    for (const pid of surecler(yer.dir)) process.kill(pid, 'SIGKILL');
    await backend?.stop();
    for (const dir of [yer.dir, home, runtime]) rmSync(dir, { recursive: true, force: true });
  });

  it('signs in, takes consent, installs into Cursor keeping the user’s server, and removes again', async () => {
    await waitFor(() => session.text('.giris-form h1'));
    await session.type("input[name='email']", KULLANICI.email);
    await session.type("input[name='sifre']", KULLANICI.password);
    await session.click(".giris-form button[type='submit']");
    await bas("//button[normalize-space()='Okudum, anladım']");
    await bas("//nav[@aria-label='Ana menü']//button[normalize-space()='Ayarlar']");
    await bas("//*[@role='dialog']//button[normalize-space()='MCP']");
    await bas("//*[@role='dialog']//input[@type='checkbox']");
    await bas("//*[@role='dialog']//button[normalize-space()='Onaylıyorum']");
    await waitFor(async () => ((await session.text('.kurulum-listesi')).includes('Cursor') ? true : undefined));
    await goruntu(session, 'pencere-baglayici.png');

    await bas(`${cursor}//button[normalize-space()='Kur']`);
    const kurulu = await waitFor(async () => {
      const json = cursorDosyasi();
      return json.mcpServers?.mizanet ? json : undefined;
    });
    expect(Object.keys(kurulu.mcpServers)).toEqual(['benim', 'mizanet']);
    expect(JSON.stringify(kurulu.mcpServers.mizanet)).toContain('/mcp');
    await waitFor(async () => ((await session.text(cursor)).includes('Güncelle') ? true : undefined));
    await goruntu(session, 'pencere-baglayici-kurulu.png');

    await bas(`${cursor}//button[@aria-label='Cursor bağlantısını kaldır']`);
    const kaldirildi = await waitFor(async () => {
      const json = cursorDosyasi();
      return json.mcpServers?.mizanet ? undefined : json;
    });
    expect(Object.keys(kaldirildi.mcpServers)).toEqual(['benim']);
    await waitFor(async () => ((await session.text(cursor)).includes('Kur') ? true : undefined));
  });
});
