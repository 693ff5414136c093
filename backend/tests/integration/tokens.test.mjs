import { test } from 'node:test';
import assert from 'node:assert/strict';
import { clientWithToken, serverSecret, signToken, signedInUser } from './helpers.mjs';

test('forged, expired, wrongly signed and foreign-role tokens are refused', async () => {
  const { user } = await signedInUser('jeton');
  const now = Math.floor(Date.now() / 1000);
  const claims = { sub: user.id, role: 'authenticated', aud: 'authenticated', iat: now, exp: now + 3600 };
  const secret = serverSecret();

  const good = await clientWithToken(signToken(claims, secret)).from('chats').select('id');
  assert.equal(good.error, null, 'a correctly signed token works');

  const cases = {
    'wrong secret': signToken(claims, 'baska-bir-gizli-anahtar-0123456789abcdef'),
    expired: signToken({ ...claims, iat: now - 7200, exp: now - 3600 }, secret),
    'unsigned (alg none)':
      Buffer.from('{"alg":"none","typ":"JWT"}').toString('base64url') + '.' + Buffer.from(JSON.stringify(claims)).toString('base64url') + '.',
    'role outside the three': signToken({ ...claims, role: 'postgres' }, secret),
    garbage: 'bu.bir.jeton-degil',
  };
  // Claims edited after signing: the role raised to the service role.
  const [h, , s] = signToken(claims, secret).split('.');
  cases['edited claims'] = `${h}.${Buffer.from(JSON.stringify({ ...claims, role: 'service_role' })).toString('base64url')}.${s}`;

  for (const [name, token] of Object.entries(cases)) {
    const res = await clientWithToken(token).from('chats').select('id');
    assert.equal(res.status, 401, name);
    assert.ok(res.error.code.startsWith('PGRST3'), `${name}: ${res.error.code}`);
  }
  const expired = await clientWithToken(cases.expired).from('chats').select('id');
  assert.equal(expired.error.code, 'PGRST303');
});
