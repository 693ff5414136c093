// The connector screen in the window's test build: a lawyer signs in, gives consent and installs
// the connector into Cursor's file in a temporary home through the real commands, then removes it.
import { mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Backend } from '../frame/ortam';
import { waitFor, type DesktopSession } from '../webdriver';
import { bas, denemeArkaUcu, girisYap, goruntu, kaldir, kurulum, pencereAc, programKaynagi, type Kurulum } from './ortam';

const cursor = "//li[@data-istemci='cursor']";

describe.skipIf(!programKaynagi)('connector screen in the window', () => {
  let yer: Kurulum;
  let backend: Backend;
  let session: DesktopSession;
  const tikla = (selector: string) => bas(session, selector);
  const cursorDosyasi = () => JSON.parse(readFileSync(join(yer.home, '.cursor', 'mcp.json'), 'utf8'));

  beforeAll(async () => {
    yer = kurulum();
    mkdirSync(join(yer.home, '.cursor'));
    writeFileSync(join(yer.home, '.cursor', 'mcp.json'), '{\n  // kendi sunucum\n  "mcpServers": {"benim": {"command": "x"}}\n}\n');
    backend = await denemeArkaUcu();
    session = await pencereAc(yer);
  }, 120_000);

  afterAll(async () => {
    await kaldir(yer, session);
    await backend?.stop();
  });

  it('signs in, takes consent, installs into Cursor keeping the user’s server, and removes again', async () => {
    await girisYap(session, backend, 'pencere-avukat@ornek-buro.com.tr');
    await tikla("//nav[@aria-label='Ana menü']//button[normalize-space()='Ayarlar']");
    await tikla("//*[@role='dialog']//button[normalize-space()='MCP']");
    await tikla("//*[@role='dialog']//input[@type='checkbox']");
    await tikla("//*[@role='dialog']//button[normalize-space()='Onaylıyorum']");
    await waitFor(async () => ((await session.text('.kurulum-listesi')).includes('Cursor') ? true : undefined));
    await goruntu(session, 'pencere-baglayici.png');

    await tikla(`${cursor}//button[normalize-space()='Kur']`);
    await waitFor(async () => (cursorDosyasi().mcpServers?.mizanet ? true : undefined));
    // The installer's own form: comments gone, two-space pretty JSON, one final line feed.
    expect(readFileSync(join(yer.home, '.cursor', 'mcp.json'), 'utf8')).toBe(
      '{\n  "mcpServers": {\n    "benim": {\n      "command": "x"\n    },\n    "mizanet": {\n      "url": "https://mizanet.ai/mcp"\n    }\n  }\n}\n',
    );
    // The user's file as it was, comment and all, waits in the backup beside it.
    const yedekler = readdirSync(join(yer.home, '.cursor')).filter((f) => f !== 'mcp.json');
    expect(yedekler.map((f) => readFileSync(join(yer.home, '.cursor', f), 'utf8'))).toEqual([
      '{\n  // kendi sunucum\n  "mcpServers": {"benim": {"command": "x"}}\n}\n',
    ]);
    await waitFor(async () => ((await session.text(cursor)).includes('Güncelle') ? true : undefined));
    await goruntu(session, 'pencere-baglayici-kurulu.png');

    await tikla(`${cursor}//button[@aria-label='Cursor bağlantısını kaldır']`);
    await waitFor(async () => (cursorDosyasi().mcpServers?.mizanet ? undefined : true));
    expect(readFileSync(join(yer.home, '.cursor', 'mcp.json'), 'utf8')).toBe(
      '{\n  "mcpServers": {\n    "benim": {\n      "command": "x"\n    }\n  }\n}\n',
    );
    await waitFor(async () => ((await session.text(cursor)).includes('Kur') ? true : undefined));
  });
});
