import { test } from 'node:test';
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { ANON_KEY, URL, client, latestMail, signedInUser } from './helpers.mjs';

// Reads a stream the way the front end does: frames end at "\n\n", "data:" lines are joined.
function parseFrames(text) {
  return text
    .split('\n\n')
    .slice(0, -1)
    .map((frame) => frame.split('\n').filter((l) => l.startsWith('data:')).map((l) => l.slice(5).trimStart()).join('\n'))
    .filter(Boolean)
    .map((data) => JSON.parse(data));
}

async function streamFrom(token, body, signal) {
  return fetch(`${URL}/functions/v1/test-akis`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}`, apikey: ANON_KEY },
    body: JSON.stringify(body),
    signal,
  });
}

test('JSON functions answer through the client library; errors carry {error, code}', async () => {
  const anon = client();
  const { data, error } = await anon.functions.invoke('adlix-iletisim', {
    body: { name: 'Ayşe', email: 'ayse@ornek.com.tr', subject: 'Teknik destek', message: 'Giriş yapamıyorum.', website: '' },
  });
  assert.equal(error, null);
  assert.deepEqual(data, { ok: true });
  assert.match(latestMail('destek@mizanet.local').text, /Giriş yapamıyorum\./);

  const missing = await anon.functions.invoke('boyle-islev-yok', { body: {} });
  assert.equal(missing.error.context.status, 404);
  const needsUser = await anon.functions.invoke('adlix-hesap-sil', { body: { confirm: 'HESABIMI SİL' } });
  assert.equal(needsUser.error.context.status, 401);
  assert.equal((await needsUser.error.context.json()).code, 'login_required');
});

test('a streamed answer arrives as frames and leaves its recovery row to its owner only', async () => {
  const { c, session } = await signedInUser('akis');
  const other = await signedInUser('akis2');
  const mesajId = randomUUID();
  const text = 'Kira bedelinin tespiti davası\n\nbeş yıl sonra açılabilir.';
  const res = await streamFrom(session.access_token, { text, mesajId });
  assert.equal(res.status, 200);
  assert.match(res.headers.get('content-type'), /text\/event-stream/);
  const events = parseFrames(await res.text());
  assert.equal(events.at(-1).type, 'done');
  assert.equal(events.filter((e) => e.type === 'delta').map((e) => e.delta).join(''), 'Kira bedelinin tespiti davası beş yıl sonra açılabilir. ');

  const row = await c.from('sohbet_kurtarma').select('metin, veri').eq('mesaj_id', mesajId).single();
  assert.equal(row.data.metin, text);
  assert.equal(row.data.veri.kesildi, false);
  assert.deepEqual((await other.c.from('sohbet_kurtarma').select('mesaj_id').eq('mesaj_id', mesajId)).data, []);
  await c.from('sohbet_kurtarma').delete().eq('mesaj_id', mesajId);
  assert.deepEqual((await c.from('sohbet_kurtarma').select('mesaj_id').eq('mesaj_id', mesajId)).data, []);
});

test('a client that goes away stops the stream, and the recovery row is still written', async () => {
  const { c, session } = await signedInUser('kopan');
  const mesajId = randomUUID();
  const words = Array.from({ length: 40 }, (_, i) => `kelime${i}`).join(' ');
  const abort = new AbortController();
  const res = await streamFrom(session.access_token, { text: words, mesajId, araMs: 50 }, abort.signal);
  const reader = res.body.getReader();
  await reader.read();
  abort.abort();
  let row = null;
  for (let i = 0; i < 50 && !row; i++) {
    await new Promise((r) => setTimeout(r, 100));
    row = (await c.from('sohbet_kurtarma').select('metin, veri').eq('mesaj_id', mesajId).maybeSingle()).data;
  }
  assert.ok(row, 'recovery row written after the disconnect');
  assert.equal(row.metin, words);
  assert.equal(row.veri.kesildi, true, 'the stream was cut short');
});

test('account deletion removes the account and its rows', async () => {
  const { c, email, password } = await signedInUser('sil');
  await c.from('chats').insert({ mode: 'sohbet', title: 'silinecek' });
  const wrong = await c.functions.invoke('adlix-hesap-sil', { body: { confirm: 'evet' } });
  assert.equal(wrong.error.context.status, 400);
  const { data, error } = await c.functions.invoke('adlix-hesap-sil', { body: { confirm: 'HESABIMI SİL', sebep: 'gizlilik' } });
  assert.equal(error, null);
  assert.deepEqual(data, { ok: true });
  const again = await client().auth.signInWithPassword({ email, password });
  assert.match(again.error.message, /invalid login credentials/i);
  // The address is free again.
  const fresh = await client().auth.signUp({ email, password });
  assert.equal(fresh.data.user.identities.length, 1);
  assert.ok(latestMail(email).code);
});

test('bodies of unexpected shapes are refused, and the server keeps answering', async () => {
  const { c, session } = await signedInUser('sekil');
  const bad = await c.functions.invoke('adlix-hesap-sil', { body: { confirm: 'HESABIMI SİL', sebep: 5 } });
  assert.equal(bad.error.context.status, 400);
  const davet = await c.functions.invoke('adlix-buro-davet', { body: { action: ['katil'], token: { x: 1 } } });
  assert.equal(davet.error.context.status, 400);
  const raw = await fetch(`${URL}/functions/v1/adlix-iletisim`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', apikey: ANON_KEY, Authorization: `Bearer ${session.access_token}` },
    body: '[1,2,3]',
  });
  assert.equal(raw.status, 400);
  assert.equal((await c.auth.getUser()).error, null, 'still answering');
});
