// The calculators view in Debian's Chromium against the local backend: the legal data read from
// the backend, one known case per tab with its copied text, a deadline saved to the calendar,
// and the built-in legal data marked as such when the backend cannot be reached.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { BrowserContext, Page } from 'playwright-core';
import { builtinLegalData } from '../../calculators/builtinLegalData';
import { createLegalDataStore } from '../../calculators/legalData';
import { figuresOf } from '../../calculators/legalDataSeed';
import { FAKE_BRIDGE, buildFrontEnd, openBrowser, serveDist, serviceKey, signUp as signUpUser, startBackend, type AssetServer, type Backend } from '../frame/ortam';

let backend: Backend;
let dist: string;
let server: AssetServer;
let browser: { context: BrowserContext; close(): Promise<void> };
let page: Page;

// Screenshots for a person to look at; not compared by the test.
const shot = (name: string) => page.screenshot({ path: join(process.env.MIZANET_EKRAN_DIZINI ?? tmpdir(), `hesap-${name}.png`), fullPage: true });

async function signUp() {
  await signUpUser(page, server.origin, backend, 'hesap');
}

async function openTab(id: string) {
  await page.locator(`.hs-sekmeler [data-sekme="${id}"]`).click();
}

async function fill(name: string, value: string) {
  await page.locator(`.hs-icerik [name="${name}"]`).fill(value);
}

// Every reminder row in the backend (this run has one user), oldest first.
async function reminderRows(): Promise<Record<string, unknown>[]> {
  const columns = 'kind,label,note,rule_id,rule_name,category,legal_ref,start_date,due_date,mode,remind_days_before,source,done_at';
  const res = await fetch(`${backend.url}/rest/v1/reminders?select=${columns}&order=created_at`, {
    headers: { apikey: backend.key, Authorization: `Bearer ${serviceKey(backend.data)}` },
  });
  if (!res.ok) throw new Error(`reminders okunamadı: ${res.status} ${await res.text()}`);
  return (await res.json()) as Record<string, unknown>[];
}

const result = (tab: string) => page.locator(`[data-sonuc="${tab}"]`).first().textContent();

// Clicks the tab's copy button and returns what reached the clipboard.
async function copied(): Promise<string> {
  await page.locator('.hs-icerik .hs-kopyala').first().click();
  return page.evaluate(() => navigator.clipboard.readText());
}

beforeAll(async () => {
  backend = await startBackend();
  dist = buildFrontEnd(backend);
  server = await serveDist(dist);
  browser = await openBrowser();
  await browser.context.addInitScript(FAKE_BRIDGE);
  await browser.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.origin });
  page = await browser.context.newPage();
  await signUp();
}, 240000);

afterAll(async () => {
  await browser?.close();
  await server?.close();
  await backend?.stop();
  if (dist) rmSync(dist, { recursive: true, force: true });
});

