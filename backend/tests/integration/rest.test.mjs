import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { ANON_KEY, URL, client, signedInUser } from './helpers.mjs';

let a;
let b;
before(async () => {
  a = await signedInUser('a');
  b = await signedInUser('b');
});

async function newChat(c, fields = {}) {
  const { data, error } = await c.from('chats').insert({ mode: 'sohbet', title: 'Kira tespiti', ...fields }).select().single();
  assert.equal(error, null, error?.message);
  return data;
}

describe('reading', () => {
  test('filters, order, limit, range and counts', async () => {
    const titles = ['Kira artışı', 'Tahliye davası', 'İşçilik alacağı', 'Kira tespiti davası'];
    for (const title of titles) await newChat(a.c, { title, mode: title.startsWith('Kira') ? 'dilekce' : 'sohbet' });
    const { data, error } = await a.c
      .from('chats')
      .select('id, title, mode')
      .eq('mode', 'dilekce')
      .ilike('title', 'kira%')
      .is('deleted_at', null)
      .order('title', { ascending: false })
      .limit(50);
    assert.equal(error, null, error?.message);
    assert.deepEqual(data.map((r) => r.title), ['Kira tespiti davası', 'Kira artışı']);
    assert.deepEqual(Object.keys(data[0]).sort(), ['id', 'mode', 'title']);

    const head = await a.c.from('chats').select('*', { count: 'exact', head: true }).in('title', titles);
    assert.equal(head.error, null);
    assert.equal(head.count, 4);
    assert.equal(head.data, null);

    const page = await a.c.from('chats').select('title', { count: 'exact' }).in('title', titles).order('title').range(1, 2);
    assert.deepEqual(page.data.map((r) => r.title), ['Kira tespiti davası', 'Tahliye davası']);
    assert.equal(page.count, 4);

    const either = await a.c.from('chats').select('title').or('title.eq.Tahliye davası,and(mode.eq.dilekce,title.like.*artışı)').order('title');
    assert.deepEqual(either.data.map((r) => r.title), ['Kira artışı', 'Tahliye davası']);
    const neither = await a.c.from('chats').select('title').in('title', titles).not('mode', 'eq', 'dilekce').order('title');
    assert.deepEqual(neither.data.map((r) => r.title), ['Tahliye davası', 'İşçilik alacağı']);
  });

  test('JSON containment, full-text search and single-row answers', async () => {
    const draft = await newChat(a.c, { mode: 'dilekce', title: 'Taslak kira dilekçesi', last_filters: { savedAsDraft: true, draftVersion: 2 } });
    await newChat(a.c, { mode: 'dilekce', title: 'Taslak olmayan', last_filters: { savedAsDraft: false } });
    const drafts = await a.c.from('chats').select('id').eq('mode', 'dilekce').contains('last_filters', { savedAsDraft: true });
    assert.deepEqual(drafts.data.map((r) => r.id), [draft.id]);

    const byPath = await a.c.from('chats').select('id, surum:last_filters->draftVersion, taslak:last_filters->>savedAsDraft').eq('last_filters->>savedAsDraft', 'true');
    assert.equal(byPath.error, null, byPath.error?.message);
    assert.deepEqual(byPath.data, [{ id: draft.id, surum: 2, taslak: 'true' }]);

    const found = await a.c.from('chats').select('id').textSearch('title', 'dilekçesi', { config: 'simple' });
    assert.deepEqual(found.data.map((r) => r.id), [draft.id]);

    const one = await a.c.from('chats').select('title').eq('id', draft.id).single();
    assert.equal(one.data.title, 'Taslak kira dilekçesi');
    const none = await a.c.from('chats').select('title').eq('id', crypto.randomUUID()).maybeSingle();
    assert.equal(none.error, null);
    assert.equal(none.data, null);
    const many = await a.c.from('chats').select('title').eq('mode', 'dilekce').single();
    assert.equal(many.error.code, 'PGRST116');
    assert.equal(many.status, 406);
  });

  test('embedded rows follow the foreign key both ways', async () => {
    const chat = await newChat(a.c, { title: 'Gömülü' });
    const rows = [0, 1, 2].map((idx) => ({ chat_id: chat.id, idx, kind: idx % 2 ? 'assistant' : 'user', text: `m${idx}` }));
    assert.equal((await a.c.from('chat_messages').insert(rows)).error, null);
    const { data, error } = await a.c
      .from('chats')
      .select('id, title, mesajlar:chat_messages(idx, text)')
      .eq('id', chat.id)
      .order('idx', { referencedTable: 'chat_messages', ascending: false })
      .single();
    assert.equal(error, null, error?.message);
    assert.deepEqual(data.mesajlar.map((m) => m.idx), [2, 1, 0]);
    const back = await a.c.from('chat_messages').select('idx, chats(title)').eq('chat_id', chat.id).eq('idx', 1).single();
    assert.deepEqual(back.data, { idx: 1, chats: { title: 'Gömülü' } });

    // An inner embed with a filter on the embedded column keeps only parents that match.
    const empty = await newChat(a.c, { title: 'Gömülü boş' });
    const inner = await a.c
      .from('chats')
      .select('id, chat_messages!inner(idx)')
      .in('id', [chat.id, empty.id])
      .eq('chat_messages.kind', 'assistant');
    assert.equal(inner.error, null, inner.error?.message);
    assert.deepEqual(inner.data, [{ id: chat.id, chat_messages: [{ idx: 1 }] }]);
    const left = await a.c.from('chats').select('id, chat_messages(idx)').in('id', [chat.id, empty.id]).eq('chat_messages.kind', 'assistant').order('title');
    assert.deepEqual(left.data.map((r) => r.chat_messages.length), [1, 0]);
  });
});

