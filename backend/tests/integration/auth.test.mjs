import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ANON_KEY, URL, client, latestMail, signedInUser, uniqueEmail } from './helpers.mjs';

test('the public key is a 208-character signed token for the anon role', () => {
  assert.equal(ANON_KEY.length, 208);
  const claims = JSON.parse(Buffer.from(ANON_KEY.split('.')[1], 'base64url').toString());
  assert.equal(claims.role, 'anon');
});

test('sign-up mails a code; the code confirms and signs in', async () => {
  const c = client();
  const email = uniqueEmail();
  const { data, error } = await c.auth.signUp({
    email,
    password: 'Gizli-sifre-42',
    options: { data: { full_name: 'Ayşe Yılmaz', consent_version: '2026-09-23' } },
  });
  assert.equal(error, null);
  assert.equal(data.session, null, 'unconfirmed sign-up has no session');
  assert.equal(data.user.email, email);
  assert.equal(data.user.identities.length, 1);

  const refused = await c.auth.signInWithPassword({ email, password: 'Gizli-sifre-42' });
  assert.match(refused.error.message, /email not confirmed/i);

  const mail = latestMail(email);
  assert.match(mail.code, /^\d{6}$/);
  const wrong = await c.auth.verifyOtp({ email, token: mail.code === '000000' ? '111111' : '000000', type: 'signup' });
  assert.match(wrong.error.message, /expired or is invalid/);
  const { data: verified, error: verifyError } = await c.auth.verifyOtp({ email, token: mail.code, type: 'signup' });
  assert.equal(verifyError, null);
  assert.equal(verified.user.user_metadata.full_name, 'Ayşe Yılmaz');
  assert.ok(verified.user.email_confirmed_at);
  // The code works once.
  const again = await client().auth.verifyOtp({ email, token: mail.code, type: 'signup' });
  assert.ok(again.error);
});

test('password sign-in, wrong password, and sign-up of a taken address', async () => {
  const { email, password } = await signedInUser('giris');
  const c = client();
  const ok = await c.auth.signInWithPassword({ email, password });
  assert.equal(ok.error, null);
  assert.equal(ok.data.user.email, email);
  assert.equal(ok.data.session.token_type, 'bearer');

  const bad = await client().auth.signInWithPassword({ email, password: 'yanlis-sifre-1' });
  assert.match(bad.error.message, /invalid login credentials/i);
  assert.equal(bad.error.status, 400);
  const unknown = await client().auth.signInWithPassword({ email: uniqueEmail('yok'), password });
  assert.equal(unknown.error.message, bad.error.message, 'an unknown address reads the same');

  const taken = await client().auth.signUp({ email, password: 'Baska-sifre-9' });
  assert.equal(taken.error, null);
  assert.equal(taken.data.session, null);
  assert.deepEqual(taken.data.user.identities, []);
  assert.notEqual(taken.data.user.id, ok.data.user.id, 'the answer does not reveal the account');
});

test('anonymous sign-in gives an anonymous session', async () => {
  const c = client();
  const { data, error } = await c.auth.signInAnonymously();
  assert.equal(error, null);
  assert.equal(data.user.is_anonymous, true);
  const { data: me } = await c.auth.getUser();
  assert.equal(me.user.id, data.user.id);
});

test('refresh tokens rotate; a used one ends the session', async () => {
  const { c, session } = await signedInUser('yenile');
  const first = session.refresh_token;
  const { data, error } = await c.auth.refreshSession();
  assert.equal(error, null);
  assert.notEqual(data.session.refresh_token, first);
  assert.notEqual(data.session.access_token, session.access_token);

  const replay = await client().auth.refreshSession({ refresh_token: first });
  assert.match(replay.error.message, /already used/i);
  // The whole session is gone, so its current token no longer refreshes either.
  const after = await client().auth.refreshSession({ refresh_token: data.session.refresh_token });
  assert.ok(after.error);
});

