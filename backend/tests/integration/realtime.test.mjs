import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { client, closeClients, signedInUser } from './helpers.mjs';

after(closeClients);

function subscribed(channel) {
  return new Promise((resolve, reject) => {
    channel.subscribe((status, err) => {
      if (status === 'SUBSCRIBED') resolve(channel);
      if (status === 'CHANNEL_ERROR' || status === 'TIMED_OUT') reject(err ?? new Error(status));
    });
  });
}

// Collects what arrives on a channel binding.
function collector() {
  const items = [];
  let wake = null;
  return {
    items,
    push: (x) => {
      items.push(x);
      wake?.();
    },
    async waitFor(n, ms = 4000) {
      const until = Date.now() + ms;
      while (items.length < n && Date.now() < until) {
        await new Promise((r) => {
          wake = r;
          setTimeout(r, 50);
        });
      }
      return items;
    },
  };
}

async function signedChannel(u, name, config) {
  await u.c.realtime.setAuth(u.session.access_token);
  return u.c.channel(name, config);
}

test('row changes reach their owner and nobody else', async () => {
  const a = await signedInUser('canli');
  const b = await signedInUser('canli2');
  const seenA = collector();
  const seenB = collector();
  const chA = await subscribed(
    (await signedChannel(a, 'sohbetler', {})).on('postgres_changes', { event: '*', schema: 'public', table: 'chats' }, seenA.push),
  );
  const chB = await subscribed(
    (await signedChannel(b, 'sohbetler', {})).on('postgres_changes', { event: 'INSERT', schema: 'public', table: 'chats' }, seenB.push),
  );

  // Rows are read again at delivery, so each change is awaited before the next one: a row
  // already gone by then yields only its delete.
  const chat = (await a.c.from('chats').insert({ mode: 'sohbet', title: 'canlı' }).select().single()).data;
  await seenA.waitFor(1);
  await a.c.from('chats').update({ title: 'canlı 2' }).eq('id', chat.id);
  await seenA.waitFor(2);
  await a.c.from('chats').delete().eq('id', chat.id);
  const events = await seenA.waitFor(3);
  assert.deepEqual(events.map((e) => e.eventType), ['INSERT', 'UPDATE', 'DELETE']);
  assert.equal(events[0].new.title, 'canlı');
  assert.equal(events[1].new.title, 'canlı 2');
  assert.equal(events[2].old.id, chat.id);

  // B's own insert arrives for B; A's rows never did.
  await b.c.from('chats').insert({ mode: 'sohbet', title: 'b' });
  const bEvents = await seenB.waitFor(1);
  assert.deepEqual(bEvents.map((e) => e.new.title), ['b']);
  await new Promise((r) => setTimeout(r, 300));
  assert.equal(seenB.items.length, 1);
  await chA.unsubscribe();
  await chB.unsubscribe();
});

test('filters on a column narrow the feed', async () => {
  const a = await signedInUser('suzgec');
  const chats = [];
  for (const title of ['bir', 'iki']) chats.push((await a.c.from('chats').insert({ mode: 'sohbet', title }).select().single()).data);
  const seen = collector();
  const ch = await subscribed(
    (await signedChannel(a, `sohbet-${chats[0].id}`, {})).on(
      'postgres_changes',
      { event: 'INSERT', schema: 'public', table: 'chat_messages', filter: `chat_id=eq.${chats[0].id}` },
      seen.push,
    ),
  );
  await a.c.from('chat_messages').insert({ chat_id: chats[1].id, idx: 0, kind: 'user', text: 'öteki' });
  await a.c.from('chat_messages').insert({ chat_id: chats[0].id, idx: 0, kind: 'user', text: 'bu' });
  const events = await seen.waitFor(1);
  await new Promise((r) => setTimeout(r, 300));
  assert.deepEqual(seen.items.map((e) => e.new.text), ['bu']);
  assert.equal(events.length, 1);
  await ch.unsubscribe();
});

test('the account channel: only its owner joins; broadcast and presence between members', async () => {
  const a = await signedInUser('hesap');
  const b = await signedInUser('hesap2');
  const refused = (await signedChannel(b, `hesap:${a.user.id}`, {}));
  await assert.rejects(subscribed(refused));
  const anon = client().channel('ortak');
  await assert.rejects(subscribed(anon), 'the public key joins no channel');

  const got = collector();
  const own = await subscribed((await signedChannel(a, `hesap:${a.user.id}`, {})).on('broadcast', { event: 'hesap_kapandi' }, got.push));
  assert.ok(own);

  // Two users on a shared presence channel.
  const joins = collector();
  const chA = (await signedChannel(a, 'dosya-presence-1', { config: { presence: { key: a.user.id } } }))
    .on('presence', { event: 'join' }, joins.push)
    .on('broadcast', { event: 'selam' }, got.push);
  await subscribed(chA);
  const chB = await subscribed(await signedChannel(b, 'dosya-presence-1', { config: { presence: { key: b.user.id } } }));
  await chB.track({ email: b.email, at: 'şimdi' });
  const joined = await joins.waitFor(1);
  assert.equal(joined[0].key, b.user.id);
  assert.equal(joined[0].newPresences[0].email, b.email);
  await chB.send({ type: 'broadcast', event: 'selam', payload: { metin: 'merhaba' } });
  const messages = await got.waitFor(1);
  assert.deepEqual(messages[0].payload, { metin: 'merhaba' });
  await chA.unsubscribe();
  await chB.unsubscribe();
  await own.unsubscribe();
});

test('broadcast over HTTP reaches members; only those who may join a topic may send to it', async () => {
  const a = await signedInUser('http-yayin');
  const b = await signedInUser('http-yayin2');
  const got = collector();
  const own = await subscribed((await signedChannel(a, `hesap:${a.user.id}`, {})).on('broadcast', { event: '*' }, got.push));

  // From a second client of a's that has not joined: send() falls back to HTTP, httpSend()
  // takes the per-event address.
  const other = client();
  await other.auth.setSession(a.session);
  await other.realtime.setAuth(a.session.access_token);
  const unjoined = other.channel(`hesap:${a.user.id}`);
  assert.equal(await unjoined.send({ type: 'broadcast', event: 'oturum_kapat', payload: { neden: 'başka cihaz' } }), 'ok');
  assert.deepEqual(await unjoined.httpSend('güncelle', { surum: 2 }), { success: true });
  const seen = await got.waitFor(2);
  assert.deepEqual(seen.map((m) => [m.event, m.payload]), [['oturum_kapat', { neden: 'başka cihaz' }], ['güncelle', { surum: 2 }]]);

  // b may not join a's account channel, so b may not send to it; nor may the public key.
  await b.c.realtime.setAuth(b.session.access_token);
  assert.equal(await b.c.channel(`hesap:${a.user.id}`).send({ type: 'broadcast', event: 'sahte', payload: {} }), 'error');
  assert.equal(await client().channel('ortak').send({ type: 'broadcast', event: 'sahte', payload: {} }), 'error');
  await new Promise((r) => setTimeout(r, 300));
  assert.equal(got.items.length, 2, 'nothing else arrived');
  await own.unsubscribe();
});
