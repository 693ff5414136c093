// Offices and the personal-data package in Debian's Chromium against the local backend: an owner
// invites by link, a second account joins as an intern, the counter and roles show, the intern
// meets the role notice; the owner's package downloads and unpacks with their rows only.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { strFromU8, unzipSync } from 'fflate';
import type { BrowserContext, Page } from 'playwright-core';
import { FAKE_BRIDGE, buildFrontEnd, openBrowser, serveDist, serviceKey, signUp, startBackend, type AssetServer, type Backend } from '../frame/ortam';

type Tarayici = { context: BrowserContext; close(): Promise<void> };

let backend: Backend;
let dist: string;
let server: AssetServer;
let sahipTarayici: Tarayici;
let stajyerTarayici: Tarayici;
let sahip: Page;
let stajyer: Page;
let sahipEposta: string;
let stajyerEposta: string;

const shot = (page: Page, name: string) =>
  page.screenshot({ path: join(process.env.MIZANET_EKRAN_DIZINI ?? tmpdir(), `buro-${name}.png`), fullPage: true });

async function ayarlarAc(page: Page, bolum: string) {
  const panel = page.getByRole('dialog', { name: 'Ayarlar' });
  if (!(await panel.isVisible())) await page.getByRole('navigation', { name: 'Ana menü' }).getByRole('button', { name: 'Ayarlar' }).click();
  await panel.getByRole('navigation', { name: 'Ayar bölümleri' }).getByRole('button', { name: bolum }).click();
  return panel;
}

async function ayarlarKapat(page: Page) {
  await page.getByRole('dialog', { name: 'Ayarlar' }).getByRole('button', { name: 'Kapat' }).click();
  await page.getByRole('dialog', { name: 'Ayarlar' }).waitFor({ state: 'detached' });
}

function oturum(page: Page): Promise<{ access_token: string; user: { id: string } }> {
  return page.evaluate(() => {
    const k = Object.keys(localStorage).find((x) => /^sb-.*-auth-token$/.test(x));
    return JSON.parse(localStorage.getItem(k!)!) as { access_token: string; user: { id: string } };
  });
}

// Writes a row as the page's own user, through the same gateway the page uses.
async function yaz(page: Page, tablo: string, satir: Record<string, unknown>): Promise<Record<string, unknown>> {
  const token = (await oturum(page)).access_token;
  const res = await fetch(`${backend.url}/rest/v1/${tablo}`, {
    method: 'POST',
    headers: { apikey: backend.key, Authorization: `Bearer ${token}`, 'Content-Type': 'application/json', Prefer: 'return=representation' },
    body: JSON.stringify(satir),
  });
  if (!res.ok) throw new Error(`${tablo} yazılamadı: ${res.status} ${await res.text()}`);
  return ((await res.json()) as Record<string, unknown>[])[0]!;
}

// Every mail the backend wrote to its outbox, as text.
function gidenPosta(): string[] {
  const dir = join(backend.data, 'giden-posta');
  try {
    return readdirSync(dir).map((f) => readFileSync(join(dir, f), 'utf8'));
  } catch {
    return [];
  }
}

beforeAll(async () => {
  backend = await startBackend();
  dist = buildFrontEnd(backend);
  server = await serveDist(dist);
  sahipTarayici = await openBrowser();
  stajyerTarayici = await openBrowser();
  for (const t of [sahipTarayici, stajyerTarayici]) await t.context.addInitScript(FAKE_BRIDGE);
  sahip = await sahipTarayici.context.newPage();
  stajyer = await stajyerTarayici.context.newPage();
  sahipEposta = await signUp(sahip, server.origin, backend, 'sahip');
}, 240000);

afterAll(async () => {
  await sahipTarayici?.close();
  await stajyerTarayici?.close();
  await server?.close();
  await backend?.stop();
  if (dist) rmSync(dist, { recursive: true, force: true });
});

