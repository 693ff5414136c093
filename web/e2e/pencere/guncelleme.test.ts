// The update card in the window's test build with the real updater: the check 8 s after start,
// a tampered archive refused with the program untouched, then the sound archive installed and
// the program relaunched from the replaced file.
import { readFileSync, rmSync } from 'node:fs';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Backend } from '../frame/ortam';
import { waitFor, type DesktopSession } from '../webdriver';
import {
  bas, denemeArkaUcu, girisYap, goruntu, guncellemeSunucusu, kaldir, kurulum, pencereAc, programKaynagi, surecler,
  surumHazirla, surumIsareti, type GuncellemeSunucusu, type Kurulum,
} from './ortam';

describe.skipIf(!programKaynagi)('update card in the window', () => {
  let yer: Kurulum;
  let backend: Backend;
  let sunucu: GuncellemeSunucusu;
  let session: DesktopSession;
  let basladi: number;
  let surum: string;

  beforeAll(async () => {
    yer = kurulum();
    backend = await denemeArkaUcu();
    sunucu = await guncellemeSunucusu();
    surum = surumHazirla('9.9.9');
    sunucu.yayinla(surum, true);
    basladi = Date.now();
    session = await pencereAc(yer);
  }, 120_000);

  afterAll(async () => {
    await kaldir(yer, session);
    await sunucu?.close();
    await backend?.stop();
    rmSync(surum, { recursive: true, force: true });
  });

  it('offers the release after 8 s, hides it on "Sonra" until the manual check, refuses a tampered archive, then installs and relaunches', async () => {
    const kart = await waitFor(async () => {
      const text = await session.text('.guncelleme-karti');
      return text.includes('9.9.9') ? text : undefined;
    }, 30_000);
    expect(kart).toContain('Şimdi güncelle');
    await goruntu(session, 'pencere-guncelleme-karti.png');
    const ilkSorgu = sunucu.istekler.find((i) => i.yol === '/latest.json')!;
    expect(ilkSorgu.zaman - basladi).toBeGreaterThanOrEqual(8000);

    await bas(session, "//div[contains(@class,'guncelleme-karti')]//button[normalize-space()='Sonra']");
    await waitFor(async () => (await session.text('.guncelleme-karti').then(() => undefined, () => true)));

    // Hidden for this version until the lawyer asks: the manual check in the account section.
    await girisYap(session, backend, 'pencere-guncelleme@ornek-buro.com.tr');
    expect(await session.text('.guncelleme-karti').then(() => 'görünüyor', () => 'gizli')).toBe('gizli');
    await bas(session, "//nav[@aria-label='Ana menü']//button[normalize-space()='Ayarlar']");
    await bas(session, "//*[@role='dialog']//button[normalize-space()='Güncellemeleri kontrol et']");
    await waitFor(async () => ((await session.text("//*[@role='dialog']")).includes('Yeni sürüm bulundu') ? true : undefined));
    await waitFor(async () => ((await session.text('.guncelleme-karti')).includes('9.9.9') ? true : undefined));
    await goruntu(session, 'pencere-guncelleme-elle.png');

    const port = new URL(await session.url()).port;
    const onceki = readFileSync(yer.program);
    const [eskiSurec] = surecler(yer.dir);
    await bas(session, "//div[contains(@class,'guncelleme-karti')]//button[normalize-space()='Şimdi güncelle']");
    const indiriliyor = await waitFor(async () => {
      const text = await session.text('.guncelleme-karti');
      return /%\d+/.test(text) ? text : undefined;
    });
    expect(indiriliyor).toContain('Güncelleme indiriliyor');
    const hata = await waitFor(async () => {
      const text = await session.text('.guncelleme-karti');
      return text.includes('Tekrar dene') ? text : undefined;
    }, 30_000);
    expect(hata).toContain('Güncelleme kurulamadı.');
    await goruntu(session, 'pencere-guncelleme-hatasi.png');
    expect(readFileSync(yer.program).equals(onceki)).toBe(true);
    expect(surecler(yer.dir)).toEqual([eskiSurec]);

    sunucu.yayinla(surum);
    await session.click("//div[contains(@class,'guncelleme-karti')]//button[normalize-space()='Tekrar dene']");
    const yeniSurec = await waitFor(async () => {
      const simdi = surecler(yer.dir);
      return simdi.length === 1 && simdi[0] !== eskiSurec ? simdi[0] : undefined;
    }, 60_000);
    expect(yeniSurec).not.toBe(eskiSurec);
    expect(readFileSync(yer.program).subarray(-surumIsareti('9.9.9').length).toString()).toBe(surumIsareti('9.9.9'));
    const sayfa = await waitFor(async () => {
      const res = await fetch(`http://localhost:${port}/`);
      return res.ok ? res.text() : undefined;
    });
    expect(sayfa).toContain('<title>Mizanet AI</title>');
  });
});
