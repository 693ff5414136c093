// The frame inside the desktop window, through WebDriver: desktop mode is detected and links to
// other sites go to the system browser (a recording xdg-open first on PATH) while the page stays.
import { chmodSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { DesktopSession, waitFor } from '../webdriver';

const binary = process.env.DESKTOP_BINARY ?? '';

describe.skipIf(!binary)('frame in the desktop window', () => {
  let runtime: string;
  let recorder: string;
  let opened: string;
  let session: DesktopSession;

  beforeAll(async () => {
    runtime = mkdtempSync(join(tmpdir(), 'mizanet-cerceve-pencere-'));
    recorder = mkdtempSync(join(tmpdir(), 'mizanet-acici-'));
    opened = join(recorder, 'acilanlar.txt');
    writeFileSync(opened, '');
    writeFileSync(join(recorder, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$1" >> '${opened}'\n`);
    chmodSync(join(recorder, 'xdg-open'), 0o755);
    session = await DesktopSession.start({ binary, env: { XDG_RUNTIME_DIR: runtime, PATH: `${recorder}:${process.env.PATH}` } });
  });

  afterAll(async () => {
    await session?.close();
    rmSync(runtime, { recursive: true, force: true });
    rmSync(recorder, { recursive: true, force: true });
  });

  const click = (href: string) =>
    session.executeAsync(
      `const [href, done] = arguments;
       const a = document.createElement('a');
       a.href = href;
       a.textContent = 'bağlantı';
       document.body.appendChild(a);
       a.click();
       done(true);`,
      [href],
    );

  it('detects desktop mode and shows the desktop sign-in screen', async () => {
    const line = await waitFor(async () => {
      const text = await session.text('[data-testid="surum"]');
      return text.includes('sürüm') ? text : undefined;
    });
    expect(line).toMatch(/^Masaüstü uygulaması · sürüm \d+\.\d+\.\d+$/);
    expect(await session.text('.giris-sayfa h1')).toBe('Tekrar hoş geldiniz');
  });

  it('sends a link to another site to the system browser and keeps the page', async () => {
    const page = await session.url();
    await click('https://www.resmigazete.gov.tr/eskiler/2026/12/20261215.htm');
    const got = await waitFor(async () => {
      const lines = readFileSync(opened, 'utf8').trim();
      return lines ? lines.split('\n') : undefined;
    });
    expect(got).toEqual(['https://www.resmigazete.gov.tr/eskiler/2026/12/20261215.htm']);
    expect(await session.url()).toBe(page);
  });

  it('lets a same-origin link navigate as usual', async () => {
    const page = new URL(await session.url());
    await click('/?ayni=1');
    const now = await waitFor(async () => {
      const url = await session.url();
      return url.includes('ayni=1') ? url : undefined;
    });
    expect(new URL(now).origin).toBe(page.origin);
    expect(readFileSync(opened, 'utf8').trim().split('\n')).toHaveLength(1);
  });
});