describe('office by invitation link', () => {
  let token = '';

  it('the owner founds an office and reads its invitation link', async () => {
    const panel = await ayarlarAc(sahip, 'Büro');
    await panel.getByText('Bir büroya katılmak için büro sahibinin size göndereceği davet linkine').waitFor();
    const kur = panel.getByRole('button', { name: 'Büro kur' });
    await panel.getByLabel('Büro adı').fill('Y');
    expect(await kur.isDisabled()).toBe(true);
    await panel.getByLabel('Büro adı').fill('Yücel Hukuk Bürosu');
    await kur.click();
    await panel.getByTestId('buro-adi').filter({ hasText: 'Yücel Hukuk Bürosu' }).waitFor();
    expect(await panel.getByTestId('buro-ozet').textContent()).toBe('1 üye · 5 koltuk · 0 paylaşılan dosya');
    const link = await panel.getByTestId('davet-linki').inputValue();
    const m = /\/agent\/\?davet=([0-9a-f]+)$/.exec(link);
    expect(m).not.toBeNull();
    token = m![1]!;
    await panel.getByLabel('Davet e-postası').fill('meslektas@ornek-buro.com.tr');
    await panel.getByRole('button', { name: 'E-postayla gönder' }).click();
    await panel.getByText('Davet linki meslektas@ornek-buro.com.tr adresine gönderildi.').waitFor();
    const posta = gidenPosta().find((p) => p.startsWith('To: meslektas@ornek-buro.com.tr\r\n'));
    expect(posta).toContain(`/agent/?davet=${token}`);
    await shot(sahip, 'kuruldu');
  });

  it('the invited person sees who invites them, signs up, and the request goes out', async () => {
    await stajyer.goto(`${server.origin}/?davet=${token}`);
    await stajyer.getByTestId('davet-notu').waitFor();
    expect(await stajyer.getByTestId('davet-notu').textContent()).toBe(
      'Yücel Hukuk Bürosu sizi ekibine davet etti. Giriş yaptığınızda katılma isteğiniz büro sahibine iletilecek.',
    );
    // The parameter leaves the address at once; the token waits in storage through sign-up.
    expect(new URL(stajyer.url()).search).toBe('');
    await shot(stajyer, 'davet-notu');
    stajyerEposta = await signUp(stajyer, server.origin, backend, 'stajyer');
    const bant = stajyer.getByTestId('davet-bandi');
    await bant.waitFor();
    expect(await bant.textContent()).toContain('Yücel Hukuk Bürosu için istek iletildi');
    expect(await stajyer.evaluate(() => localStorage.getItem('mizanet.buro_davet'))).toBeNull();
    await shot(stajyer, 'istek-iletildi');
    await bant.getByRole('button', { name: 'Kapat' }).click();
    const panel = await ayarlarAc(stajyer, 'Büro');
    expect(await panel.getByTestId('buro-katilma').textContent()).toContain('Yücel Hukuk Bürosu için katılma isteğiniz iletildi');
    await ayarlarKapat(stajyer);
  });

  it('the owner sees the counter on the tab and takes the request in as an intern', async () => {
    await ayarlarKapat(sahip);
    await sahip.getByRole('navigation', { name: 'Ana menü' }).getByRole('button', { name: 'Ayarlar' }).click();
    const rozet = sahip.getByTestId('buro-rozeti');
    await rozet.waitFor();
    expect(await rozet.textContent()).toBe('1');
    const panel = await ayarlarAc(sahip, 'Büro');
    const istek = panel.locator(`[data-istek="${stajyerEposta}"]`);
    await istek.waitFor();
    await shot(sahip, 'istek');
    await istek.getByRole('combobox').selectOption('stajyer');
    await istek.getByRole('button', { name: 'Büroya al' }).click();
    await panel.locator(`[data-uye="${stajyerEposta}"]`).waitFor();
    expect(await panel.getByTestId('buro-ozet').textContent()).toBe('2 üye · 5 koltuk · 0 paylaşılan dosya');
    expect(await panel.getByTestId('uye-rolu').allTextContents()).toEqual(['Sahip', 'Stajyer']);
    await rozet.waitFor({ state: 'detached' });
    await shot(sahip, 'uyeler');
  });

  it('the owner cannot drop seats below the member count, and may set them to it', async () => {
    const panel = await ayarlarAc(sahip, 'Büro');
    const koltuk = panel.getByLabel('Koltuk sayısı');
    await koltuk.fill('1');
    await koltuk.blur();
    await panel.getByText('Koltuk sayısı mevcut üye sayısının altına indirilemez.').waitFor();
    await koltuk.fill('2');
    await koltuk.blur();
    await panel.getByTestId('buro-ozet').filter({ hasText: '2 üye · 2 koltuk' }).waitFor();
  });

  it('the intern sees the office without management, and meets the role notice', async () => {
    await stajyer.reload();
    const panel = await ayarlarAc(stajyer, 'Büro');
    await panel.getByTestId('buro-adi').waitFor();
    expect(await panel.getByTestId('uye-rolu').allTextContents()).toEqual(['Sahip', 'Stajyer']);
    expect(await panel.getByText('arama ve okuma açık, dilekçe/sözleşme üretimi ve derin araştırma kapalı').count()).toBe(1);
    expect(await panel.getByRole('button', { name: 'Çıkar' }).count()).toBe(0);
    expect(await panel.getByTestId('davet-linki').count()).toBe(0);
    expect(await panel.getByRole('button', { name: 'Bürodan ayrıl' }).count()).toBe(1);
    await shot(stajyer, 'stajyer-buro');
    await ayarlarKapat(stajyer);
    // The role-gated functions (petitions, contracts) land with their features; until then the
    // backend's refusal for an intern is played on a call the panel makes, as the gateway frames it.
    await stajyer.route('**/rest/v1/rpc/org_join_pending_count', (r) =>
      r.fulfill({
        status: 403,
        contentType: 'application/json',
        body: JSON.stringify({ error: 'Bu işlem stajyer rolünde kapalı.', code: 'role', kind: 'uretim' }),
      }),
    );
    await stajyer.getByRole('navigation', { name: 'Ana menü' }).getByRole('button', { name: 'Ayarlar' }).click();
    const uyari = stajyer.getByRole('alertdialog', { name: 'Dilekçe ve sözleşme üretimi rolünde kapalı' });
    await uyari.waitFor();
    expect(await uyari.textContent()).toContain('Büroda stajyer rolündesiniz: arama, okuma ve sohbet açık');
    await shot(stajyer, 'rol-uyarisi');
    // Escape closes the notice only; the panel beneath stays.
    await stajyer.keyboard.press('Escape');
    await uyari.waitFor({ state: 'detached' });
    expect(await stajyer.getByRole('dialog', { name: 'Ayarlar' }).isVisible()).toBe(true);
    await stajyer.unroute('**/rest/v1/rpc/org_join_pending_count');
    await ayarlarKapat(stajyer);
  });
});

