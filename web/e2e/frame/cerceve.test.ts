// The frame against the real backend in Debian's Chromium: account life, history, the banner,
// usage rows and the service worker.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { BrowserContext, Page } from 'playwright-core';
import {
  FAKE_BRIDGE,
  buildFrontEnd,
  mailedCode,
  openBrowser,
  readToEnd,
  serveDist,
  serviceKey,
  startBackend,
  usageRows,
  type AssetServer,
  type Backend,
} from './ortam';
import { readdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';

let backend: Backend;
let dist: string;
let server: AssetServer;

beforeAll(async () => {
  backend = await startBackend();
  dist = buildFrontEnd(backend);
  server = await serveDist(dist);
}, 180000);

afterAll(async () => {
  await server?.close();
  await backend?.stop();
  if (dist) rmSync(dist, { recursive: true, force: true });
});

async function storedUser(page: Page): Promise<{ id: string; email?: string; is_anonymous?: boolean } | null> {
  return page.evaluate(() => {
    for (let i = 0; i < localStorage.length; i++) {
      const k = localStorage.key(i)!;
      if (/^sb-.*-auth-token$/.test(k)) return JSON.parse(localStorage.getItem(k)!).user ?? null;
    }
    return null;
  });
}

async function until<T>(fn: () => Promise<T>, ok: (v: T) => boolean, ms = 15000): Promise<T> {
  const end = Date.now() + ms;
  for (;;) {
    const v = await fn();
    if (ok(v) || Date.now() > end) return v;
    await new Promise((r) => setTimeout(r, 250));
  }
}

describe('desktop mode: an e-mail account from sign-up to sign-out', () => {
  let browser: { context: BrowserContext; close(): Promise<void> };
  let page: Page;
  const email = `avukat-${Date.now().toString(36)}@ornek-buro.com.tr`;
  const password = 'Dilekce2026';

  beforeAll(async () => {
    browser = await openBrowser();
    await browser.context.addInitScript(FAKE_BRIDGE);
    page = await browser.context.newPage();
  });
  afterAll(() => browser?.close());

  it('signs up with the three consents, confirms the mailed code and reaches the workspace', async () => {
    await page.goto(server.origin + '/');
    await page.getByRole('button', { name: 'Kayıt ol' }).click();
    await page.getByLabel('İsim').fill('Ayşe');
    await page.getByLabel('Soyisim').fill('Yılmaz');
    await page.getByLabel('Email').fill(email);
    await page.getByLabel('Şifre', { exact: true }).fill(password);
    await page.getByLabel('Şifre (tekrar)').fill(password);

    // Without the consents the form refuses with the first missing one.
    await page.getByRole('button', { name: 'Hesabı oluştur' }).click();
    await expect.poll(() => page.getByRole('alert').textContent()).toContain('Kullanım Koşulları, Yasal Uyarı ve Gizlilik');

    await page.getByTestId('onay-kosullar').click();
    for (let i = 0; i < 3; i++) await readToEnd(page);
    await page.getByTestId('onay-kvkk').click();
    await readToEnd(page);
    await page.getByTestId('onay-yurtdisi').click();
    expect(await page.getByTestId('onay-kosullar').isChecked()).toBe(true);
    expect(await page.getByTestId('onay-kvkk').isChecked()).toBe(true);

    await page.getByRole('button', { name: 'Hesabı oluştur' }).click();
    await page.getByRole('heading', { name: 'E-postanızı doğrulayın' }).waitFor();
    const code = await until(async () => mailedCode(backend.data, email), (c) => c !== null);
    expect(code).toMatch(/^\d{6}$/);
    await page.getByPlaceholder('000000').fill(code!);
    await page.getByRole('button', { name: 'Doğrula ve devam et' }).click();

    await page.getByRole('radiogroup', { name: 'Çalışma modu' }).waitFor();
    await page.getByRole('button', { name: 'Okudum, anladım' }).click();
    expect(await page.locator('.karsilama').textContent()).toContain('Ayşe');
    const user = await storedUser(page);
    expect(user?.email).toBe(email);
    const meta = await page.evaluate(() => {
      for (let i = 0; i < localStorage.length; i++) {
        const k = localStorage.key(i)!;
        if (/^sb-.*-auth-token$/.test(k)) return JSON.parse(localStorage.getItem(k)!).user.user_metadata;
      }
      return null;
    });
    expect(meta).toMatchObject({ full_name: 'Ayşe Yılmaz', consent_version: '2026-09-23', consent_terms: true, consent_kvkk_notice: true, consent_transfer_abroad: true });
  });

  it('writes usage rows for the e-mail user', async () => {
    const user = (await storedUser(page))!;
    const rows = await until(() => usageRows(backend, user.id), (r) => r.some((x) => x.event === 'session_start') && r.some((x) => x.event === 'page_view'));
    const start = rows.find((r) => r.event === 'session_start')!;
    expect(start.props).toMatchObject({ app: 'agent', desktop: true, mobile: false, screen: 'lg' });
    expect(rows.find((r) => r.event === 'page_view')!.props).toMatchObject({ app: 'agent', page: 'workspace/sohbet' });
  });

  it('keeps one history entry for views: Back returns to the workspace, Back again leaves', async () => {
    await page.goto('about:blank');
    await page.goto(server.origin + '/');
    await page.getByRole('radiogroup', { name: 'Çalışma modu' }).waitFor();
    const before = await page.evaluate(() => history.length);
    // Every view this build carries, switched three times through the sidebar.
    const views = await page.locator('nav.kenar [data-gorunum]').evaluateAll((els) => els.map((e) => e.getAttribute('data-gorunum')!));
    expect(views.length).toBeGreaterThan(0);
    for (let i = 0; i < 3; i++) {
      const v = views[i % views.length]!;
      await page.locator(`nav.kenar [data-gorunum="${v}"]`).click();
      await page.waitForFunction((key) => document.querySelector('.kabuk')?.getAttribute('data-gorunum') === key, v);
    }
    expect(await page.evaluate(() => history.length)).toBe(before + 1);
    expect(await page.evaluate(() => history.state)).toEqual({ mizanetGorunum: views[2 % views.length] });

    await page.goBack();
    await page.waitForFunction(() => document.querySelector('.kabuk')?.getAttribute('data-gorunum') === 'workspace');
    expect(page.url()).toBe(server.origin + '/');
    await page.goBack();
    expect(page.url()).toBe('about:blank');
    await page.goForward();
    await page.getByRole('radiogroup', { name: 'Çalışma modu' }).waitFor();
  });

  it('signs out from the account section and signs in again with the password', async () => {
    await page.getByRole('navigation', { name: 'Ana menü' }).getByRole('button', { name: 'Ayarlar' }).click();
    await page.getByRole('dialog', { name: 'Ayarlar' }).getByRole('button', { name: 'Çıkış yap' }).click();
    await page.getByRole('alertdialog').getByRole('button', { name: 'Çıkış yap' }).click();
    await page.getByRole('heading', { name: 'Tekrar hoş geldiniz' }).waitFor({ timeout: 20000 });
    expect(await storedUser(page)).toBeNull();

    await page.getByLabel('Email').fill(email);
    await page.getByLabel('Şifre', { exact: true }).fill('yanlis-sifre-1');
    await page.getByRole('button', { name: 'Giriş yap' }).click();
    await expect.poll(() => page.getByRole('alert').textContent()).toContain('Email veya şifre hatalı.');

    await page.getByLabel('Şifre', { exact: true }).fill(password);
    await page.getByRole('button', { name: 'Giriş yap' }).click();
    await page.getByRole('radiogroup', { name: 'Çalışma modu' }).waitFor();
    expect((await storedUser(page))?.email).toBe(email);
  });
  it('resets a forgotten password with the mailed code and stays signed in', async () => {
    await page.getByRole('navigation', { name: 'Ana menü' }).getByRole('button', { name: 'Ayarlar' }).click();
    await page.getByRole('dialog', { name: 'Ayarlar' }).getByRole('button', { name: 'Çıkış yap' }).click();
    await page.getByRole('alertdialog').getByRole('button', { name: 'Çıkış yap' }).click();
    await page.getByRole('heading', { name: 'Tekrar hoş geldiniz' }).waitFor({ timeout: 20000 });

    await page.getByRole('button', { name: 'Şifrenizi mi unuttunuz?' }).click();
    await page.getByLabel('Email').fill(email);
    const previous = mailedCode(backend.data, email);
    await page.getByRole('button', { name: 'Kod gönder' }).click();
    await page.getByRole('heading', { name: 'Kodu girin' }).waitFor();
    const code = await until(async () => mailedCode(backend.data, email), (c) => c !== null && c !== previous);
    await page.getByPlaceholder('000000').fill(code!);
    await page.getByRole('button', { name: 'Kodu doğrula' }).click();
    await page.getByRole('heading', { name: 'Yeni şifrenizi belirleyin' }).waitFor();

    await page.getByLabel('Yeni şifre', { exact: true }).fill('kisaydi');
    await page.getByLabel('Yeni şifre (tekrar)').fill('kisaydi');
    await page.getByRole('button', { name: 'Şifreyi kaydet' }).click();
    await expect.poll(() => page.getByRole('alert').textContent()).toContain('Şifre en az 8 karakter olmalı.');

    await page.getByLabel('Yeni şifre', { exact: true }).fill('Yenisifre2027');
    await page.getByLabel('Yeni şifre (tekrar)').fill('Yenisifre2027');
    await page.getByRole('button', { name: 'Şifreyi kaydet' }).click();
    await page.getByRole('radiogroup', { name: 'Çalışma modu' }).waitFor();

    // The new password works from a separate client as well.
    const res = await fetch(`${backend.url}/auth/v1/token?grant_type=password`, {
      method: 'POST',
      headers: { apikey: backend.key, 'Content-Type': 'application/json' },
      body: JSON.stringify({ email, password: 'Yenisifre2027' }),
    });
    expect(res.status).toBe(200);
  });

  it('shows the standing dialog when the account is suspended while the page is open', async () => {
    const user = (await storedUser(page))!;
    // The operators' side: a suspension row; the backend broadcasts on hesap:<user id>.
    const res = await fetch(`${backend.url}/rest/v1/hesap_durumlari`, {
      method: 'POST',
      headers: { apikey: backend.key, Authorization: `Bearer ${serviceKey(backend.data)}`, 'Content-Type': 'application/json' },
      body: JSON.stringify({ user_id: user.id, durum: 'askida', neden: 'Deneme gerekçesi' }),
    });
    expect(res.status).toBeLessThan(300);
    const dialog = page.getByRole('alertdialog', { name: 'Hesabınız askıya alındı' });
    await dialog.waitFor({ timeout: 10000 });
    expect(await dialog.textContent()).toContain('Gerekçe: Deneme gerekçesi');
    expect(await page.locator('.bulanik[inert]').count()).toBe(1);

    await dialog.getByRole('button', { name: 'Çıkış yap' }).click();
    await page.getByRole('heading', { name: 'Tekrar hoş geldiniz' }).waitFor({ timeout: 20000 });
  });
});

describe('browser mode', () => {
  let browser: { context: BrowserContext; close(): Promise<void> };
  let page: Page;

  beforeAll(async () => {
    browser = await openBrowser();
    page = await browser.context.newPage();
  });
  afterAll(() => browser?.close());

  it('starts an anonymous session that never writes usage rows', async () => {
    await page.goto(server.origin + '/');
    await page.getByRole('heading', { name: 'Mizanet AI Agent için giriş yapın' }).waitFor();
    const user = await until(() => storedUser(page), (u) => u !== null);
    expect(user?.is_anonymous).toBe(true);
    // The frame tried to log (session start, page view) under this user; give it time to write.
    await page.waitForTimeout(2500);
    expect(await usageRows(backend, user!.id)).toEqual([]);
  });

  it('shows the Ramazan banner for ozelgun=2027-03-10 and ignores 2027-3-10', async () => {
    await page.goto(server.origin + '/?ozelgun=2027-03-10');
    const banner = page.getByRole('note');
    expect(await banner.getAttribute('data-bant')).toBe('ramazan-bayrami');
    expect(await banner.textContent()).toContain('Ramazan Bayramınız mübarek olsun.');
    await page.goto(server.origin + '/?ozelgun=2027-3-10');
    await page.getByRole('heading', { name: 'Mizanet AI Agent için giriş yapın' }).waitFor();
    expect(await page.locator('[data-bant="ramazan-bayrami"]').count()).toBe(0);
  });

  it('answers a second request for a hashed file from the service worker cache', async () => {
    await page.goto(server.origin + '/');
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
      }
    });
    // A feature bundle the start did not load.
    const target = `/assets/${readdirSync(join(dist, 'assets')).find((f) => f.startsWith('Yardim-'))!}`;
    const before = server.hits.get(target) ?? 0;
    const first = await page.evaluate(async (u) => (await fetch(u)).status, target);
    const second = await page.evaluate(async (u) => (await fetch(u)).status, target);
    expect([first, second]).toEqual([200, 200]);
    expect((server.hits.get(target) ?? 0) - before).toBe(1);
    expect(await page.evaluate(async (u) => !!(await (await caches.open('mizanet-agent-v3')).match(u)), target)).toBe(true);

    // The page itself is never answered from the cache.
    const pageHits = server.hits.get('/') ?? 0;
    await page.reload();
    expect(server.hits.get('/') ?? 0).toBeGreaterThan(pageHits);
  });
});
