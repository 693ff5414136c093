// The launcher as a process: one backend per data folder, a folder reused across starts,
// automatic confirmation, and a clean stop.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createClient } from '@supabase/supabase-js';
import ws from 'ws';
import { DATA, uniqueEmail } from './helpers.mjs';

const BIN = process.env.MIZANET_BACKEND_BIN;

function freePort() {
  return new Promise((resolve) => {
    const s = createServer().listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// Starts the backend; resolves with its ready line, or with its exit code and error text.
function start(data, env = {}) {
  return new Promise(async (resolve) => {
    const port = await freePort();
    const child = spawn(BIN, [], { env: { ...process.env, MIZANET_DATA: data, MIZANET_PORT: String(port), ...env } });
    let out = '';
    let err = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /hazır: (\S+) genel anahtar: (\S+)/.exec(out);
      if (m) resolve({ child, url: m[1], key: m[2], line: out.trim() });
    });
    child.stderr.on('data', (d) => (err += d));
    child.on('exit', (code) => resolve({ code, err, out }));
  });
}

function stop(child) {
  return new Promise((resolve) => {
    child.on('exit', (code) => resolve(code));
    child.kill('SIGTERM');
  });
}

test('a second start against a folder in use fails with a clear message', async () => {
  const second = await start(DATA);
  assert.equal(second.code, 1);
  assert.match(second.err, /başka bir Mizanet arka ucu tarafından kullanılıyor/);
});

test('autoconfirm, one start-up line, clean stop, and the folder reused on the next start', async () => {
  const data = mkdtempSync(join(tmpdir(), 'mizanet-surec-'));
  try {
    const first = await start(data, { MIZANET_AUTOCONFIRM: '1' });
    assert.ok(first.child, first.err);
    assert.equal(first.line.split('\n').length, 1);
    assert.equal(statSync(join(data, 'anahtarlar.json')).mode & 0o777, 0o600);
    const email = uniqueEmail('surec');
    const c = createClient(first.url, first.key, { auth: { persistSession: false }, realtime: { transport: ws } });
    const signed = await c.auth.signUp({ email, password: 'Gizli-sifre-42' });
    assert.ok(signed.data.session, 'autoconfirm signs in at once');
    assert.equal(await stop(first.child), 0);
    assert.equal(existsSync(join(data, 'pg', 'data', 'postmaster.pid')), false, 'the database stopped too');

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