describe('writing', () => {
  test('update, upsert on a conflict key, delete, returned rows', async () => {
    const chat = await newChat(a.c, { title: 'Eski başlık' });
    const updated = await a.c.from('chats').update({ title: 'Yeni başlık', deleted_at: new Date().toISOString() }).eq('id', chat.id).select('title, updated_at');
    assert.equal(updated.error, null);
    assert.equal(updated.data[0].title, 'Yeni başlık');
    assert.ok(updated.data[0].updated_at > chat.updated_at, 'updated_at moves on every change');

    const msg = { chat_id: chat.id, idx: 0, kind: 'user', text: 'ilk' };
    assert.equal((await a.c.from('chat_messages').insert(msg)).error, null);
    const dup = await a.c.from('chat_messages').insert(msg);
    assert.equal(dup.error.code, '23505');
    assert.equal(dup.status, 409);
    const up = await a.c.from('chat_messages').upsert({ ...msg, text: 'düzeltildi' }, { onConflict: 'chat_id,idx' }).select('text');
    assert.deepEqual(up.data, [{ text: 'düzeltildi' }]);
    const ignored = await a.c.from('chat_messages').upsert({ ...msg, text: 'yok sayılır' }, { onConflict: 'chat_id,idx', ignoreDuplicates: true }).select();
    assert.deepEqual(ignored.data, []);

    const removed = await a.c.from('chats').delete().eq('id', chat.id).select('id');
    assert.deepEqual(removed.data, [{ id: chat.id }]);
    const gone = await a.c.from('chat_messages').select('id', { count: 'exact', head: true }).eq('chat_id', chat.id);
    assert.equal(gone.count, 0, 'messages go with their conversation');
  });

  test('constraint and type errors are 400 with the database code', async () => {
    const bad = await a.c.from('chats').insert({ mode: 'yok-boyle-mod' });
    assert.equal(bad.status, 400);
    assert.equal(bad.error.code, '23514');
    const notUuid = await a.c.from('chats').select('id').eq('id', 'uuid-degil');
    assert.equal(notUuid.status, 400);
    assert.equal(notUuid.error.code, '22P02');
  });
});

