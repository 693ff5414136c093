// Office rights by role: each office call made by the owner, an administrator, a member, an
// intern and an outsider, every case from the same office put back in place beforehand.
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { signedInUser } from './helpers.mjs';
import { literal, sql } from './veritabani.mjs';

const ROLES = ['owner', 'admin', 'uye', 'stajyer', 'outsider'];

// "ok" with the answer's telling part, or the code word of the refusal.
async function outcome(promise, pick = () => undefined) {
  const { data, error } = await promise;
  if (error) {
    const body = error.context?.json ? await error.context.json() : { error: error.message };
    return body.code ?? /^([a-z_]+):/.exec(body.error ?? '')?.[1] ?? `unexplained: ${body.error}`;
  }
  const value = pick(data);
  return value === undefined ? 'ok' : `ok:${JSON.stringify(value)}`;
}

const davet = (u, body) => u.c.functions.invoke('adlix-buro-davet', { body });

// Owner, admin, member and intern in one office, with one join request waiting.
async function office(name, seats) {
  const people = {};
  for (const role of ['owner', 'admin', 'uye', 'stajyer', 'aday']) people[role] = await signedInUser(role);
  const { owner } = people;
  const orgId = (await owner.c.rpc('org_create', { p_name: name })).data.org_id;
  const token = (await owner.c.rpc('org_overview')).data.join_token;
  for (const role of ['admin', 'uye', 'stajyer', 'aday']) {
    const asked = await davet(people[role], { action: 'katil', token });
    assert.equal(asked.error, null);
    if (role === 'aday') continue;
    const id = (await owner.c.rpc('org_overview')).data.join_requests.find((r) => r.user_id === people[role].user.id).id;
    assert.equal((await davet(owner, { action: 'yanit', id, accept: true, role })).error, null);
  }
  sql(`UPDATE public.orgs SET seat_count = ${seats} WHERE id = ${literal(orgId)}`);
  const saved = sql(`SELECT json_build_object(
      'org', (SELECT to_jsonb(o) FROM public.orgs o WHERE id = ${literal(orgId)}),
      'members', (SELECT jsonb_agg(to_jsonb(m)) FROM public.org_members m WHERE org_id = ${literal(orgId)}),
      'requests', (SELECT jsonb_agg(to_jsonb(r)) FROM public.org_join_requests r WHERE org_id = ${literal(orgId)}))`);
  const everyone = Object.values(people).map((p) => p.user.id);
  // Back to the saved office; whatever the case did (an office of someone's own, a request,
  // a deletion) is undone.
  const restore = (extra = []) => sql(`BEGIN;
    DELETE FROM public.orgs WHERE id = ${literal(orgId)} OR owner_id = ANY (${literal(`{${[...everyone, ...extra].join(',')}}`)}::uuid[]);
    DELETE FROM public.org_join_requests WHERE user_id = ANY (${literal(`{${[...everyone, ...extra].join(',')}}`)}::uuid[]);
    INSERT INTO public.orgs SELECT * FROM jsonb_populate_record(NULL::public.orgs, ${literal(saved.org)});
    INSERT INTO public.org_members SELECT * FROM jsonb_populate_recordset(NULL::public.org_members, ${literal(saved.members)});
    INSERT INTO public.org_join_requests SELECT * FROM jsonb_populate_recordset(NULL::public.org_join_requests, ${literal(saved.requests)});
    COMMIT;`);
  return { people, orgId, token, requestId: saved.requests[0].id, restore };
}

let o;
let outsider;
before(async () => {
  o = await office('Yücel Hukuk Bürosu', 5);
  outsider = await signedInUser('disaridan');
});

