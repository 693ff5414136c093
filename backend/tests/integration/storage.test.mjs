import { test } from 'node:test';
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { URL, client, signedInUser } from './helpers.mjs';

test('case-docs: upload, download, signed address, overwrite and remove, owner only', async () => {
  const a = await signedInUser('depo');
  const b = await signedInUser('depo2');
  const bucket = (c) => c.storage.from('case-docs');
  const path = `${a.user.id}/${randomUUID()}/Dilekçe_örneği.udf`;
  const bytes = new Uint8Array([0x50, 0x4b, 0x03, 0x04, 0xff, 0x00, 0x0d, 0x0a]);

  // A browser sends a Blob (multipart); the node client may send raw bytes. Both must work.
  const up = await bucket(a.c).upload(path, new Blob([bytes], { type: 'application/x-uyap-udf' }), {
    contentType: 'application/x-uyap-udf',
    upsert: true,
  });
  assert.equal(up.error, null, up.error?.message);
  assert.equal(up.data.fullPath, `case-docs/${path}`);

  const down = await bucket(a.c).download(path);
  assert.equal(down.error, null);
  assert.deepEqual(new Uint8Array(await down.data.arrayBuffer()), bytes);
  assert.equal(down.data.type, 'application/x-uyap-udf');

  const raw = await bucket(a.c).upload(path, Buffer.from('ikinci sürüm'), { contentType: 'text/plain', upsert: true });
  assert.equal(raw.error, null);
  assert.equal(await (await bucket(a.c).download(path)).data.text(), 'ikinci sürüm');
  const noOverwrite = await bucket(a.c).upload(path, Buffer.from('x'), { contentType: 'text/plain' });
  assert.equal(noOverwrite.error.statusCode, '409');

  const signed = await bucket(a.c).createSignedUrl(path, 600);
  assert.equal(signed.error, null);
  const fetched = await fetch(signed.data.signedUrl);
  assert.equal(fetched.status, 200);
  assert.equal(await fetched.text(), 'ikinci sürüm');
  const tampered = signed.data.signedUrl.replace(encodeURI(path), encodeURI(`${a.user.id}/baska.pdf`));
  assert.equal((await fetch(tampered)).status, 400);

  // The second user: no read, no signing, no overwrite, no removal, no writing under another id.
  assert.ok((await bucket(b.c).download(path)).error);
  assert.ok((await bucket(b.c).createSignedUrl(path, 600)).error);
  const overwrite = await bucket(b.c).upload(path, Buffer.from('ele geçirildi'), { contentType: 'text/plain', upsert: true });
  assert.equal(overwrite.error.statusCode, '403');
  assert.deepEqual((await bucket(b.c).remove([path])).data, []);
  const foreign = await bucket(b.c).upload(`${a.user.id}/x/y.txt`, Buffer.from('x'), { contentType: 'text/plain' });
  assert.equal(foreign.error.statusCode, '403');
  assert.ok((await bucket(client()).download(path)).error, 'the public key reads nothing');
  assert.equal(await (await bucket(a.c).download(path)).data.text(), 'ikinci sürüm');

  const traversal = await fetch(`${URL}/storage/v1/object/case-docs/${a.user.id}/..%2F..%2Fanahtarlar.json`, {
    headers: { Authorization: `Bearer ${a.session.access_token}` },
  });
  assert.equal(traversal.status, 400);

  const removed = await bucket(a.c).remove([path]);
  assert.deepEqual(removed.data.map((o) => o.name), [path]);
  assert.ok((await bucket(a.c).download(path)).error);
  assert.equal((await fetch(signed.data.signedUrl)).status, 404, 'a signed address dies with its object');
});
