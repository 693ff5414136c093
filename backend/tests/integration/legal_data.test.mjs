// The calculators' legal tables and the reminders, through the client library.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { client, signedInUser } from './helpers.mjs';

// Row counts of the sample set: 2026 and 2027 holidays, five 2026 fee rates, ten brackets,
// 25 interest periods, one execution rule, four labour constants and six ceiling periods.
const TABLES = {
  legal_holidays: 33,
  legal_fee_rates: 5,
  legal_aaut_tariff: 10,
  legal_interest_rates: 25,
  legal_infaz_rules: 1,
  legal_labor_constants: 10,
};

test('legal tables: every signed-in user reads them whole, the public key alone does not', async () => {
  const { c } = await signedInUser('tarife');
  const anonymous = client();
  assert.equal((await anonymous.auth.signInAnonymously()).error, null);
  for (const [table, count] of Object.entries(TABLES)) {
    for (const reader of [c, anonymous]) {
      const { data, error } = await reader.from(table).select('*');
      assert.equal(error, null, `${table}: ${error?.message}`);
      assert.equal(data.length, count, table);
    }
    const closed = await client().from(table).select('*').limit(1);
    assert.equal(closed.error?.code, '42501', table);
  }

  const steps = await c.from('legal_aaut_tariff').select('step_order, upper_limit, percentage').eq('year', 2026).order('step_order');
  assert.deepEqual(steps.data.slice(0, 2).map((s) => [s.step_order, Number(s.upper_limit), Number(s.percentage)]), [[1, 600000, 16], [2, 1200000, 15]]);
  assert.equal(steps.data.at(-1).upper_limit, null);

  const eve = await c.from('legal_holidays').select('name, half').eq('date', '2026-10-28').single();
  assert.deepEqual(eve.data, { name: 'Cumhuriyet Bayramı arefesi', half: true });

  // The unverified figures say so in their source and carry no verification date.
  const fee = await c.from('legal_fee_rates').select('value, source, verified_at').eq('year', 2026).eq('key', 'karar_orani').single();
  assert.equal(Number(fee.data.value), 0.06831);
  assert.match(fee.data.source, /tahmin/);
  assert.equal(fee.data.verified_at, null);

  const ceilings = await c.from('legal_labor_constants').select('value, valid_from').eq('key', 'kidem_tavani_30gun').order('valid_from');
  assert.deepEqual(ceilings.data.map((r) => [r.valid_from, Number(r.value)]).slice(-2), [['2026-01-01', 64948.77], ['2026-07-01', 73729.87]]);
});

test('legal tables: no client writes them', async () => {
  const { c } = await signedInUser('yazamaz');
  const writes = {
    legal_holidays: { date: '2026-06-01', name: 'Uydurma tatil', half: false, source: 'x' },
    legal_fee_rates: { year: 2026, key: 'yeni', value: 1, source: 'x' },
    legal_aaut_tariff: { year: 2026, step_order: 99, upper_limit: null, percentage: 50, source: 'x' },
    legal_interest_rates: { type: 'yasal', period_start: '2030-01-01', rate: 0.99, source: 'x' },
    legal_infaz_rules: { effective_year: 2030, category: 'x', kosullu_orani: 0.5, denetimli_kapi_ay: 1, legal_ref: 'x', source: 'x' },
    legal_labor_constants: { year: 2030, key: 'aylik_calisma_saati', value: 1, source: 'x' },
  };
  for (const [table, row] of Object.entries(writes)) {
    const inserted = await c.from(table).insert(row);
    assert.equal(inserted.error?.code, '42501', table);
  }
  const changed = await c.from('legal_fee_rates').update({ value: 1 }).eq('key', 'karar_orani').select();
  assert.deepEqual(changed.data ?? [], []);
  await c.from('legal_holidays').delete().eq('date', '2026-01-01');
  const after = await c.from('legal_fee_rates').select('value').eq('key', 'karar_orani').single();
  assert.equal(Number(after.data.value), 0.06831);
  assert.equal((await c.from('legal_holidays').select('date').eq('date', '2026-01-01')).data.length, 1);
});

test('reminders: the backend fills the defaults and only the owner sees or changes a row', async () => {
  const a = await signedInUser('sahip');
  const b = await signedInUser('baska');
  const id = randomUUID();
  const added = await a.c
    .from('reminders')
    .insert({ id, label: 'İstinaf', due_date: '2026-06-01', rule_id: 'hmk-istinaf', start_date: '2026-05-16', mode: 'takvim' })
    .select('id, user_id, kind, remind_days_before, source, due_time, done_at')
    .single();
  assert.equal(added.error, null, added.error?.message);
  assert.deepEqual(added.data, { id, user_id: a.user.id, kind: 'sure', remind_days_before: 3, source: 'app', due_time: null, done_at: null });

  assert.deepEqual((await b.c.from('reminders').select('id')).data, []);
  const taken = await b.c.from('reminders').update({ label: 'değişti' }).eq('id', id).select();
  assert.deepEqual(taken.data ?? [], []);
  await b.c.from('reminders').delete().eq('id', id);
  const planted = await b.c.from('reminders').insert({ user_id: a.user.id, label: 'sahte', due_date: '2026-06-01' });
  assert.equal(planted.error?.code, '42501');
  const handedOver = await a.c.from('reminders').update({ user_id: b.user.id }).eq('id', id);
  assert.ok(handedOver.error, 'the owner column cannot be changed');

  const mine = await a.c.from('reminders').select('label, due_date, rule_id').order('due_date');
  assert.deepEqual(mine.data, [{ label: 'İstinaf', due_date: '2026-06-01', rule_id: 'hmk-istinaf' }]);
  const done = await a.c.from('reminders').update({ done_at: new Date().toISOString() }).eq('id', id).select('id');
  assert.deepEqual(done.data, [{ id }]);
  await a.c.from('reminders').delete().eq('id', id);
  assert.deepEqual((await a.c.from('reminders').select('id')).data, []);
});
