import { test } from 'node:test';
import assert from 'node:assert/strict';
import { client, signedInUser } from './helpers.mjs';

// A claim petition that lacks its evidence and cites one sample decision rightly, one with the
// wrong decision number and one that is not in the archive.
const dilekce = `İSTANBUL ANADOLU NÖBETÇİ ASLİYE HUKUK MAHKEMESİ'NE

DAVACI          : Çağlar ÖZTÜRK (T.C. Kimlik No: 10000000146)
                  Bağdat Cad. No:12 Kadıköy/İSTANBUL
DAVALI          : Gökçe YILMAZ
                  Moda Mah. Şair Nefi Sok. No:3 Kadıköy/İSTANBUL
KONU            : Kira bedelinin uyarlanması talebidir.
DAVA DEĞERİ     : 60.000,00 TL

AÇIKLAMALAR     :
1. Taraflar arasındaki kira ilişkisi 2019 yılından beri sürmektedir.
2. Yargıtay 3. HD 2023/1041 E., 2023/2277 K. sayılı kararında da belirtildiği üzere artış sınırlıdır;
aynı yönde 2023/1041 E., 2023/9999 K. ve 2019/77 E., 2019/88 K. sayılı kararlar.

HUKUKİ SEBEPLER : TBK m.344, BK m.13.

SONUÇ VE İSTEM  : Kira bedelinin uyarlanmasına karar verilmesini arz ve talep ederim.

                                        12.03.2026
                                        Çağlar ÖZTÜRK
`;

test('the petition audit answers findings checked against the legal sources', async () => {
  const { c } = await signedInUser('denetim');
  const { data, error } = await c.functions.invoke('adlix-dilekce-denetim', { body: { metin: dilekce, profile: { rol: 'avukat' } } });
  assert.equal(error, null);
  assert.equal(data.turAdi, 'Dava dilekçesi');
  assert.equal(data.durum, 'eksik');
  const ozet = data.bulgular.map((b) => `${b.kod} ${b.onem} ${b.alinti ?? ''}`.trim());
  assert.deepEqual(ozet, [
    'U09 ENGEL',
    'V06 UYARI BK m.13',
    'V07 UYARI 2023/1041 E., 2023/9999 K.',
    'V07 BILGI 2019/77 E., 2019/88 K.',
  ]);
  const wrongNumber = data.bulgular[2];
  assert.match(wrongNumber.mesaj, /2023\/2277 K\./);
  for (const b of data.bulgular) {
    assert.equal(typeof b.mesaj, 'string');
    assert.equal(typeof b.dayanak, 'string');
    if (b.alinti !== null) assert.ok(dilekce.includes(b.alinti), b.alinti);
  }
});

test('the audit needs a signed-in user and a petition text', async () => {
  const anon = client();
  const noUser = await anon.functions.invoke('adlix-dilekce-denetim', { body: { metin: dilekce } });
  assert.equal(noUser.error.context.status, 401);
  assert.equal((await noUser.error.context.json()).code, 'login_required');

  const { c } = await signedInUser('denetim2');
  for (const body of [{}, { metin: '   \n' }, { metin: ['dizi'] }]) {
    const bad = await c.functions.invoke('adlix-dilekce-denetim', { body });
    assert.equal(bad.error.context.status, 400);
    assert.deepEqual(await bad.error.context.json(), { error: 'Denetlenecek dilekçe metni boş.', code: 'invalid' });
  }
});