describe('calculators view', () => {
  it('the loader reads the backend tables and gets the figures the application ships', async () => {
    // An anonymous session, over plain HTTP: Node 20 cannot open the library's socket.
    const signUp = await fetch(`${backend.url}/auth/v1/signup`, {
      method: 'POST',
      headers: { apikey: backend.key, 'Content-Type': 'application/json' },
      body: JSON.stringify({ data: {} }),
    });
    const { access_token: token } = (await signUp.json()) as { access_token: string };
    const set = await createLegalDataStore().refresh(async (table) => {
      const res = await fetch(`${backend.url}/rest/v1/${table}?select=*`, { headers: { apikey: backend.key, Authorization: `Bearer ${token}` } });
      if (!res.ok) throw new Error(`${table}: ${res.status}`);
      return (await res.json()) as Record<string, unknown>[];
    });
    expect(set.source).toBe('server');
    expect(figuresOf(set)).toEqual(figuresOf(builtinLegalData()));
  });

  it('opens from the sidebar on the deadline tab with the tariff from the backend', async () => {
    await page.locator('nav.kenar [data-gorunum="calculators"]').click();
    await page.getByRole('heading', { name: 'Süre hesaplayıcı' }).waitFor();
    const badge = page.locator('.hs-rozet');
    await expect.poll(() => badge.getAttribute('data-kaynak')).toBe('server');
    expect(await badge.getAttribute('title')).toContain('Tarife verisi: sunucudan güncellendi');
  });

  it('Süre: HMK appeal from 16 May 2026 ends on Monday 1 June, off the Kurban Bayramı Saturday', async () => {
    await openTab('sure');
    await page.getByRole('button', { name: /^İstinaf süresi/ }).click();
    await fill('baslangic', '2026-05-16');
    expect(await result('sure')).toBe('Pazartesi, 1 Haziran 2026');
    expect(await page.locator('.hs-sonuc').textContent()).toContain('Cumartesi, resmî tatil: Kurban Bayramı 4. gün');
    await shot('sure');
    const text = await copied();
    expect(text).toContain('İstinaf süresi (HMK m.345)');
    expect(text).toContain('Süre sonu: Pazartesi, 1 Haziran 2026');
  });

  it('Süre: saves the deadline to the calendar, with the typed label or the rule and day', async () => {
    await fill('sureEtiket', 'Ahmet Yılmaz dosyası');
    await fill('sureNot', 'Müvekkile bildirildi');
    await page.getByRole('button', { name: 'Takvime kaydet' }).click();
    const done = page.getByRole('status').filter({ hasText: 'Takvime eklendi' });
    await done.waitFor();
    await page.screenshot({ path: join(process.env.MIZANET_EKRAN_DIZINI ?? tmpdir(), 'hesap-sure-kayit.png') });
    await done.waitFor({ state: 'detached', timeout: 4000 });
    await fill('sureEtiket', '');
    await fill('sureNot', '');
    await page.getByRole('button', { name: 'Takvime kaydet' }).click();
    await done.waitFor();
    await page.setViewportSize({ width: 420, height: 880 });
    await page.waitForTimeout(1500); // the drawer slides away
    await page.locator('.hs-kaydet').scrollIntoViewIfNeeded();
    await page.screenshot({ path: join(process.env.MIZANET_EKRAN_DIZINI ?? tmpdir(), 'hesap-sure-kayit-dar.png') });
    await page.setViewportSize({ width: 1380, height: 880 });

    const rows = await reminderRows();
    const common = {
      kind: 'sure',
      rule_id: 'hmk-istinaf',
      rule_name: 'İstinaf süresi',
      category: 'HMK',
      legal_ref: 'HMK m.345',
      start_date: '2026-05-16',
      due_date: '2026-06-01',
      mode: 'takvim',
      remind_days_before: 3,
      source: 'app',
      done_at: null,
    };
    expect(rows).toEqual([
      { ...common, label: 'Ahmet Yılmaz dosyası', note: 'Müvekkile bildirildi' },
      { ...common, label: 'İstinaf süresi, 01.06.2026', note: null },
    ]);
  });

  it('Süre: a failed calendar write says so and confirms nothing', async () => {
    await page.route('**/rest/v1/reminders*', (route) => route.fulfill({ status: 503, contentType: 'application/json', body: '{"message":"bakımda"}' }));
    await page.getByRole('button', { name: 'Takvime kaydet' }).click();
    await page.getByText('Süre takvime kaydedilemedi. Bağlantınızı kontrol edip yeniden deneyin.').waitFor();
    expect(await page.getByRole('status').filter({ hasText: 'Takvime eklendi' }).count()).toBe(0);
    await page.unroute('**/rest/v1/reminders*');
    expect(await reminderRows()).toHaveLength(2);
  });

  it('Harç & Ücret: 700.000 TL gives a fee of 16 % on 600.000 and 15 % on 100.000', async () => {
    await openTab('harc');
    await fill('davaDegeri', '700.000');
    const fee = page.locator('section[aria-label="Vekalet ücreti"]');
    // 96.000 + 15.000
    expect(await fee.textContent()).toContain('₺111.000,00');
    // 700.000 × 0,06831 = 47.817; a quarter is 11.954,25; plus 732 application fee
    expect(await page.locator('section[aria-label="Harç"]').textContent()).toContain('₺12.686,25');
    await shot('harc');
    const text = await copied();
    expect(text).toContain('Vekalet ücreti (AAÜT 2026): ₺111.000,00');
    expect(text).toContain('Karar ve ilam harcı: ₺47.817,00');
  });

  it('Faiz: legal interest across the June 2024 rate change', async () => {
    await openTab('faiz');
    await fill('anapara', '100.000');
    await fill('faizBaslangic', '2024-05-01');
    await fill('faizBitis', '2024-07-01');
    // 31 days at 9 % = 764,38; 30 days at 24 % = 1.972,60; together 2.736,99
    expect(await result('faiz')).toBe('₺2.736,99');
    const rows = await page.locator('.hs-dokum tbody tr').allTextContents();
    expect(rows).toHaveLength(2);
    expect(rows[0]).toContain('%9,00');
    expect(rows[1]).toContain('%24,00');
    await shot('faiz');
    expect(await copied()).toContain('Toplam faiz: ₺2.736,99');
  });

  it('İnfaz: ten years under the general rule from 1 January 2026 release on 1 January 2031', async () => {
    await openTab('infaz');
    await fill('hapisBaslangic', '2026-01-01');
    // Half of 3652 days is 1826 days: 365 + 365 + 366 + 365 + 365.
    expect(await result('infaz')).toBe('Çarşamba, 1 Ocak 2031');
    await shot('infaz');
    const text = await copied();
    expect(text).toContain('Koşullu salıverilme: 01.01.2031');
    expect(text).toContain('Ceza bitiş tarihi: 01.01.2036');
  });

  it('İşçilik: five years at 30.000 TL gross', async () => {
    await openTab('iscilik');
    await fill('iseGiris', '2020-01-01');
    await fill('cikis', '2025-01-01');
    await fill('brutUcret', '30.000');
    // Severance 30.000 × 5 + 30.000 / 365 × 2 = 150.164,38; notice 8 weeks × 7 × 1.000 = 56.000
    expect(await result('iscilik')).toBe('₺206.164,38');
    await shot('iscilik');
    const text = await copied();
    expect(text).toContain('Kıdem tazminatı (1475 sk. m.14): ₺150.164,38');
    expect(text).toContain('İhbar tazminatı (4857 sk. m.17, 8 hafta): ₺56.000,00');
  });

  it('İcra kapak: 100.000 TL at a fixed 24 % for 364 days', async () => {
    await openTab('kapak');
    await fill('asilAlacak', '100.000');
    await fill('takipTarihi', '2026-01-01');
    await fill('hesapTarihi', '2026-12-31');
    await page.locator('.hs-icerik [name="faizTuru"]').selectOption('sabit');
    await fill('sabitOran', '24');
    // 100.000 × 0,24 × 364 / 365 = 23.934,25
    expect(await result('kapak')).toBe('₺123.934,25');
    await shot('kapak');
    const text = await copied();
    expect(text).toContain('Takip sonrası faiz: 23.934,25 TL');
    expect(text).toContain('KALAN BORÇ: 123.934,25 TL');
  });

  it('opens the cover account with the UYAP pre-fill on the shell event', async () => {
    await openTab('sure');
    await page.evaluate(() => {
      sessionStorage.setItem(
        'mizanet:kapakOnDolu',
        JSON.stringify({ asilAlacak: 50000, islemisFaiz: 0, masraf: 1250.5, vekaletUcreti: null, takipTarihi: '2026-03-02', tahsilatlar: [], kunye: 'İstanbul 5. İcra Dairesi · 2026/1234' }),
      );
      window.dispatchEvent(new CustomEvent('mizanet:kapak-ac'));
    });
    await page.getByRole('heading', { name: 'İcra kapak hesaplayıcı' }).waitFor();
    expect(await page.locator('.hs-icerik [name="asilAlacak"]').inputValue()).toBe('50000');
    expect(await page.locator('.hs-icerik [name="masraf"]').inputValue()).toBe('1250,5');
    expect(await page.locator('.hs-kapak').textContent()).toContain('UYAP’tan: İstanbul 5. İcra Dairesi · 2026/1234.');
    expect(await page.evaluate(() => sessionStorage.getItem('mizanet:kapakOnDolu'))).toBeNull();
    await page.setViewportSize({ width: 420, height: 880 });
    await page.waitForTimeout(4000); // the drawer settles and the copy toasts leave
    await shot('kapak-dar');
    await page.setViewportSize({ width: 1380, height: 880 });
  });

  it('with the backend out of reach and no cache, works from the built-in set and says so', async () => {
    await page.route('**/rest/v1/legal_*', (route) => route.abort('connectionrefused'));
    await page.evaluate(() => localStorage.removeItem('adlix.legal_data.v2'));
    await page.reload();
    await page.getByRole('heading', { name: /hesaplayıcı$/ }).waitFor();
    await openTab('sure');
    const badge = page.locator('.hs-rozet');
    await page.waitForTimeout(1500);
    expect(await badge.getAttribute('data-kaynak')).toBe('bundled');
    expect(await badge.getAttribute('title')).toBe('Tarife verisi: uygulamayla gelen tarife');
    await page.getByRole('button', { name: /^İstinaf süresi/ }).click();
    await fill('baslangic', '2026-05-16');
    expect(await result('sure')).toBe('Pazartesi, 1 Haziran 2026');
    await page.unroute('**/rest/v1/legal_*');
  });
});