describe('procedures', () => {
  test('set_consent writes a row the owner reads back', async () => {
    const { error } = await a.c.rpc('set_consent', { p_kind: 'mcp_dis_asistan', p_version: '2026-09-25', p_granted: true });
    assert.equal(error, null, error?.message);
    const { data } = await a.c.from('user_consents').select('granted_at').eq('kind', 'mcp_dis_asistan').eq('version', '2026-09-25').eq('granted', true).limit(1).maybeSingle();
    assert.ok(data.granted_at);
    const other = await b.c.from('user_consents').select('kind');
    assert.deepEqual(other.data, []);
  });

  test('anonymous callers reach the pre-sign-up checks, and code words travel in messages', async () => {
    const anon = client();
    assert.equal((await anon.rpc('email_domain_blocked', { p_email: 'x@mailinator.com' })).data, true);
    assert.equal((await anon.rpc('email_domain_blocked', { p_email: 'x@ornek-buro.com.tr' })).data, false);
    assert.equal((await anon.rpc('email_kayit_yasakli', { p_email: 'x@ornek-buro.com.tr' })).data, false);
    const standing = await anon.rpc('hesap_durumum');
    assert.equal(standing.status, 401, 'anonymous may not ask for an account standing');
    assert.equal(standing.error.code, '42501');
    const login = await anon.rpc('set_consent', { p_kind: 'terms', p_version: '2026-09-23', p_granted: true });
    assert.ok(login.error);
    assert.equal((await a.c.rpc('hesap_durumum')).data, null);
    const missing = await a.c.rpc('boyle_bir_islev_yok');
    assert.equal(missing.status, 404);
    assert.equal(missing.error.code, 'PGRST202');
  });

  test('connector keys: one per account, with their clients embedded', async () => {
    const insert = (c, user) =>
      c.from('mcp_keys').insert({ user_id: user.id, key_hash: 'a'.repeat(63) + (user === a.user ? '1' : '2'), key_prefix: 'mzai_0123456…', label: null }).select().single();
    const first = await insert(a.c, a.user);
    assert.equal(first.error, null, first.error?.message);
    const second = await a.c.from('mcp_keys').insert({ user_id: a.user.id, key_hash: 'b'.repeat(64), key_prefix: 'x' }).select().single();
    assert.match(second.error.message, /mcp_key_limit/);
    const listed = await a.c.from('mcp_keys').select('id, key_prefix, mcp_clients(client_name)').order('created_at', { ascending: false });
    assert.deepEqual(listed.data, [{ id: first.data.id, key_prefix: 'mzai_0123456…', mcp_clients: [] }]);
  });
});

describe('isolation between users', () => {
  test('a second user can neither read nor change the first one\'s rows', async () => {
    const chat = await newChat(a.c, { title: 'Gizli müvekkil' });
    const read = await b.c.from('chats').select('id').eq('id', chat.id);
    assert.deepEqual(read.data, []);
    const changed = await b.c.from('chats').update({ title: 'ele geçirildi' }).eq('id', chat.id).select();
    assert.deepEqual(changed.data, []);
    const removed = await b.c.from('chats').delete().eq('id', chat.id).select();
    assert.deepEqual(removed.data, []);
    const injected = await b.c.from('chat_messages').insert({ chat_id: chat.id, idx: 0, kind: 'user', text: 'sızma' });
    assert.equal(injected.error.code, '42501');
    assert.equal(injected.status, 403);
    // Claiming the other user as owner is refused too.
    const spoof = await b.c.from('mcp_keys').insert({ user_id: a.user.id, key_hash: 'c'.repeat(64), key_prefix: 'x' });
    assert.equal(spoof.error.code, '42501');
    const still = await a.c.from('chats').select('title').eq('id', chat.id).single();
    assert.equal(still.data.title, 'Gizli müvekkil');
  });

  test('anonymous callers get only what anonymous may', async () => {
    const anon = client();
    const read = await anon.from('chats').select('id');
    assert.equal(read.status, 401);
    const signedAnon = client();
    await signedAnon.auth.signInAnonymously();
    const own = await newChat(signedAnon, { title: 'anonim' });
    const seen = await signedAnon.from('chats').select('id');
    assert.deepEqual(seen.data.map((r) => r.id), [own.id]);
    const event = await signedAnon.from('client_events').insert({ event: 'page_view', props: { app: 'agent' } });
    assert.equal(event.error.code, '42501', 'anonymous sessions log no usage events');
    const logged = await a.c.from('client_events').insert({ event: 'page_view', props: { app: 'agent', page: 'sohbet' } });
    assert.equal(logged.error, null);
    assert.equal(logged.status, 201);
    const readBack = await a.c.from('client_events').select('event');
    assert.equal(readBack.error.code, '42501', 'usage events are write-only');
  });
});

