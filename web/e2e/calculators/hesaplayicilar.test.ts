// The calculators view in Debian's Chromium against the local backend: one known case per tab,
// its copied text, and the built-in legal data marked as such when the backend has no tables.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { BrowserContext, Page } from 'playwright-core';
import { FAKE_BRIDGE, buildFrontEnd, openBrowser, serveDist, signUp as signUpUser, startBackend, type AssetServer, type Backend } from '../frame/ortam';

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
  it('opens from the sidebar on the deadline tab and marks the built-in tariff', async () => {
    await page.locator('nav.kenar [data-gorunum="calculators"]').click();
    await page.getByRole('heading', { name: 'Süre hesaplayıcı' }).waitFor();
    // The local backend has no legal_* tables: the set stays the one built into the app.
    const badge = page.locator('.hs-rozet');
    await page.waitForTimeout(1500);
    expect(await badge.getAttribute('data-kaynak')).toBe('bundled');
    expect(await badge.getAttribute('title')).toContain('Tarife verisi: uygulamayla gelen tarife');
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
});
