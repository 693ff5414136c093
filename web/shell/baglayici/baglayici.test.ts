import { createHash } from 'node:crypto';
import { describe, expect, it } from 'vitest';
import { anahtarKullanimi, anahtarAdi, anahtarOneki, anahtarOzeti, anahtarUret, type AnahtarSatiri } from './anahtar';
import { asistanEtiketi, ciplar, tarih, tarihSaat, type BagliIstemci } from './asistanlar';
import { KATALOG, satirAciklamasi, satirAdresi, tekTikSatirlari } from './katalog';
import { eklendiMesaji, gorunenIstemciler, hataMetni, type MasaustuIstemci } from './kurulum';

const DUZ = 'https://mizanet.ai/mcp';
const ANAHTARLI = 'https://mizanet.ai/mcp?key=mzai_ab';
const satir = (id: string) => KATALOG.find((s) => s.id === id)!;

describe('one-click routes', () => {
  it('builds each assistant’s target for a keyed address', () => {
    const b64 = encodeURIComponent(Buffer.from(`{"url":"${ANAHTARLI}"}`, 'utf8').toString('base64'));
    expect(satir('cursor').hedef(ANAHTARLI)).toBe(`cursor://anysphere.cursor-deeplink/mcp/install?name=mizanet&config=${b64}`);
    expect(satir('lmstudio').hedef(ANAHTARLI)).toBe(`lmstudio://add_mcp?name=mizanet&config=${b64}`);
    expect(satir('vscode').hedef(ANAHTARLI)).toBe(
      'vscode:mcp/install?%7B%22name%22%3A%22mizanet%22%2C%22type%22%3A%22http%22%2C%22url%22%3A%22https%3A%2F%2Fmizanet.ai%2Fmcp%3Fkey%3Dmzai_ab%22%7D',
    );
    expect(satir('claude-code').hedef(ANAHTARLI)).toBe(`claude mcp add --scope user --transport http mizanet "${ANAHTARLI}"`);
    expect(satir('gemini-cli').hedef(ANAHTARLI)).toBe(`gemini mcp add --scope user --transport http mizanet "${ANAHTARLI}"`);
    expect(satir('codex').hedef(ANAHTARLI)).toBe(`codex mcp add mizanet --url "${ANAHTARLI}"`);
    expect(satir('claude').hedef(ANAHTARLI)).toMatch(/\/settings\/connectors$/);
    expect(satir('chatgpt').hedef(ANAHTARLI)).toMatch(/\/#settings\/Connectors$/);
  });

  it('in the desktop window only the assistants without a file are one-click rows', () => {
    expect(tekTikSatirlari(true).map((s) => s.id)).toEqual(['claude', 'chatgpt']);
    expect(tekTikSatirlari(false).map((s) => s.id)).toEqual(['claude', 'chatgpt', 'cursor', 'vscode', 'lmstudio', 'claude-code', 'gemini-cli', 'codex']);
  });

  it('connector pages get the plain address even after a key was made; the rest get the key', () => {
    expect(satirAdresi(satir('claude'), ANAHTARLI, DUZ)).toBe(DUZ);
    expect(satirAdresi(satir('cursor'), ANAHTARLI, DUZ)).toBe(ANAHTARLI);
    expect(satirAdresi(satir('cursor'), null, DUZ)).toBe(DUZ);
  });

  it('mentions the sign-in only when no key is in the address', () => {
    expect(satirAciklamasi(satir('cursor'), true)).toBe('Cursor açılır, “Install” deyin.');
    expect(satirAciklamasi(satir('cursor'), false)).toBe('Cursor açılır, “Install” deyin. İlk kullanımda Mizanet AI girişi açılır.');
    expect(satirAciklamasi(satir('codex'), false)).toBe('Terminale yapıştırıp çalıştırın. İlk kullanımda Mizanet AI girişi açılır.');
  });
});

describe('connected assistants', () => {
  it.each([
    ['claude-code', 'Claude Code'],
    ['Claude Code 1.2', 'Claude Code'],
    ['claude-ai', 'Claude'],
    ['OpenAI-MCP', 'ChatGPT'],
    ['Cursor', 'Cursor'],
    ['gemini-cli-mcp-client', 'Gemini'],
    ['Visual Studio Code', 'GitHub Copilot'],
    ['codex-mcp-client', 'Codex'],
    ['bir-baska-istemci-cok-uzun-bir-ad', 'bir-baska-istemci-cok-uz'],
    ['', 'Asistan'],
  ])('%s is shown as %s', (ad, etiket) => {
    expect(asistanEtiketi(ad).etiket).toBe(etiket);
  });

  const simdi = Date.parse('2026-12-15T12:00:00Z');
  const gun = (n: number) => new Date(simdi - n * 86400000).toISOString();
  const istemci = (key_id: string, client_name: string, last_seen_at: string): BagliIstemci => ({
    key_id,
    client_name,
    client_version: null,
    first_seen_at: last_seen_at,
    last_seen_at,
  });

  it('groups one key’s clients per assistant, newest first, "bağlı" up to 14 days', () => {
    const liste = [
      istemci('k1', 'claude-ai', gun(15)),
      istemci('k1', 'Cursor', gun(14)),
      istemci('k1', 'claude-desktop', gun(20)),
      istemci('k2', 'codex', gun(1)),
    ];
    expect(ciplar(liste, 'k1', simdi)).toEqual([
      { etiket: 'Cursor', marka: 'cursor', son: gun(14), adlar: ['Cursor'], bagli: true },
      { etiket: 'Claude', marka: 'claude', son: gun(15), adlar: ['claude-ai', 'claude-desktop'], bagli: false },
    ]);
    expect(ciplar(liste, 'k3', simdi)).toEqual([]);
  });

  it('writes dates day.month.year with two digits', () => {
    const d = new Date(2026, 0, 5, 8, 3, 9);
    expect(tarih(d)).toBe('05.01.2026');
    expect(tarihSaat(d)).toBe('05.01.2026 08:03:09');
  });
});

describe('access keys', () => {
  it('is mzai_ and 40 lower-case hex digits from 20 random bytes', () => {
    const bytes = Uint8Array.from({ length: 20 }, (_, i) => i * 13);
    expect(anahtarUret(() => bytes)).toBe('mzai_' + Buffer.from(bytes).toString('hex'));
    expect(anahtarUret()).toMatch(/^mzai_[0-9a-f]{40}$/);
    expect(anahtarUret()).not.toBe(anahtarUret());
  });

  it('stores only the SHA-256 digest and a 12-character prefix', async () => {
    const anahtar = 'mzai_' + 'a1'.repeat(20);
    expect(await anahtarOzeti(anahtar)).toBe(createHash('sha256').update(anahtar, 'utf8').digest('hex'));
    expect(anahtarOneki(anahtar)).toBe('mzai_a1a1a1a…');
  });

  const kayit = (o: Partial<AnahtarSatiri>): AnahtarSatiri => ({
    id: 'k',
    label: null,
    key_prefix: 'mzai_0123456…',
    created_at: '2026-12-01T10:00:00Z',
    last_used_at: null,
    revoked_at: null,
    used_day: null,
    used_today: 0,
    last_client: null,
    last_client_version: null,
    last_connected_at: null,
    ...o,
  });
  const gunu = (iso: string) => iso.slice(0, 10);

  it('describes use, counting today by the UTC day', () => {
    const simdi = new Date('2026-12-15T23:30:00Z');
    expect(anahtarKullanimi(kayit({}), gunu, simdi)).toBe('2026-12-01 tarihinde üretildi · hiç kullanılmadı');
    expect(anahtarKullanimi(kayit({ last_used_at: '2026-12-15T23:00:00Z', used_day: '2026-12-15', used_today: 4 }), gunu, simdi)).toBe(
      '2026-12-01 tarihinde üretildi · son kullanım 2026-12-15 · bugün 4 kullanım',
    );
    expect(anahtarKullanimi(kayit({ last_used_at: '2026-12-14T09:00:00Z', used_day: '2026-12-14', used_today: 9 }), gunu, simdi)).toBe(
      '2026-12-01 tarihinde üretildi · son kullanım 2026-12-14',
    );
  });

  it('a key made by an assistant’s sign-in is named so', () => {
    expect(anahtarAdi(kayit({ key_prefix: 'oauth' }))).toBe('asistan girişi');
    expect(anahtarAdi(kayit({}))).toBe('mzai_0123456…');
  });
});

describe('installer list', () => {
  const i = (id: string, bulundu: boolean): MasaustuIstemci => ({ id, ad: id, bulundu, kurulu: false, yol: null, not: null });

  it('shows only the assistants found on this computer', () => {
    expect(gorunenIstemciler([i('cursor', true), i('vscode', false), i('codex', true)]).map((x) => x.id)).toEqual(['cursor', 'codex']);
  });

  it('tells how to finish, with the sign-in hint only without a key', () => {
    expect(eklendiMesaji('Cursor', true)).toBe('Eklendi. Cursor açıksa kapatıp yeniden açın.');
    expect(eklendiMesaji('Cursor', false)).toBe(
      'Eklendi. Cursor açıksa kapatıp yeniden açın. İlk kullanımda tarayıcıda Mizanet AI girişi açılır, “İzin ver” deyin.',
    );
  });

  it('shows the native command’s own sentence unchanged', () => {
    expect(hataMetni('Cursor yapılandırma dosyası okunamadı.')).toBe('Cursor yapılandırma dosyası okunamadı.');
  });
});