describe('personal-data package', () => {
  it('downloads one ZIP with the owner’s rows and conversations and nobody else’s', async () => {
    const sohbet = await yaz(sahip, 'chats', { mode: 'sohbet', title: 'Kira tahliye: ihtarname?' });
    await yaz(sahip, 'chat_messages', { id: crypto.randomUUID(), chat_id: sohbet.id, idx: 0, kind: 'user', text: 'Tahliye ihtarnamesi ne zaman çekilmeli?' });
    await yaz(stajyer, 'chats', { mode: 'sohbet', title: 'Stajyerin özel sohbeti' });

    const panel = await ayarlarAc(sahip, 'Verilerim');
    const indirme = sahip.waitForEvent('download');
    await panel.getByRole('button', { name: 'İndir' }).click();
    const dosya = await indirme;
    const gun = new Intl.DateTimeFormat('en-CA', { timeZone: 'Europe/Istanbul' }).format(new Date());
    expect(dosya.suggestedFilename()).toBe(`mizanet-ai-verilerim-${gun}.zip`);
    const yol = join(tmpdir(), `buro-paket-${Date.now()}.zip`);
    await dosya.saveAs(yol);
    await panel.getByTestId('paket-sonuc').waitFor();
    expect(await panel.getByTestId('paket-sonuc').textContent()).toBe('1 sohbet, 0 belge ve 0 hatırlatıcı indirildi.');
    await shot(sahip, 'paket');

    const zip = unzipSync(new Uint8Array(readFileSync(yol)));
    rmSync(yol, { force: true });
    expect(Object.keys(zip).sort()).toEqual(['OKUBENI.txt', 'sohbetler/001 Kira tahliye_ ihtarname_.html', 'veriler.json']);
    const veriler = JSON.parse(strFromU8(zip['veriler.json']!)) as Record<string, { kayitlar?: Record<string, unknown>[]; hata?: string }> & {
      hesap: { email: string; meta: { full_name: string } };
    };
    expect(veriler.hesap.email).toBe(sahipEposta);
    expect(veriler.chats!.kayitlar!.map((c) => c.title)).toEqual(['Kira tahliye: ihtarname?']);
    expect(veriler.chat_messages!.kayitlar!.map((m) => m.text)).toEqual(['Tahliye ihtarnamesi ne zaman çekilmeli?']);
    expect(veriler.hesap.meta.full_name).toBe('Ayşe Yılmaz');
    // Every exported table has its entry, rows or the reason it has none.
    expect(Object.keys(veriler)).toHaveLength(3 + 17);
    expect(strFromU8(zip['veriler.json']!)).not.toContain('Stajyerin özel sohbeti');
    expect(strFromU8(zip['veriler.json']!)).not.toContain(stajyerEposta);
    expect(strFromU8(zip['sohbetler/001 Kira tahliye_ ihtarname_.html']!)).toContain('Tahliye ihtarnamesi ne zaman çekilmeli?');
    expect(strFromU8(zip['OKUBENI.txt']!)).toContain('sohbetler/ (1 sohbet)');
  });
});