describe('hostile input', () => {
  test('hostile filter values are data, not SQL', async () => {
    const chat = await newChat(a.c, { title: "x'); DROP TABLE chats; --" });
    for (const value of ["x'); DROP TABLE chats; --", "' OR '1'='1", 'a"b\\c', '%', '*']) {
      const { data, error } = await a.c.from('chats').select('title').eq('title', value);
      assert.equal(error, null, value);
      assert.ok(data.every((r) => r.title === value), value);
    }
    const still = await a.c.from('chats').select('id').eq('id', chat.id);
    assert.equal(still.data.length, 1);
    const inList = await a.c.from('chats').select('id').in('title', ["x'); DROP TABLE chats; --", "a,b)"]);
    assert.deepEqual(inList.data.map((r) => r.id), [chat.id]);
  });

  test('hostile column, table and query texts get 400s and change nothing', async () => {
    const attempts = [
      () => a.c.from('chats').select('id,"title; DROP TABLE chats"'),
      () => a.c.from('chats').select('id').order('title; DROP TABLE chats'),
      () => a.c.from('chats').select('id').eq('title) OR (1=1', 'x'),
      () => a.c.from('chats').select('id').or('title.eq.a,id.eq.1)--'),
      () => a.c.from('chats').select('id').filter('title', 'bogus', 'x'),
      () => a.c.from('chats').select('id, auth.users(*)'),
      () => a.c.from('chats').select('id').limit('1; DROP TABLE chats'),
      () => a.c.from('chats').insert({ 'mode"); DROP TABLE chats; --': 'x' }),
    ];
    for (const attempt of attempts) {
      const res = await attempt();
      assert.ok(res.status === 400 || res.status === 404, `${res.status} ${JSON.stringify(res.error)}`);
      assert.ok(res.error.message);
    }
    const res = await fetch(`${URL}/rest/v1/chats%22%3Bdrop?select=id`, { headers: { apikey: ANON_KEY } });
    assert.equal(res.status, 404);
    const broken = await fetch(`${URL}/rest/v1/chats?select=%ZZ`, { headers: { apikey: ANON_KEY } });
    assert.equal(broken.status, 400);
    assert.equal((await a.c.from('chats').select('id').limit(1)).error, null, 'the table is still there');
  });
});

// Plain requests with a's token, for what the client library has no call for.
function asA(path, init = {}) {
  return fetch(`${URL}/rest/v1/${path}`, {
    ...init,
    headers: { apikey: ANON_KEY, Authorization: `Bearer ${a.session.access_token}`, ...init.headers },
  });
}