test('each office call succeeds or fails with its code word, by role', async () => {
  const { people, token, requestId } = o;
  const target = people.uye.user.id;
  // Per call: what it answers for owner, admin, member (uye), intern (stajyer), outsider.
  const matrix = [
    ['my_can_create_org', (u) => outcome(u.c.rpc('my_can_create_org'), (d) => d),
      ['ok:false', 'ok:false', 'ok:false', 'ok:false', 'ok:true']],
    ['org_overview', (u) => outcome(u.c.rpc('org_overview'), (d) => d?.org.my_role ?? null),
      ['ok:"owner"', 'ok:"admin"', 'ok:"uye"', 'ok:"stajyer"', 'ok:null']],
    ['org_create', (u) => outcome(u.c.rpc('org_create', { p_name: 'Başka Büro' })),
      ['already_in_org', 'already_in_org', 'already_in_org', 'already_in_org', 'ok']],
    ['org_update', (u) => outcome(u.c.rpc('org_update', { p_name: 'Yücel ve Ortakları', p_seat_count: 4 })),
      ['ok', 'forbidden', 'forbidden', 'forbidden', 'not_in_org']],
    ['org_delete', (u) => outcome(u.c.rpc('org_delete')),
      ['ok', 'forbidden', 'forbidden', 'forbidden', 'not_in_org']],
    ['org_leave', (u) => outcome(u.c.rpc('org_leave')),
      ['owner_cannot_leave', 'ok', 'ok', 'ok', 'not_in_org']],
    ['org_set_role', (u) => outcome(u.c.rpc('org_set_role', { p_user: target, p_role: 'stajyer' })),
      ['ok', 'ok', 'forbidden', 'forbidden', 'not_in_org']],
    ['org_remove_member', (u) => outcome(u.c.rpc('org_remove_member', { p_user: target })),
      ['ok', 'ok', 'forbidden', 'forbidden', 'not_in_org']],
    ['org_transfer_ownership', (u) => outcome(u.c.rpc('org_transfer_ownership', { p_user: target })),
      ['ok', 'forbidden', 'forbidden', 'forbidden', 'not_in_org']],
    ['org_join_link_rotate', (u) => outcome(u.c.rpc('org_join_link_rotate')),
      ['ok', 'forbidden', 'forbidden', 'forbidden', 'not_in_org']],
    ['org_join_peek', (u) => outcome(u.c.rpc('org_join_peek', { p_token: token }), (d) => d.org_name),
      Array(5).fill('ok:"Yücel Hukuk Bürosu"')],
    ['org_join_pending_count', (u) => outcome(u.c.rpc('org_join_pending_count'), (d) => d),
      ['ok:1', 'ok:1', 'ok:0', 'ok:0', 'ok:0']],
    ['org_my_join_request', (u) => outcome(u.c.rpc('org_my_join_request'), (d) => d),
      Array(5).fill('ok:null')],
    ['katil', (u) => outcome(davet(u, { action: 'katil', token }), (d) => d.status ?? 'beklemede'),
      ['ok:"zaten_uye"', 'ok:"zaten_uye"', 'ok:"zaten_uye"', 'ok:"zaten_uye"', 'ok:"beklemede"']],
    ['yanit', (u) => outcome(davet(u, { action: 'yanit', id: requestId, accept: true, role: 'stajyer' })),
      ['ok', 'ok', 'forbidden', 'forbidden', 'not_in_org']],
    ['link', (u) => outcome(davet(u, { action: 'link', email: 'meslektas@ornek.com.tr' }), (d) => d.mailed),
      ['ok:true', 'ok:true', 'ok:true', 'forbidden', 'not_in_org']],
  ];
  const callers = [...ROLES.slice(0, 4).map((r) => people[r]), outsider];
  const got = [];
  const want = [];
  for (const [name, call, expected] of matrix) {
    for (const [i, role] of ROLES.entries()) {
      o.restore([outsider.user.id]);
      got.push(`${name} as ${role}: ${await call(callers[i])}`);
      want.push(`${name} as ${role}: ${expected[i]}`);
    }
  }
  o.restore([outsider.user.id]);
  assert.deepEqual(got, want);
});

test('an invitation by e-mail goes to one address only', async () => {
  o.restore([outsider.user.id]);
  for (const email of ['a@ornek.com.tr, b@ornek.com.tr', 'a@ornek.com.tr>\r\nBcc: b@ornek.com.tr', 'a@ornek.com.tr;b@ornek.com.tr']) {
    assert.equal(await outcome(davet(o.people.owner, { action: 'link', email })), 'invalid_email', email);
  }
});

test('nobody outside the office sees any of its rows', async () => {
  o.restore([outsider.user.id]);
  // Columns everyone may ask for (the join token of an office is not one of them).
  const columns = { orgs: 'id, name', org_members: 'org_id, user_id, role', org_join_requests: 'id' };
  const read = async (u, table) => (await u.c.from(table).select(columns[table])).data ?? [];
  // Members do see their office, so the empty answers below are not an accident of the setup.
  assert.equal((await read(o.people.stajyer, 'orgs')).length, 1);
  assert.equal((await read(o.people.stajyer, 'org_members')).length, 4);
  for (const u of [outsider, o.people.aday]) {
    for (const table of ['orgs', 'org_members', 'org_join_requests']) {
      assert.deepEqual(await read(u, table), [], `${table} for ${u.email}`);
    }
    assert.equal((await u.c.rpc('org_overview')).data, null);
  }
  assert.deepEqual(await read(o.people.owner, 'org_join_requests'), [], 'requests are read through the overview only');
});

test('with one seat left, two approvals at the same moment seat exactly one person', async () => {
  const race = await office('Koltuk Hukuk Bürosu', 5);
  const { people, orgId } = race;
  const second = await signedInUser('aday2');
  const asked = await davet(second, { action: 'katil', token: race.token });
  assert.equal(asked.error, null);
  const requests = (await people.owner.c.rpc('org_overview')).data.join_requests.map((r) => r.id);
  assert.equal(requests.length, 2);
  for (let round = 0; round < 5; round++) {
    race.restore();
    sql(`INSERT INTO public.org_join_requests (id, org_id, user_id) VALUES
           (${literal(requests[1])}, ${literal(orgId)}, ${literal(second.user.id)}) ON CONFLICT DO NOTHING`);
    const answers = await Promise.all([
      outcome(davet(people.owner, { action: 'yanit', id: requests[0], accept: true })),
      outcome(davet(people.admin, { action: 'yanit', id: requests[1], accept: true })),
    ]);
    assert.deepEqual(answers.sort(), ['no_seat', 'ok'], `round ${round}`);
    assert.equal(sql(`SELECT count(*) FROM public.org_members WHERE org_id = ${literal(orgId)}`), 5);
  }
});
