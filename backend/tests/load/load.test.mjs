// Load: 64 signed-in clients doing mixed reads and writes against the loopback backend for a
// bounded time (LOAD_SECONDS, default 60). Every request must succeed, and every write that
// was answered as done must be found in the database afterwards.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { client, latestMail, uniqueEmail } from '../integration/helpers.mjs';

const CLIENTS = 64;
const SECONDS = Number(process.env.LOAD_SECONDS ?? 60);

async function user(i) {
  const c = client();
  const email = uniqueEmail(`yuk${i}`);
  const { error } = await c.auth.signUp({ email, password: 'Gizli-sifre-42' });
  if (error) throw error;
  const verified = await c.auth.verifyOtp({ email, token: latestMail(email).code, type: 'signup' });
  if (verified.error) throw verified.error;
  const chat = await c.from('chats').insert({ mode: 'sohbet', title: `yük ${i}` }).select('id').single();
  if (chat.error) throw chat.error;
  return { c, chatId: chat.data.id, written: 0, updates: 0, reads: 0, errors: [] };
}

async function work(u, until) {
  let idx = 0;
  while (Date.now() < until) {
    const step = idx % 4;
    let res;
    if (step === 0 || step === 2) {
      res = await u.c.from('chat_messages').insert({ chat_id: u.chatId, idx, kind: 'user', text: `mesaj ${idx}` });
      if (!res.error) u.written++;
    } else if (step === 1) {
      res = await u.c.from('chat_messages').select('idx, text').eq('chat_id', u.chatId).order('idx', { ascending: false }).limit(20);
      if (!res.error) u.reads++;
    } else {
      res = await u.c.from('chats').update({ last_query: `soru ${idx}` }).eq('id', u.chatId);
      if (!res.error) u.updates++;
    }
    if (res.error) u.errors.push(res.error);
    idx++;
  }
}

test(`${CLIENTS} clients for ${SECONDS} s: no error, no lost write`, { timeout: (SECONDS + 240) * 1000 }, async () => {
  const users = [];
  for (let i = 0; i < CLIENTS; i += 8) {
    users.push(...(await Promise.all(Array.from({ length: 8 }, (_, k) => user(i + k)))));
  }
  const until = Date.now() + SECONDS * 1000;
  await Promise.all(users.map((u) => work(u, until)));

  const errors = users.flatMap((u) => u.errors);
  assert.deepEqual(errors, []);
  let stored = 0;
  for (const u of users) {
    const { count, error } = await u.c.from('chat_messages').select('*', { count: 'exact', head: true }).eq('chat_id', u.chatId);
    assert.equal(error, null);
    assert.equal(count, u.written, 'every acknowledged insert is stored');
    stored += count;
  }
  const total = users.reduce((n, u) => n + u.written + u.updates + u.reads, 0);
  console.log(`yük: ${CLIENTS} istemci, ${SECONDS} s, ${total} istek (${Math.round(total / SECONDS)}/s), ${stored} satır yazıldı`);
  assert.ok(stored > CLIENTS, 'the run did real work');
});
