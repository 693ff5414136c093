// The launcher as a process: one backend per data folder, a folder reused across starts,
// automatic confirmation, and a clean stop.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createServer as createHttpServer } from 'node:http';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createClient } from '@supabase/supabase-js';
import ws from 'ws';
import { DATA, startBackend as start, stopBackend as stop, uniqueEmail } from './helpers.mjs';

test('a second start against a folder in use fails with a clear message', async () => {
  const second = await start(DATA);
  assert.equal(second.code, 1);
  assert.match(second.err, /başka bir Mizanet arka ucu tarafından kullanılıyor/);
});

test('autoconfirm from the settings file, one start-up line, clean stop, and the folder reused on the next start', async () => {
  const data = mkdtempSync(join(tmpdir(), 'mizanet-surec-'));
  try {
    // Autoconfirm from the settings file this time, not the environment.
    writeFileSync(join(data, 'ayarlar.json'), JSON.stringify({ autoconfirm: true }));
    const first = await start(data);
    assert.ok(first.child, first.err);
    assert.equal(first.line.split('\n').length, 1);
    assert.equal(statSync(join(data, 'anahtarlar.json')).mode & 0o777, 0o600);
    const email = uniqueEmail('surec');
    const c = createClient(first.url, first.key, { auth: { persistSession: false }, realtime: { transport: ws } });
    const signed = await c.auth.signUp({ email, password: 'Gizli-sifre-42' });
    assert.ok(signed.data.session, 'autoconfirm signs in at once');
    assert.equal(await stop(first.child), 0);
    assert.equal(existsSync(join(data, 'pg', 'data', 'postmaster.pid')), false, 'the database stopped too');

    writeFileSync(join(data, 'ayarlar.json'), '{}');
    const again = await start(data);
    assert.ok(again.child, again.err);
    assert.equal(again.key, first.key, 'the secret is kept');
    const c2 = createClient(again.url, again.key, { auth: { persistSession: false }, realtime: { transport: ws } });
    const back = await c2.auth.signInWithPassword({ email, password: 'Gizli-sifre-42' });
    assert.equal(back.error, null);
    assert.equal(await stop(again.child), 0);
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
});

// A minimal SMTP receiver on loopback: enough of the protocol for one client to hand over mail.
function smtpSink() {
  const messages = [];
  const server = createServer((socket) => {
    let data = null;
    socket.write('220 sink hazır\r\n');
    let buffer = '';
    socket.on('data', (chunk) => {
      buffer += chunk.toString('utf8');
      if (data !== null) {
        const end = buffer.indexOf('\r\n.\r\n');
        if (end < 0) return;
        messages.push(buffer.slice(0, end));
        buffer = buffer.slice(end + 5);
        data = null;
        socket.write('250 alındı\r\n');
      }
      let nl;
      while (data === null && (nl = buffer.indexOf('\r\n')) >= 0) {
        const line = buffer.slice(0, nl);
        buffer = buffer.slice(nl + 2);
        const verb = line.slice(0, 4).toUpperCase();
        if (verb === 'EHLO') socket.write('250-sink\r\n250 8BITMIME\r\n');
        else if (verb === 'DATA') {
          data = '';
          socket.write('354 devam\r\n');
        } else if (verb === 'QUIT') socket.end('221 güle güle\r\n');
        else socket.write('250 tamam\r\n');
      }
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({ server, messages, port: server.address().port })));
}

test('with an SMTP server configured, mail goes there; when it is down, to the outbox', async () => {
  const sink = await smtpSink();
  const data = mkdtempSync(join(tmpdir(), 'mizanet-posta-'));
  try {
    const up = await start(data, { MIZANET_SMTP_URL: `smtp://127.0.0.1:${sink.port}`, MIZANET_SMTP_FROM: 'noreply@ornek.com.tr' });
    assert.ok(up.child, up.err);
    const c = createClient(up.url, up.key, { auth: { persistSession: false }, realtime: { transport: ws } });
    const email = uniqueEmail('smtp');
    await c.auth.signUp({ email, password: 'Gizli-sifre-42' });
    assert.equal(sink.messages.length, 1);
    assert.match(sink.messages[0], new RegExp(`To: ${email}`));
    const code = /Doğrulama kodunuz: (\d{6})/.exec(sink.messages[0])[1];
    assert.equal((await c.auth.verifyOtp({ email, token: code, type: 'signup' })).error, null);
    assert.equal(existsSync(join(data, 'giden-posta')), false, 'nothing went to the outbox');
    assert.equal(await stop(up.child), 0);

    sink.server.close();
    const down = await start(data, { MIZANET_SMTP_URL: `smtp://127.0.0.1:${sink.port}` });
    const c2 = createClient(down.url, down.key, { auth: { persistSession: false }, realtime: { transport: ws } });
    const other = uniqueEmail('smtp2');
    await c2.auth.signUp({ email: other, password: 'Gizli-sifre-42' });
    assert.equal(readdirSync(join(data, 'giden-posta')).length, 1, 'kept in the outbox');
    assert.equal(await stop(down.child), 0);
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
});

test('sample-data files run once each, in name order, new ones on a reused folder, a failing one not at all', async () => {
  const data = mkdtempSync(join(tmpdir(), 'mizanet-ornek-'));
  const seed = mkdtempSync(join(tmpdir(), 'mizanet-ornek-sql-'));
  // Run twice, the CREATE would fail the start; run out of order, the second file would.
  writeFileSync(join(seed, '0002_sonra.sql'), 'INSERT INTO public.ornek_sinama VALUES (2);');
  writeFileSync(join(seed, '0001_once.sql'),
    'CREATE TABLE public.ornek_sinama (n int); GRANT SELECT ON public.ornek_sinama TO anon; INSERT INTO public.ornek_sinama VALUES (1);');
  const rows = async (up) => {
    const c = createClient(up.url, up.key, { auth: { persistSession: false }, realtime: { transport: ws } });
    const { data: found, error } = await c.from('ornek_sinama').select('n').order('n');
    assert.equal(error, null, error?.message);
    return found.map((r) => r.n);
  };
  try {
    const first = await start(data, { MIZANET_SEED: seed });
    assert.ok(first.child, first.err);
    assert.deepEqual(await rows(first), [1, 2]);
    assert.equal(await stop(first.child), 0);

    writeFileSync(join(seed, '0003_bozuk.sql'), 'INSERT INTO public.ornek_sinama VALUES (3); SELECT 1/0;');
    const broken = await start(data, { MIZANET_SEED: seed });
    assert.equal(broken.code, 1);
    assert.match(broken.err, /Örnek veri uygulanamadı: 0003_bozuk\.sql/);

    rmSync(join(seed, '0003_bozuk.sql'));
    writeFileSync(join(seed, '0004_yeni.sql'), 'INSERT INTO public.ornek_sinama VALUES (4);');
    const again = await start(data, { MIZANET_SEED: seed });
    assert.ok(again.child, again.err);
    assert.deepEqual(await rows(again), [1, 2, 4], 'nothing of the failed file stayed');
    assert.equal(await stop(again.child), 0);
  } finally {
    rmSync(data, { recursive: true, force: true });
    rmSync(seed, { recursive: true, force: true });
  }
});

test('with a captcha secret set, sign-up and sign-in need a token the service accepts', async () => {
  // A stand-in for the verification service: accepts the token "gecerli" for the secret "sir".
  const asked = [];
  const verifier = createHttpServer((req, res) => {
    let body = '';
    req.on('data', (d) => (body += d));
    req.on('end', () => {
      const form = new URLSearchParams(body);
      asked.push(form.get('response'));
      res.setHeader('Content-Type', 'application/json');
      res.end(JSON.stringify({ success: form.get('secret') === 'sir' && form.get('response') === 'gecerli' }));
    });
  });
  await new Promise((r) => verifier.listen(0, '127.0.0.1', r));
  const data = mkdtempSync(join(tmpdir(), 'mizanet-captcha-'));
  let up;
  try {
    up = await start(data, {
      MIZANET_CAPTCHA_SECRET: 'sir',
      MIZANET_CAPTCHA_URL: `http://127.0.0.1:${verifier.address().port}/siteverify`,
      MIZANET_AUTOCONFIRM: '1',
    });
    assert.ok(up.child, up.err);
    const c = createClient(up.url, up.key, { auth: { persistSession: false }, realtime: { transport: ws } });
    const email = uniqueEmail('captcha');
    const password = 'Gizli-sifre-42';
    for (const captchaToken of [undefined, 'sahte']) {
      const refused = await c.auth.signUp({ email, password, options: { captchaToken } });
      assert.match(refused.error?.message ?? '', /captcha/, String(captchaToken));
      const anon = await c.auth.signInAnonymously({ options: { captchaToken } });
      assert.match(anon.error?.message ?? '', /captcha/);
    }
    const made = await c.auth.signUp({ email, password, options: { captchaToken: 'gecerli' } });
    assert.equal(made.error, null, made.error?.message);
    const noToken = await c.auth.signInWithPassword({ email, password });
    assert.match(noToken.error?.message ?? '', /captcha/);
    const signedIn = await c.auth.signInWithPassword({ email, password, options: { captchaToken: 'gecerli' } });
    assert.equal(signedIn.error, null);
    assert.ok(asked.includes('sahte') && asked.includes('gecerli'), 'tokens went to the service');
  } finally {
    if (up?.child && up.child.exitCode === null) await stop(up.child);
    verifier.close();
    rmSync(data, { recursive: true, force: true });
  }
});
