// The sample data loaded on start: the demo account and the public legal tables.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { client, signedInUser } from './helpers.mjs';

test('the demo account signs in with the documented password', async () => {
  const c = client();
  const { data, error } = await c.auth.signInWithPassword({ email: 'demo@mizanet.local', password: 'Ornek-Demo-2026' });
  assert.equal(error, null, error?.message);
  assert.equal(data.user.user_metadata.ornek_veri, true);
  const wrong = await client().auth.signInWithPassword({ email: 'demo@mizanet.local', password: 'ornek-demo-2026' });
  assert.equal(wrong.error?.status, 400);
});

const DEC = (n) => `dec00000-0000-4000-8000-00000000000${n}`;

test('legal tables: signed-in users read them, the public key alone does not, nobody writes', async () => {
  const closed = await client().from('statutes').select('id').limit(1);
  assert.equal(closed.error?.code, '42501');

  const { c } = await signedInUser('okur');
  // Article numbers are text but sort as numbers.
  const tbk = await c.from('statutes').select('article_number').eq('law_code', 'TBK').order('law_code').order('article_number');
  assert.equal(tbk.error, null, tbk.error?.message);
  assert.deepEqual(tbk.data.map((r) => r.article_number), ['1', '49', '146', '344']);

  const found = await c.from('statutes').select('law_code, article_number').textSearch('search_vector', 'zamanaşımına', { type: 'websearch', config: 'simple' });
  assert.deepEqual(found.data, [{ law_code: 'TBK', article_number: '146' }]);

  for (const [table, row] of [
    ['statutes', { law_number: '1', law_name: 'x', article_number: '1', text: 'x' }],
    ['court_decisions', { court: 'yargitay' }],
    ['rg_items', { rg_date: '2026-01-01', rg_no: '1', title: 'x', category: 'KANUN' }],
  ]) {
    const { error } = await c.from(table).insert(row);
    assert.equal(error?.code, '42501', table);
  }
  const changed = await c.from('court_decisions').update({ title: 'değişti' }).eq('id', DEC(1)).select();
  assert.deepEqual(changed.data ?? [], []);
  const after = await c.from('court_decisions').select('title').eq('id', DEC(1)).single();
  assert.match(after.data.title, /^Örnek veri/);
});

test('decisions: list columns, citations in both directions and citation counts', async () => {
  const { c } = await signedInUser('karar');
  const one = await c.from('court_decisions').select('court, keywords, cited_laws, case_date').eq('id', DEC(1)).single();
  assert.deepEqual(one.data, { court: 'yargitay', keywords: ['kira bedeli', 'kira artışı', 'tüfe'], cited_laws: ['TBK m. 344'], case_date: '2023-06-14' });

  const citedBy = await c
    .from('decision_citations')
    .select('paragraphs, court_decisions!decision_citations_citing_id_fkey(case_number)')
    .eq('cited_id', DEC(1))
    .order('citing_id');
  assert.equal(citedBy.error, null, citedBy.error?.message);
  assert.deepEqual(citedBy.data, [
    { paragraphs: [2, 3], court_decisions: { case_number: '2024/2210 E., 2024/3105 K.' } },
    { paragraphs: [4], court_decisions: { case_number: '2022/1888 E., 2023/601 K.' } },
  ]);

  const counts = await c.rpc('citation_counts', { p_ids: [DEC(1), DEC(2), DEC(3)] });
  assert.equal(counts.error, null, counts.error?.message);
  const byId = Object.fromEntries(counts.data.map((r) => [r.cited_id, Number(r.cnt)]));
  assert.deepEqual(byId, { [DEC(1)]: 2, [DEC(2)]: 1 });
});

test('gazette rows with their item, a date cut-off, and per-user dismissals', async () => {
  const a = await signedInUser('rg-a');
  const b = await signedInUser('rg-b');
  const cutoff = new Date(Date.now() - 60 * 86400000).toISOString().slice(0, 10);
  const rows = await a.c
    .from('rg_item_statutes')
    .select('item_id, law_number, article_number, change_kind, statute_id, rg_items!inner(id, rg_date, rg_no, category)')
    .gte('rg_items.rg_date', cutoff);
  assert.equal(rows.error, null, rows.error?.message);
  assert.deepEqual(rows.data.map((r) => `${r.rg_items.rg_no}:${r.law_number}:${r.article_number}`).sort(),
    ['ÖRNEK-1:6098:344', 'ÖRNEK-1:6098:null', 'ÖRNEK-2:4857:17', 'ÖRNEK-3:6098:344']);

  const item = 'a9000000-0000-4000-8000-000000000001';
  assert.equal((await a.c.from('rg_alert_dismissals').insert({ item_id: item })).error, null);
  const twice = await a.c.from('rg_alert_dismissals').insert({ item_id: item });
  assert.equal(twice.error?.code, '23505');
  assert.deepEqual((await a.c.from('rg_alert_dismissals').select('item_id')).data, [{ item_id: item }]);
  assert.deepEqual((await b.c.from('rg_alert_dismissals').select('item_id')).data, []);
  await b.c.from('rg_alert_dismissals').delete().eq('item_id', item);
  assert.equal((await a.c.from('rg_alert_dismissals').select('item_id')).data.length, 1, "b cannot remove a's dismissal");
  await a.c.from('rg_alert_dismissals').delete().in('item_id', [item]);
  assert.deepEqual((await a.c.from('rg_alert_dismissals').select('item_id')).data, []);
});