describe('ranges, CSV and PUT', () => {
  test('the Range header narrows the rows and the answer says which part it holds', async () => {
    const titles = ['Aralık 1', 'Aralık 2', 'Aralık 3', 'Aralık 4', 'Aralık 5'];
    for (const title of titles) await newChat(a.c, { title });
    const list = 'chats?select=title&title=like.Aral*&order=title';
    const cases = [
      // [Range, extra query, Prefer, status, Content-Range, titles]
      ['1-2', '', 'count=exact', 206, '1-2/5', ['Aralık 2', 'Aralık 3']],
      ['0-', '', 'count=exact', 200, '0-4/5', titles],
      ['3-', '', '', 200, '3-4/*', ['Aralık 4', 'Aralık 5']],
      ['0-9', '&offset=2&limit=2', 'count=exact', 206, '2-3/5', ['Aralık 3', 'Aralık 4']],
    ];
    for (const [range, extra, prefer, status, contentRange, expected] of cases) {
      const res = await asA(list + extra, { headers: { Range: range, 'Range-Unit': 'items', Prefer: prefer } });
      assert.equal(res.status, status, range);
      assert.equal(res.headers.get('content-range'), contentRange, range);
      assert.deepEqual((await res.json()).map((r) => r.title), expected, range);
    }
    const past = await asA(list, { headers: { Range: '7-9', Prefer: 'count=exact' } });
    assert.equal(past.status, 416);
    assert.equal(past.headers.get('content-range'), '*/5');
    assert.equal((await past.json()).code, 'PGRST103');
    assert.equal((await asA(list, { headers: { Range: '4-2' } })).status, 416);
    assert.equal((await asA(list, { headers: { Range: 'son-10' } })).status, 400);
  });

  test('CSV answers: a heading of the chosen keys, quoting where needed, null as empty', async () => {
    await newChat(a.c, { title: 'CSV "tırnaklı", virgüllü', mode: 'karar', last_query: null });
    await newChat(a.c, { title: 'CSV düz', mode: 'sohbet', last_query: 'kira' });
    const { data, error } = await a.c.from('chats').select('title, mode, last_query').like('title', 'CSV*').order('title').csv();
    assert.equal(error, null, error?.message);
    assert.equal(data, 'title,mode,last_query\n"CSV ""tırnaklı"", virgüllü",karar,\n"CSV düz",sohbet,kira');
    const none = await a.c.from('chats').select('title').eq('title', 'yok böyle').csv();
    assert.equal(none.error, null);
    assert.equal(none.data ?? '', '', 'no rows, not even a heading');
  });

  test('PUT inserts the row named by its key, then replaces it; other shapes are refused', async () => {
    const id = randomUUID();
    const put = (query, body, prefer = 'return=representation') =>
      asA(`chats?${query}`, { method: 'PUT', headers: { 'Content-Type': 'application/json', Prefer: prefer }, body: JSON.stringify(body) });
    const first = await put(`id=eq.${id}&select=id,title`, { id, mode: 'sohbet', title: 'İlk hâli' });
    assert.equal(first.status, 200);
    assert.deepEqual(await first.json(), [{ id, title: 'İlk hâli' }]);
    const second = await put(`id=eq.${id}`, { id, mode: 'karar', title: 'İkinci hâli' }, 'return=minimal');
    assert.equal(second.status, 204);
    const stored = await a.c.from('chats').select('mode, title').eq('id', id);
    assert.deepEqual(stored.data, [{ mode: 'karar', title: 'İkinci hâli' }]);

    assert.equal((await put(`id=eq.${randomUUID()}`, { id, mode: 'sohbet' })).status, 400, 'key differs from the address');
    assert.equal((await put(`title=eq.x`, { id, mode: 'sohbet' })).status, 405, 'not the key');
    assert.equal((await put(`id=eq.${id}`, [{ id }, { id }])).status, 400, 'more than one row');
    // b's row under a's key: the row policy refuses the overwrite, nothing changes hands.
    const theirs = await newChat(b.c, { title: 'b’nin sohbeti' });
    const taken = await put(`id=eq.${theirs.id}`, { id: theirs.id, mode: 'sohbet', title: 'ele geçirildi' });
    assert.notEqual(taken.status, 200);
    const still = await b.c.from('chats').select('title').eq('id', theirs.id).single();
    assert.equal(still.data.title, 'b’nin sohbeti');
  });
});