describe('contact form', () => {
  it('checks the message, then sends it to support', async () => {
    const panel = await ayarlarAc(sahip, 'İletişim');
    expect(await panel.getByLabel('Ad Soyad').inputValue()).toBe('Ayşe');
    expect(await panel.getByLabel('E-posta').inputValue()).toBe(sahipEposta);
    await panel.getByLabel('Mesaj').fill('Kısa not');
    await panel.getByRole('button', { name: 'Gönder' }).click();
    await panel.getByText('Mesajınız en az 10 karakter olmalı.').waitFor();
    await panel.getByLabel('Konu').selectOption('Teknik destek');
    await panel.getByLabel('Mesaj').fill('Veri paketinde belgelerim görünmüyor, yardımcı olur musunuz?');
    await panel.getByRole('button', { name: 'Gönder' }).click();
    await panel.getByText('Mesajınız iletildi.').waitFor();
    const posta = gidenPosta().find((p) => p.includes('Veri paketinde belgelerim görünmüyor'));
    expect(posta).toContain('Teknik destek');
    expect(posta).toContain(sahipEposta);
    await shot(sahip, 'iletisim');
  });
});

describe('account deletion', () => {
  it('needs the exact phrase, then the intern is gone and the office keeps its owner', async () => {
    const panel = await ayarlarAc(stajyer, 'Verilerim');
    const sil = panel.getByRole('button', { name: 'Hesabı kalıcı olarak silin' });
    const ifade = panel.getByLabel('Onaylamak için HESABIMI SİL yazın');
    await ifade.fill('hesabımı sil');
    expect(await sil.isDisabled()).toBe(true);
    await ifade.fill('HESABIMI SİL');
    await panel.getByLabel('Neden ayrılıyorsunuz? (isteğe bağlı)').selectOption('baska_arac');
    await panel.getByLabel('Eklemek istedikleriniz (isteğe bağlı)').fill('Büro başka bir program kullanıyor.');
    await shot(stajyer, 'hesap-sil');
    await sil.click();
    const onay = stajyer.getByRole('alertdialog', { name: 'Hesabınız kalıcı olarak silinecek' });
    await onay.getByRole('button', { name: 'Hesabı sil' }).click();
    // Desktop mode reloads onto the sign-in screen.
    await stajyer.getByRole('heading', { name: 'Tekrar hoş geldiniz' }).waitFor({ timeout: 20000 });
    await stajyer.getByLabel('Email').fill(stajyerEposta);
    await stajyer.getByLabel('Şifre', { exact: true }).fill('Dilekce2026');
    await stajyer.getByRole('button', { name: 'Giriş yap' }).click();
    await stajyer.getByText('Email veya şifre hatalı.').waitFor();

    // A fresh open reads the office again.
    await ayarlarKapat(sahip);
    const buro = await ayarlarAc(sahip, 'Büro');
    await buro.getByTestId('buro-ozet').waitFor();
    expect(await sahip.getByTestId('buro-ozet').textContent()).toBe('1 üye · 2 koltuk · 0 paylaşılan dosya');
  });
});

describe('closed account', () => {
  it('still hands over the data package from the standing dialog', async () => {
    await ayarlarKapat(sahip);
    const { user } = await oturum(sahip);
    // The operators' side: the account is closing, its data deleted on a set day.
    const res = await fetch(`${backend.url}/rest/v1/hesap_durumlari`, {
      method: 'POST',
      headers: { apikey: backend.key, Authorization: `Bearer ${serviceKey(backend.data)}`, 'Content-Type': 'application/json' },
      body: JSON.stringify({ user_id: user.id, durum: 'kapatilacak', kalici_at: '2027-01-14' }),
    });
    expect(res.status).toBeLessThan(300);
    await sahip.reload();
    const dialog = sahip.getByRole('alertdialog', { name: 'Hesabınız kapatıldı' });
    await dialog.waitFor({ timeout: 10000 });
    expect(await dialog.textContent()).toContain('Verileriniz 14 Ocak 2027 tarihinde kalıcı olarak silinecek');
    const indirme = sahip.waitForEvent('download');
    await dialog.getByRole('button', { name: 'Verilerimi indir' }).click();
    const dosya = await indirme;
    expect(dosya.suggestedFilename()).toMatch(/^mizanet-ai-verilerim-\d{4}-\d{2}-\d{2}\.zip$/);
    const yol = join(tmpdir(), `buro-kapali-${Date.now()}.zip`);
    await dosya.saveAs(yol);
    const zip = unzipSync(new Uint8Array(readFileSync(yol)));
    rmSync(yol, { force: true });
    expect(Object.keys(zip)).toContain('sohbetler/001 Kira tahliye_ ihtarname_.html');
    await dialog.getByTestId('paket-sonuc').filter({ hasText: '1 sohbet, 0 belge ve 0 hatırlatıcı indirildi.' }).waitFor();
    await shot(sahip, 'kapali-hesap');
  });
});
