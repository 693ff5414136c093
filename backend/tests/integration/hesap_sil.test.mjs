// Account deletion: the account stops working, every row and file it owned is gone, and
// other users keep everything of theirs, their office included.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { ANON_KEY, DATA, URL, client, signedInUser } from './helpers.mjs';
import { fillPackageTables, ownedKeys, userTables } from './kullanici_verisi.mjs';
import { literal, sql } from './veritabani.mjs';

const objectFile = (id) => join(DATA, 'depo', 'objects', id);

async function officeOf(owner, members) {
  const created = await owner.c.rpc('org_create', { p_name: 'Deniz Hukuk Bürosu' });
  assert.equal(created.error, null, created.error?.message);
  const token = (await owner.c.rpc('org_overview')).data.join_token;
  for (const m of members) {
    await m.c.functions.invoke('adlix-buro-davet', { body: { action: 'katil', token } });
    const id = (await owner.c.rpc('org_overview')).data.join_requests.find((r) => r.user_id === m.user.id).id;
    const res = await owner.c.functions.invoke('adlix-buro-davet', { body: { action: 'yanit', id, accept: true } });
    assert.equal(res.error, null);
  }
  return created.data.org_id;
}

test('a deleted account cannot sign in, leaves no row or file of its own, and touches nobody else\'s', async () => {
  const a = await signedInUser('silinen');
  const b = await signedInUser('kalan');
  const tables = userTables();
  const files = {};
  for (const u of [a, b]) {
    fillPackageTables(tables, u.user.id);
    const up = await u.c.storage.from('case-docs').upload(`${u.user.id}/d/vekaletname.pdf`, new Blob(['%PDF vekalet']));
    assert.equal(up.error, null, up.error?.message);
    files[u.user.id] = up.data.id;
    await u.c.from('client_events').insert({ event: 'page_view', props: { page: 'ayarlar' } });
    await u.c.functions.invoke('adlix-iletisim', {
      body: { name: 'Av. Deneme', email: u.email, subject: 'Diğer', message: 'Hesabımı kapatmayı düşünüyorum.', website: '' },
    });
  }
  const orgId = await officeOf(a, [b]);

  const before = { a: ownedKeys(tables, a.user.id), b: ownedKeys(tables, b.user.id) };
  for (const t of ['chats', 'orgs', 'org_members', 'client_events', 'iletisim_mesajlari']) {
    assert.ok(before.a[t].length > 0, `the account has rows in ${t} before`);
  }

  const wrong = await a.c.functions.invoke('adlix-hesap-sil', { body: { confirm: 'hesabımı sil' } });
  assert.equal(wrong.error.context.status, 400);
  assert.deepEqual(ownedKeys(tables, a.user.id), before.a, 'a refused deletion deletes nothing');

  // The form checks the trimmed phrase and sends it as typed.
  const done = await a.c.functions.invoke('adlix-hesap-sil', {
    body: { confirm: ' HESABIMI SİL ', sebep: 'gizlilik', sebep_not: 'Başka bir büroya geçiyorum.' },
  });
  assert.equal(done.error, null);
  assert.deepEqual(done.data, { ok: true });

  const left = ownedKeys(tables, a.user.id);
  for (const t of tables) assert.deepEqual(left[t.table], [], `${t.table}: nothing of the account is left`);
  assert.equal(sql(`SELECT count(*) FROM auth.users WHERE id = ${literal(a.user.id)}`), 0);
  assert.equal(existsSync(objectFile(files[a.user.id])), false, 'the stored file is gone');

  const after = ownedKeys(tables, b.user.id);
  for (const t of tables) {
    for (const key of before.b[t.table]) assert.ok(after[t.table].includes(key), `${t.table}: the other user's row ${key} stays`);
  }
  assert.equal(existsSync(objectFile(files[b.user.id])), true, 'the other user\'s file stays');
  const office = (await b.c.rpc('org_overview')).data;
  assert.equal(office.org.id, orgId);
  assert.equal(office.org.my_role, 'owner', 'the office passes to the remaining member');
  assert.deepEqual(office.members.map((m) => m.user_id), [b.user.id]);

  const signIn = await client().auth.signInWithPassword({ email: a.email, password: a.password });
  assert.match(signIn.error?.message ?? '', /invalid login credentials/i);
  const refreshed = await client().auth.refreshSession({ refresh_token: a.session.refresh_token });
  assert.notEqual(refreshed.error, null, 'the refresh token died with the account');
  const who = await fetch(`${URL}/auth/v1/user`, { headers: { apikey: ANON_KEY, Authorization: `Bearer ${a.session.access_token}` } });
  // The answers the front end's standing watch takes as a closed account.
  assert.deepEqual([who.status, (await who.json()).code], [403, 'session_not_found']);

  const reasons = sql(`SELECT json_agg(sebep_not) FROM public.hesap_silme_nedenleri WHERE sebep = 'gizlilik'`);
  assert.ok(reasons.includes('Başka bir büroya geçiyorum.'));
});

test('an office with no one else in it goes with its owner\'s account', async () => {
  const alone = await signedInUser('yalniz');
  const orgId = await officeOf(alone, []);
  const res = await alone.c.functions.invoke('adlix-hesap-sil', { body: { confirm: 'HESABIMI SİL' } });
  assert.equal(res.error, null);
  assert.equal(sql(`SELECT count(*) FROM public.orgs WHERE id = ${literal(orgId)}`), 0);
});
