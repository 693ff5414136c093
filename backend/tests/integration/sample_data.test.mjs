// The sample data loaded on start: the demo account and the public legal tables.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { client } from './helpers.mjs';

test('the demo account signs in with the documented password', async () => {
  const c = client();
  const { data, error } = await c.auth.signInWithPassword({ email: 'demo@mizanet.local', password: 'Ornek-Demo-2026' });
  assert.equal(error, null, error?.message);
  assert.equal(data.user.user_metadata.ornek_veri, true);
  const wrong = await client().auth.signInWithPassword({ email: 'demo@mizanet.local', password: 'ornek-demo-2026' });
  assert.equal(wrong.error?.status, 400);
});
