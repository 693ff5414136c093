// Shared set-up for the black-box tests: clients of the official library pointed at the
// backend that run-integration.sh started, and accounts confirmed through the outbox.
import { createClient } from '@supabase/supabase-js';
import { spawn } from 'node:child_process';
import { createHmac, randomUUID } from 'node:crypto';
import { readFileSync, readdirSync } from 'node:fs';
import { createServer } from 'node:net';
import { join } from 'node:path';
import ws from 'ws';

export const URL = process.env.MIZANET_URL;
export const ANON_KEY = process.env.MIZANET_ANON_KEY;
export const DATA = process.env.MIZANET_DATA;

function memoryStorage() {
  const items = new Map();
  return {
    getItem: (k) => (items.has(k) ? items.get(k) : null),
    setItem: (k, v) => void items.set(k, v),
    removeItem: (k) => void items.delete(k),
  };
}

// Every client made here, so that a test file can close their channel connections at its end.
const made = [];
export async function closeClients() {
  for (const c of made.splice(0)) await c.removeAllChannels();
}

export function client(options = {}) {
  return remember(createClient(URL, ANON_KEY, {
    auth: { storage: memoryStorage(), autoRefreshToken: false, persistSession: true, flowType: 'pkce' },
    global: { headers: { 'X-Client-Info': 'adlix-desktop@0.1.0' } },
    // Node 20 has no WebSocket of its own.
    realtime: { transport: ws },
    ...options,
  }));
}

function remember(c) {
  made.push(c);
  return c;
}

// A client that sends a fixed bearer token (for forged or expired tokens).
export function clientWithToken(token) {
  return createClient(URL, ANON_KEY, {
    auth: { persistSession: false, autoRefreshToken: false },
    global: { headers: { Authorization: `Bearer ${token}` } },
    realtime: { transport: ws },
  });
}

export function uniqueEmail(tag = 'avukat') {
  return `${tag}-${randomUUID().slice(0, 8)}@ornek-buro.com.tr`;
}

// The newest mail in the outbox for that address.
export function latestMail(email) {
  const dir = join(DATA, 'giden-posta');
  const files = readdirSync(dir).sort().reverse();
  for (const f of files) {
    const text = readFileSync(join(dir, f), 'utf8');
    if (text.startsWith(`To: ${email}\r\n`)) {
      return {
        text,
        code: /Doğrulama kodunuz: (\d{6})/.exec(text)?.[1],
        link: /(http:\/\/\S+\/auth\/v1\/verify\?\S+)/.exec(text)?.[1],
      };
    }
  }
  return null;
}

// Signs up, confirms with the mailed code, and answers the signed-in client and its user.
export async function signedInUser(tag) {
  const c = client();
  const email = uniqueEmail(tag);
  const password = 'Gizli-sifre-42';
  const { error } = await c.auth.signUp({ email, password });
  if (error) throw error;
  const mail = latestMail(email);
  const { data, error: verifyError } = await c.auth.verifyOtp({ email, token: mail.code, type: 'signup' });
  if (verifyError) throw verifyError;
  return { c, email, password, user: data.user, session: data.session };
}

function base64url(text) {
  return Buffer.from(text).toString('base64url');
}

// An HS256 token over the claims, signed with `secret`.
export function signToken(claims, secret) {
  const head = base64url(JSON.stringify({ alg: 'HS256', typ: 'JWT' }));
  const body = base64url(JSON.stringify(claims));
  const sig = createHmac('sha256', secret).update(`${head}.${body}`).digest('base64url');
  return `${head}.${body}.${sig}`;
}

export function serverSecret() {
  return JSON.parse(readFileSync(join(DATA, 'anahtarlar.json'), 'utf8')).jwt_secret;
}

export function freePort() {
  return new Promise((resolve) => {
    const s = createServer().listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// Starts a backend of its own on the data folder; resolves with its ready line, or with its
// exit code and error text.
export function startBackend(data, env = {}) {
  return new Promise(async (resolve) => {
    const port = await freePort();
    const child = spawn(process.env.MIZANET_BACKEND_BIN, [], { env: { ...process.env, MIZANET_DATA: data, MIZANET_PORT: String(port), ...env } });
    let out = '';
    let err = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /hazır: (\S+) genel anahtar: (\S+)/.exec(out);
      if (m) resolve({ child, url: m[1], key: m[2], line: out.trim() });
    });
    child.stderr.on('data', (d) => (err += d));
    child.on('exit', (code) => resolve({ code, err, out }));
    child.on('error', (e) => resolve({ code: -1, err: String(e), out }));
  });
}

export function stopBackend(child) {
  return new Promise((resolve) => {
    child.on('exit', (code) => resolve(code));
    child.kill('SIGTERM');
  });
}
