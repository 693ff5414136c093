// The update card and the connector section in Debian's Chromium against the real backend, with
// a stand-in bridge that answers as the desktop program would. Screenshots go to SCREENSHOT_DIR.
import { mkdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { BrowserContext, Page } from 'playwright-core';
import { buildFrontEnd, openBrowser, serveDist, signUp, startBackend, type AssetServer, type Backend } from '../frame/ortam';

const shots = process.env.SCREENSHOT_DIR ?? '';
const shot = async (page: Page, name: string, selector?: string) => {
  if (!shots) return;
  mkdirSync(shots, { recursive: true });
  if (selector === '.ayarlar') {
    await page.locator('.ayarlar-govde').evaluate((el) => el.scrollTo({ top: el.scrollHeight }));
    await page.locator(selector).screenshot({ path: join(shots, name.replace('.png', '-alt.png')) });
    await page.locator('.ayarlar-govde').evaluate((el) => el.scrollTo({ top: 0 }));
  }
  if (selector) await page.locator(selector).screenshot({ path: join(shots, name) });
  else await page.screenshot({ path: join(shots, name) });
};

// Cursor installed, VS Code found but empty, Codex not on this computer; VS Code's file refuses.
const BRIDGE = `
  window.__bridgeCalls = [];
  const dinleyiciler = new Map();
  const istemciler = [
    { id: 'cursor', ad: 'Cursor', bulundu: true, kurulu: true, yol: '/home/avukat/.cursor/mcp.json', not: null },
    { id: 'vscode', ad: 'VS Code', bulundu: true, kurulu: false, yol: '/home/avukat/.config/Code/User/mcp.json', not: 'VS Code’da GitHub Copilot sohbetinde kullanılır.' },
    { id: 'codex', ad: 'Codex', bulundu: false, kurulu: false, yol: null, not: null },
  ];
  window.__indirmeBitir = null;
  window.__MIZANET__ = {
    invoke: async (cmd, args) => {
      window.__bridgeCalls.push({ cmd, args, t: performance.now() });
      if (cmd === 'deep_link.current') return [];
      if (cmd === 'app.version') return '0.1.8';
      if (cmd === 'updater.check') return { rid: 3, currentVersion: '0.1.8', version: '0.2.0', date: null, body: 'Düzeltmeler', rawJson: {} };
      if (cmd === 'updater.download_and_install') {
        const yay = (p) => (dinleyiciler.get(args.kanal) || []).forEach((h) => h(p));
        yay({ event: 'Started', data: { contentLength: 1000 } });
        yay({ event: 'Progress', data: { chunkLength: 420 } });
        await new Promise((r) => (window.__indirmeBitir = r));
        yay({ event: 'Progress', data: { chunkLength: 580 } });
        yay({ event: 'Finished' });
        return null;
      }
      if (cmd === 'mcp_istemcileri') return istemciler.map((i) => ({ ...i }));
      if (cmd === 'mcp_kur') {
        if (args.id === 'vscode') throw 'VS Code ayar dosyası okunamadı: dosya geçerli JSON değil.';
        istemciler.find((i) => i.id === args.id).kurulu = true;
        return null;
      }
      if (cmd === 'mcp_kaldir') {
        istemciler.find((i) => i.id === args.id).kurulu = false;
        return null;
      }
      return null;
    },
    listen: async (kanal, h) => {
      dinleyiciler.set(kanal, [...(dinleyiciler.get(kanal) || []), h]);
      return () => dinleyiciler.set(kanal, (dinleyiciler.get(kanal) || []).filter((x) => x !== h));
    },
  };
`;

const calls = (page: Page) => page.evaluate(() => (window as unknown as { __bridgeCalls: { cmd: string; args: Record<string, unknown>; t: number }[] }).__bridgeCalls);

let backend: Backend;
let dist: string;
let server: AssetServer;
let browser: { context: BrowserContext; close(): Promise<void> };
let page: Page;

beforeAll(async () => {
  backend = await startBackend();
  dist = buildFrontEnd(backend);
  server = await serveDist(dist);
  browser = await openBrowser();
  await browser.context.addInitScript(BRIDGE);
  page = await browser.context.newPage();

  await signUp(page, server.origin, backend, 'baglayici');
}, 240000);

afterAll(async () => {
  await browser?.close();
  await server?.close();
  await backend?.stop();
  if (dist) rmSync(dist, { recursive: true, force: true });
});

const card = () => page.getByRole('status').filter({ hasText: 'Yeni sürüm hazır' });

describe('update card', () => {
  it('checks 8 seconds after start, not at once, and offers the version', async () => {
    await page.reload();
    await page.waitForTimeout(5000);
    expect((await calls(page)).filter((c) => c.cmd === 'updater.check')).toEqual([]);
    expect(await card().count()).toBe(0);
    await card().waitFor({ timeout: 8000 });
    const check = (await calls(page)).find((c) => c.cmd === 'updater.check')!;
    expect(check.t).toBeGreaterThanOrEqual(7900);
    expect(await card().textContent()).toContain('Yeni sürüm hazır (0.2.0)');
    await shot(page, 'guncelleme-karti.png');
  }, 30000);

  it('"Sonra" hides it for that version, a reload keeps it hidden, the manual check brings it back', async () => {
    await card().getByRole('button', { name: 'Sonra' }).click();
    expect(await card().count()).toBe(0);
    await page.reload();
    await page.waitForTimeout(9500);
    expect((await calls(page)).some((c) => c.cmd === 'updater.check')).toBe(true);
    expect(await card().count()).toBe(0);

    await page.getByRole('navigation', { name: 'Ana menü' }).getByRole('button', { name: 'Ayarlar' }).click();
    const ayarlar = page.getByRole('dialog', { name: 'Ayarlar' });
    expect(await ayarlar.getByText('Uygulama sürümü 0.1.8').count()).toBe(1);
    await ayarlar.getByRole('button', { name: 'Güncellemeleri kontrol et' }).click();
    await ayarlar.getByText('Yeni sürüm bulundu, sağ alttaki karttan güncelleyebilirsiniz.').waitFor();
    await card().waitFor();
    await shot(page, 'surum-satiri.png');
    await page.keyboard.press('Escape');
  }, 30000);

  it('downloads with progress and restarts when installed', async () => {
    await card().getByRole('button', { name: 'Şimdi güncelle' }).click();
    const bar = page.getByRole('progressbar', { name: 'Güncelleme indirme durumu' });
    await expect.poll(() => bar.getAttribute('aria-valuenow')).toBe('42');
    expect(await page.getByText('%42').count()).toBe(1);
    await shot(page, 'guncelleme-iniyor.png');
    await page.evaluate(() => (window as unknown as { __indirmeBitir: () => void }).__indirmeBitir());
    await expect.poll(async () => (await calls(page)).some((c) => c.cmd === 'yeniden_baslat')).toBe(true);
    const install = (await calls(page)).find((c) => c.cmd === 'updater.download_and_install')!;
    expect(install.args.rid).toBe(3);
  });
});

describe('connector section', () => {
  it('locks installs until the notice is accepted, then installs, reports a refusal and removes', async () => {
    await page.getByRole('navigation', { name: 'Ana menü' }).getByRole('button', { name: 'Ayarlar' }).click();
    const ayarlar = page.getByRole('dialog', { name: 'Ayarlar' });
    await ayarlar.getByRole('button', { name: 'MCP', exact: true }).click();
    const liste = ayarlar.locator('.kurulum-listesi');
    await liste.waitFor();
    // Only the clients found here; Claude and ChatGPT are the one-click rows.
    expect(await liste.locator('li[data-istemci]').evaluateAll((l) => l.map((e) => e.getAttribute('data-istemci')))).toEqual(['cursor', 'vscode']);
    expect(await ayarlar.locator('.tek-tik').evaluateAll((l) => l.map((e) => e.getAttribute('data-istemci')))).toEqual(['claude', 'chatgpt']);

    const vscode = liste.locator('li[data-istemci="vscode"]');
    const cursor = liste.locator('li[data-istemci="cursor"]');
    expect(await vscode.getByRole('button', { name: 'Kur' }).isDisabled()).toBe(true);
    expect(await cursor.getByRole('button', { name: 'Güncelle' }).isDisabled()).toBe(true);
    expect(await cursor.getByRole('button', { name: 'Cursor bağlantısını kaldır' }).isDisabled()).toBe(false);
    expect(await ayarlar.getByRole('button', { name: 'Anahtar üretin' }).isDisabled()).toBe(true);
    await shot(page, 'baglayici-onaysiz.png', '.ayarlar');

    await ayarlar.getByRole('checkbox').check();
    await ayarlar.getByRole('button', { name: 'Onaylıyorum' }).click();
    await ayarlar.getByText(/Dış asistan bilgilendirmesini \d{2}\.\d{2}\.\d{4} tarihinde onayladınız\./).waitFor();

    await vscode.getByRole('button', { name: 'Kur' }).click();
    await vscode.getByText('VS Code ayar dosyası okunamadı: dosya geçerli JSON değil.').waitFor();
    expect(await vscode.locator('.kurulum-mesaj.hata').count()).toBe(1);
    await shot(page, 'baglayici-hata.png', '.ayarlar');

    await cursor.getByRole('button', { name: 'Cursor bağlantısını kaldır' }).click();
    await cursor.getByText('Kaldırıldı.').waitFor();
    await cursor.getByRole('button', { name: 'Kur' }).waitFor();
    expect(await cursor.getByRole('button', { name: 'Cursor bağlantısını kaldır' }).count()).toBe(0);

    await cursor.getByRole('button', { name: 'Kur' }).click();
    await cursor.getByText('Eklendi. Cursor açıksa kapatıp yeniden açın. İlk kullanımda tarayıcıda Mizanet AI girişi açılır, “İzin ver” deyin.').waitFor();
    await cursor.getByText('kurulu').waitFor();
    const kur = (await calls(page)).filter((c) => c.cmd === 'mcp_kur').at(-1)!;
    expect(kur.args).toEqual({ id: 'cursor', url: 'https://mizanet.ai/mcp' });
    await shot(page, 'baglayici-kurulum.png', '.ayarlar');
  }, 30000);

  it('makes one key, shows its address once and refuses a second', async () => {
    const ayarlar = page.getByRole('dialog', { name: 'Ayarlar' });
    await ayarlar.getByRole('button', { name: 'Anahtar üretin' }).click();
    const adres = await ayarlar.locator('.baglayici-adres code').textContent();
    expect(adres).toMatch(/^https:\/\/mizanet\.ai\/mcp\?key=mzai_[0-9a-f]{40}$/);
    expect(await ayarlar.getByRole('button', { name: 'Anahtarınız hazır' }).isDisabled()).toBe(true);
    expect(await ayarlar.locator('.anahtar-listesi li').count()).toBe(1);
    await shot(page, 'baglayici-anahtar.png', '.ayarlar');
    // Leaving the section forgets the address; the key stays listed by its prefix only.
    await ayarlar.getByRole('button', { name: 'Hesap', exact: true }).click();
    await ayarlar.getByRole('button', { name: 'MCP', exact: true }).click();
    await ayarlar.locator('.anahtar-listesi li').waitFor();
    expect(await ayarlar.locator('.baglayici-adres').count()).toBe(0);
    expect(await ayarlar.locator('.anahtar-listesi code').textContent()).toBe(adres!.slice(adres!.indexOf('mzai_'), adres!.indexOf('mzai_') + 12) + '…');
  });
});

describe('in a browser', () => {
  it('shows neither the card nor the version line, and offers all eight assistants one-click', async () => {
    const tarayici = await browser.context.newPage();
    await tarayici.addInitScript('delete window.__MIZANET__;');
    await tarayici.goto(server.origin + '/');
    await tarayici.getByRole('navigation', { name: 'Ana menü' }).waitFor();
    await tarayici.waitForTimeout(9000);
    expect(await tarayici.getByRole('status').filter({ hasText: 'Yeni sürüm hazır' }).count()).toBe(0);

    await tarayici.getByRole('navigation', { name: 'Ana menü' }).getByRole('button', { name: 'Ayarlar' }).click();
    const ayarlar = tarayici.getByRole('dialog', { name: 'Ayarlar' });
    await ayarlar.getByRole('button', { name: 'Çıkış yap' }).waitFor();
    expect(await ayarlar.getByText('Uygulama sürümü').count()).toBe(0);
    await ayarlar.getByRole('button', { name: 'MCP', exact: true }).click();
    await ayarlar.locator('.tek-tik').first().waitFor();
    expect(await ayarlar.locator('.tek-tik').count()).toBe(8);
    expect(await ayarlar.getByText('Bu bilgisayardaki asistanlar').count()).toBe(0);
    await shot(tarayici, 'baglayici-tarayici.png', '.ayarlar');
    await tarayici.close();
  }, 30000);
});
