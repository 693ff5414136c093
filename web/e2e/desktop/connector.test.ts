// The connector commands called from the page in the real window, against a temporary home.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { DesktopSession } from '../webdriver';

const binary = process.env.DESKTOP_BINARY ?? '';
const url = 'https://mizanet.ai/mcp';

describe.skipIf(!binary)('connector commands in the window', () => {
  let home: string;
  let runtime: string;
  let session: DesktopSession;

  beforeAll(async () => {
    home = mkdtempSync(join(tmpdir(), 'mizanet-home-'));
    runtime = mkdtempSync(join(tmpdir(), 'mizanet-run-'));
    // Cursor is present with a server of the user's own; nothing else is installed.
    mkdirSync(join(home, '.cursor'));
    writeFileSync(join(home, '.cursor', 'mcp.json'), '{\n  // kendi sunucum\n  "mcpServers": {"benim": {"command": "x"}}\n}\n');
    session = await DesktopSession.start({ binary, env: { HOME: home, XDG_RUNTIME_DIR: runtime } });
  });

  afterAll(async () => {
    await session?.close();
    try {
      execFileSync('pkill', ['-f', `^${binary}`]);
    } catch {
      // already gone
    }
    rmSync(home, { recursive: true, force: true });
    rmSync(runtime, { recursive: true, force: true });
  });

  it('lists the eight clients in catalogue order with their keys in order', async () => {
    const listed = await session.executeAsync<string>(
      `const done = arguments[0];
       window.__MIZANET__.invoke('mcp_istemcileri').then((v) => done(JSON.stringify(v)), (e) => done(String(e)));`,
    );
    const clients = JSON.parse(listed) as Array<Record<string, unknown>>;
    expect(clients).toHaveLength(8);
    expect(Object.keys(clients[0])).toEqual(['id', 'ad', 'bulundu', 'kurulu', 'yol', 'not']);
    const cursor = clients.find((c) => c.id === 'cursor');
    expect(cursor).toMatchObject({ bulundu: true, kurulu: false, yol: join(home, '.cursor', 'mcp.json') });
    expect(clients.filter((c) => c.not !== null)).toHaveLength(1);
  });

  it('installs, keeps the user’s own server, backs up, and removes again', async () => {
    expect(await session.invoke('mcp_kur', { id: 'cursor', url })).toEqual({ ok: true, value: null });
    const written = JSON.parse(readFileSync(join(home, '.cursor', 'mcp.json'), 'utf8'));
    expect(Object.keys(written.mcpServers)).toEqual(['benim', 'mizanet']);
    expect(JSON.stringify(written.mcpServers.mizanet)).toContain(url);
    expect(readdirSync(join(home, '.cursor')).length).toBeGreaterThan(1);

    const listed = await session.invoke('mcp_istemcileri');
    expect((listed.value as Array<{ id: string; kurulu: boolean }>).find((c) => c.id === 'cursor')?.kurulu).toBe(true);

    expect(await session.invoke('mcp_kaldir', { id: 'cursor' })).toEqual({ ok: true, value: null });
    const after = JSON.parse(readFileSync(join(home, '.cursor', 'mcp.json'), 'utf8'));
    expect(Object.keys(after.mcpServers)).toEqual(['benim']);
  });

  it('gives the exact Turkish errors and creates nothing on a missing file', async () => {
    expect(await session.invoke('mcp_kur', { id: 'yok', url: 'http://mizanet.ai/mcp' })).toEqual({
      ok: false,
      error: 'Geçersiz bağlantı adresi.',
    });
    expect(await session.invoke('mcp_kur', { id: 'Cursor', url })).toEqual({
      ok: false,
      error: 'Bilinmeyen istemci: Cursor',
    });
    expect(await session.invoke('mcp_kaldir', { id: 'windsurf' })).toEqual({ ok: true, value: null });
    expect(existsSync(join(home, '.codeium'))).toBe(false);
  });
});