test('user metadata updates and sign-out ends the session', async () => {
  const { c } = await signedInUser('meta');
  const { data, error } = await c.auth.updateUser({ data: { pii_mask: 'off', full_name: 'Av. Can' } });
  assert.equal(error, null);
  assert.equal(data.user.user_metadata.pii_mask, 'off');
  const { data: me } = await c.auth.getUser();
  assert.equal(me.user.user_metadata.full_name, 'Av. Can');

  const token = (await c.auth.getSession()).data.session.access_token;
  assert.equal((await c.auth.signOut()).error, null);
  const res = await fetch(`${URL}/auth/v1/user`, { headers: { apikey: ANON_KEY, Authorization: `Bearer ${token}` } });
  assert.equal(res.status, 403);
  assert.equal((await res.json()).code, 'session_not_found');
});

test('PKCE: the mailed link hands back a code that the same client exchanges', async () => {
  const c = client();
  const email = uniqueEmail('pkce');
  await c.auth.signUp({ email, password: 'Gizli-sifre-42', options: { emailRedirectTo: 'http://localhost:14199/' } });
  const { link } = latestMail(email);
  const res = await fetch(link, { redirect: 'manual' });
  assert.equal(res.status, 303);
  const location = new globalThis.URL(res.headers.get('location'));
  assert.equal(location.origin, 'http://localhost:14199');
  const code = location.searchParams.get('code');
  assert.ok(code);

  const stranger = await client().auth.exchangeCodeForSession(code);
  assert.ok(stranger.error, 'without the verifier the code is useless');
  const { data, error } = await c.auth.exchangeCodeForSession(code);
  assert.equal(error, null, error?.message);
  assert.equal(data.user.email, email);
});

test('a link never redirects to a foreign site', async () => {
  const c = client();
  const email = uniqueEmail('yonlendir');
  await c.auth.signUp({ email, password: 'Gizli-sifre-42', options: { emailRedirectTo: 'https://kotu.example/' } });
  const res = await fetch(latestMail(email).link, { redirect: 'manual' });
  assert.ok(res.headers.get('location').startsWith(URL));
});

test('password reset: a mailed code signs in, then the new password works', async () => {
  const { email } = await signedInUser('sifre');
  const c = client();
  assert.equal((await c.auth.resetPasswordForEmail(email)).error, null);
  assert.equal((await client().auth.resetPasswordForEmail(uniqueEmail('yok'))).error, null, 'unknown addresses answer the same');
  const { code } = latestMail(email);
  const { error } = await c.auth.verifyOtp({ email, token: code, type: 'recovery' });
  assert.equal(error, null);
  assert.equal((await c.auth.updateUser({ password: 'Yeni-sifre-77' })).error, null);
  assert.equal((await client().auth.signInWithPassword({ email, password: 'Yeni-sifre-77' })).error, null);
  assert.ok((await client().auth.signInWithPassword({ email, password: 'Gizli-sifre-42' })).error);
});

test('five wrong codes void the mailed code', async () => {
  const c = client();
  const email = uniqueEmail('tahmin');
  await c.auth.signUp({ email, password: 'Gizli-sifre-42' });
  const { code } = latestMail(email);
  const wrong = String((Number(code) + 1) % 1000000).padStart(6, '0');
  for (let i = 0; i < 5; i++) {
    assert.ok((await c.auth.verifyOtp({ email, token: wrong, type: 'signup' })).error);
  }
  assert.ok((await c.auth.verifyOtp({ email, token: code, type: 'signup' })).error, 'the right code no longer works');
  await c.auth.resend({ type: 'signup', email });
  const fresh = latestMail(email).code;
  assert.equal((await c.auth.verifyOtp({ email, token: fresh, type: 'signup' })).error, null);
});

test('ten wrong passwords in a row pause password sign-in', async () => {
  const { email, password } = await signedInUser('kaba');
  for (let i = 0; i < 10; i++) {
    const r = await client().auth.signInWithPassword({ email, password: `yanlis-${i}-sifre` });
    assert.match(r.error.message, /invalid login credentials/i);
  }
  const paused = await client().auth.signInWithPassword({ email, password });
  assert.equal(paused.error.status, 429);
  assert.match(paused.error.message, /security purposes/);
});
