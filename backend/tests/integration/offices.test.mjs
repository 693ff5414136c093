import { test } from 'node:test';
import assert from 'node:assert/strict';
import { client, latestMail, signedInUser } from './helpers.mjs';

// The code word the front end looks for in a procedure's message.
async function code(promise) {
  const { error } = await promise;
  return error ? /^([a-z_]+):/.exec(error.message)?.[1] : null;
}

test('an office from creation to deletion, with its rules and code words', async () => {
  const owner = await signedInUser('sahip');
  const member = await signedInUser('uye');
  const intern = await signedInUser('stajyer');

  assert.equal((await owner.c.rpc('my_can_create_org')).data, true);
  assert.equal((await owner.c.rpc('org_overview')).data, null);
  const created = await owner.c.rpc('org_create', { p_name: 'Yücel Hukuk Bürosu' });
  assert.equal(created.error, null, created.error?.message);
  assert.ok(created.data.org_id);
  assert.equal(await code(owner.c.rpc('org_create', { p_name: 'İkinci' })), 'already_in_org');
  assert.equal((await owner.c.rpc('my_can_create_org')).data, false);

  const overview = (await owner.c.rpc('org_overview')).data;
  assert.deepEqual(overview.org, { id: created.data.org_id, name: 'Yücel Hukuk Bürosu', seat_count: 5, is_owner: true, my_role: 'owner' });
  const token = overview.join_token;
  assert.deepEqual((await client().rpc('org_join_peek', { p_token: token })).data, { ok: true, org_name: 'Yücel Hukuk Bürosu' });
  assert.equal((await client().rpc('org_join_peek', { p_token: 'yok' })).data.ok, false);

  // Joining through the link makes a request the owner answers.
  for (const u of [member, intern]) {
    const { data, error } = await u.c.functions.invoke('adlix-buro-davet', { body: { action: 'katil', token } });
    assert.equal(error, null);
    assert.deepEqual(data, { orgName: 'Yücel Hukuk Bürosu' });
  }
  assert.equal((await member.c.rpc('org_my_join_request')).data.org_name, 'Yücel Hukuk Bürosu');
  assert.equal((await owner.c.rpc('org_join_pending_count')).data, 2);
  const requests = (await owner.c.rpc('org_overview')).data.join_requests;
  const byUser = Object.fromEntries(requests.map((r) => [r.user_id, r.id]));
  assert.equal((await member.c.functions.invoke('adlix-buro-davet', { body: { action: 'yanit', id: byUser[member.user.id], accept: true } })).error.context.status, 400, 'a requester cannot approve');
  for (const [u, role] of [[member, 'uye'], [intern, 'stajyer']]) {
    const res = await owner.c.functions.invoke('adlix-buro-davet', { body: { action: 'yanit', id: byUser[u.user.id], accept: true, role } });
    assert.equal(res.error, null);
  }
  const again = await member.c.functions.invoke('adlix-buro-davet', { body: { action: 'katil', token } });
  assert.equal(again.data.status, 'zaten_uye');
  const bad = await member.c.functions.invoke('adlix-buro-davet', { body: { action: 'katil', token: 'eski-link' } });
  assert.equal(bad.error.context.status, 404);

  const members = (await member.c.rpc('org_overview')).data.members;
  assert.deepEqual(members.map((m) => m.role), ['owner', 'uye', 'stajyer']);

  // Rights.
  assert.equal(await code(member.c.rpc('org_set_role', { p_user: intern.user.id, p_role: 'admin' })), 'forbidden');
  assert.equal(await code(owner.c.rpc('org_set_role', { p_user: intern.user.id, p_role: 'patron' })), 'invalid_role');
  assert.equal(await code(owner.c.rpc('org_remove_member', { p_user: owner.user.id })), 'use_leave');
  assert.equal(await code(owner.c.rpc('org_update', { p_seat_count: 6 })), 'seat_cap');
  assert.equal(await code(owner.c.rpc('org_update', { p_seat_count: 2 })), 'seats_below_members');
  assert.equal(await code(member.c.rpc('org_update', { p_seat_count: 4 })), 'forbidden');
  assert.equal(await code(owner.c.rpc('org_leave')), 'owner_cannot_leave');
  assert.equal(await code(owner.c.rpc('org_transfer_ownership', { p_user: owner.user.id })), 'already_owner');
  const outsider = await signedInUser('disari');
  assert.equal(await code(owner.c.rpc('org_transfer_ownership', { p_user: outsider.user.id })), 'not_a_member');
  assert.equal(await code(outsider.c.rpc('org_leave')), 'not_in_org');
  assert.equal((await client().rpc('org_create', { p_name: 'Anonim' })).status, 401, 'the public key has no grant');

  assert.equal((await owner.c.rpc('org_set_role', { p_user: intern.user.id, p_role: 'admin' })).error, null);
  assert.equal(await code(intern.c.rpc('org_remove_member', { p_user: owner.user.id })), 'cannot_remove_owner');
  assert.equal(await code(intern.c.rpc('org_set_role', { p_user: owner.user.id, p_role: 'uye' })), 'cannot_change_owner');
  assert.equal((await owner.c.rpc('org_update', { p_seat_count: 3 })).error, null);

  // The link mailed out, the link rotated (the old one stops at once), ownership handed over.
  const mailed = await member.c.functions.invoke('adlix-buro-davet', { body: { action: 'link', email: 'yeni@ornek.com.tr' } });
  assert.deepEqual(mailed.data, { email: 'yeni@ornek.com.tr', mailed: true });
  assert.ok(latestMail('yeni@ornek.com.tr').text.includes(`/agent/?davet=${token}`));
  const rotated = (await owner.c.rpc('org_join_link_rotate')).data.token;
  assert.notEqual(rotated, token);
  assert.equal((await client().rpc('org_join_peek', { p_token: token })).data.ok, false);
  assert.equal((await owner.c.rpc('org_transfer_ownership', { p_user: member.user.id })).error, null);
  assert.equal((await owner.c.rpc('org_overview')).data.org.my_role, 'admin');
  assert.equal((await owner.c.rpc('org_leave')).error, null);
  assert.equal((await member.c.rpc('org_delete')).error, null);
  assert.equal((await intern.c.rpc('org_overview')).data, null);
});

test('the personal-data export answers only the caller\'s own rows', async () => {
  const a = await signedInUser('kvkk');
  const b = await signedInUser('kvkk2');
  const chat = (await a.c.from('chats').insert({ mode: 'sohbet', title: 'dışa aktar' }).select().single()).data;
  await a.c.from('chat_messages').insert({ chat_id: chat.id, idx: 0, kind: 'user', text: 'merhaba' });
  await b.c.from('chats').insert({ mode: 'sohbet', title: 'başkası' });
  const chats = (await a.c.rpc('kvkk_disa_aktar', { p_tablo: 'chats' })).data;
  assert.deepEqual(chats.map((c) => c.title), ['dışa aktar']);
  const messages = (await a.c.rpc('kvkk_disa_aktar', { p_tablo: 'chat_messages' })).data;
  assert.deepEqual(messages.map((m) => m.text), ['merhaba']);
  assert.deepEqual((await a.c.rpc('kvkk_disa_aktar', { p_tablo: 'case_files' })).data, []);
  assert.equal(await code(a.c.rpc('kvkk_disa_aktar', { p_tablo: 'auth.users' })), 'invalid_table');
});
