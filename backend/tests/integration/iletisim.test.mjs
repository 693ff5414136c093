// The contact form's checks on the server match the form's, counted in characters.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { client, latestMail } from './helpers.mjs';

const valid = { name: 'Ayşe Yılmaz', email: 'ayse@ornek.com.tr', subject: 'Geri bildirim', message: 'Takvim çok işime yarıyor.', website: '' };

test('a message is refused exactly where the form refuses it', async () => {
  const cases = [
    [{ name: 'A' }, 400, 'Lütfen adınızı girin.'],
    [{ name: '  Ş  ' }, 400, 'Lütfen adınızı girin.'],
    [{ email: 'ayse@ornek' }, 400, 'Geçerli bir e-posta adresi girin.'],
    [{ email: 'ayse yilmaz@ornek.com' }, 400, 'Geçerli bir e-posta adresi girin.'],
    [{ email: 'ayse@ornek.c' }, 400, 'Geçerli bir e-posta adresi girin.'],
    [{ message: 'Kısa mesaj' }, 200, null],
    [{ message: '  dokuz şşş  ' }, 400, 'Mesajınız en az 10 karakter olmalı.'],
    // Two bytes a character: counted as bytes this would be refused.
    [{ message: 'ş'.repeat(5000) }, 200, null],
    [{ message: 'ş'.repeat(5001) }, 400, 'Mesajınız en çok 5000 karakter olabilir.'],
  ];
  for (const [change, status, error] of cases) {
    const res = await client().functions.invoke('adlix-iletisim', { body: { ...valid, ...change } });
    const got = res.error ? [res.error.context.status, (await res.error.context.json()).error] : [200, null];
    assert.deepEqual(got, [status, error], JSON.stringify(change).slice(0, 60));
  }
});

test('a filled hidden field is answered as sent and goes nowhere', async () => {
  const res = await client().functions.invoke('adlix-iletisim', {
    body: { ...valid, subject: 'Tuzak', message: 'Bu bir otomatik gönderim.', website: 'http://spam.example' },
  });
  assert.deepEqual(res.data, { ok: true });
  assert.doesNotMatch(latestMail('destek@mizanet.local')?.text ?? '', /Bu bir otomatik gönderim/);
});
