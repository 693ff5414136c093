#!/usr/bin/env node
// Writes web/.env.local with the public key of the local backend's data folder, so a local
// build talks to that backend. The key is the backend's "anon" role token, signed with the
// folder's secret (anahtarlar.json); only this public token leaves the folder.
// On a fresh machine the folder has no secret yet: with --olustur the secret file is created
// first, in the form the backend reads (it keeps an existing file), so a build can run before
// the backend's first start.
import { createHmac, randomBytes } from 'node:crypto';
import { closeSync, mkdirSync, openSync, readFileSync, writeFileSync, writeSync } from 'node:fs';
import { join, resolve } from 'node:path';

function dataFolder() {
  const env = process.env;
  if (env.MIZANET_DATA) return resolve(env.MIZANET_DATA);
  if (env.XDG_DATA_HOME && env.XDG_DATA_HOME.startsWith('/')) return join(env.XDG_DATA_HOME, 'mizanet');
  if (env.HOME) return join(env.HOME, '.local', 'share', 'mizanet');
  throw new Error('Veri klasörü belirlenemedi: MIZANET_DATA ya da HOME tanımlı olmalı.');
}

const b64 = (text) => Buffer.from(text).toString('base64url');

function anonKey(secret, issuedAt) {
  const header = b64('{"alg":"HS256","typ":"JWT"}');
    // Keys in byte order, as the backend writes them, so the token is the one it prints.
  const claims = { exp: issuedAt + 10 * 365 * 24 * 3600, iat: issuedAt, iss: 'mizanet', ref: 'mizanet-yerel-arka-uc', role: 'anon' };
  const body = b64(JSON.stringify(claims));
  const sig = createHmac('sha256', secret).update(`${header}.${body}`).digest('base64url');
  return `${header}.${body}.${sig}`;
}

const folder = dataFolder();
const keyFile = join(folder, 'anahtarlar.json');
if (process.argv.includes('--olustur')) {
  mkdirSync(folder, { recursive: true, mode: 0o700 });
  try {
    const fd = openSync(keyFile, 'wx', 0o600);
    const secret = randomBytes(32).toString('hex');
    writeSync(fd, JSON.stringify({ issued_at: Math.floor(Date.now() / 1000), jwt_secret: secret }, null, 2));
    closeSync(fd);
  } catch (err) {
    if (err.code !== 'EEXIST') throw err;
  }
}
let keys;
try {
  keys = JSON.parse(readFileSync(keyFile, 'utf8'));
} catch {
  console.error(`Arka uç anahtarı bulunamadı (${folder}). Arka ucu bir kez başlatın ya da bu komutu --olustur ile çalıştırın.`);
  process.exit(1);
}
const key = anonKey(keys.jwt_secret, keys.issued_at);
if (process.argv.includes('--yalniz-anahtar')) {
  console.log(key);
  process.exit(0);
}
const port = process.env.MIZANET_PORT || '54321';
const out = resolve(new URL('../..', import.meta.url).pathname, '.env.local');
writeFileSync(out, `VITE_MIZANET_BACKEND_URL=http://127.0.0.1:${port}\nVITE_MIZANET_BACKEND_KEY=${key}\n`);
console.log(`Yazıldı: ${out}`);
