// The backend half of the personal-data package: every row the user owns in each package
// table, found from the schema, and their stored files with working download links.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { client, signedInUser } from './helpers.mjs';
import { EXPORTED, NOT_EXPORTED, fillPackageTables, keyOf, ownedKeys, userTables } from './kullanici_verisi.mjs';

test('every table with user data is in the package or left out for a stated reason', () => {
  const tables = userTables().map((t) => t.table);
  assert.ok(tables.includes('chats') && tables.includes('chat_messages'), 'the catalog reading finds owned and child tables');
  const unaccounted = tables.filter((t) => !EXPORTED.includes(t) && !(t in NOT_EXPORTED));
  assert.deepEqual(unaccounted, [], 'add these to the package (kvkk_disa_aktar and the front end) or to NOT_EXPORTED with a reason');
});

test('the export answers exactly the rows the caller owns in each package table', async () => {
  const a = await signedInUser('paket');
  const b = await signedInUser('paket2');
  const tables = userTables();
  fillPackageTables(tables, a.user.id);
  fillPackageTables(tables, b.user.id);
  const mine = ownedKeys(tables, a.user.id);
  const theirs = ownedKeys(tables, b.user.id);
  const packaged = tables.filter((t) => EXPORTED.includes(t.table));
  assert.ok(packaged.length >= 3);
  for (const t of packaged) {
    assert.ok(mine[t.table].length > 0 && theirs[t.table].length > 0, `${t.table}: both users have rows`);
    const { data, error } = await a.c.rpc('kvkk_disa_aktar', { p_tablo: t.table });
    assert.equal(error, null, `${t.table}: ${error?.message}`);
    assert.deepEqual(data.map((row) => keyOf(t, row)).sort(), mine[t.table], `${t.table}: the caller's rows, all and only`);
  }
});

test('adlix-veri-paketi lists the caller\'s stored files with links that download them, and nobody else\'s', async () => {
  const a = await signedInUser('belge');
  const b = await signedInUser('belge2');
  const files = [
    [`${a.user.id}/d1/Dava dilekçesi ışık.pdf`, '%PDF-1.4 dava'],
    [`${a.user.id}/d2/ek.txt`, 'ek metin'],
  ];
  for (const [path, text] of files) {
    const up = await a.c.storage.from('case-docs').upload(path, new Blob([text]), { contentType: 'text/plain' });
    assert.equal(up.error, null, up.error?.message);
  }
  await b.c.storage.from('case-docs').upload(`${b.user.id}/d3/baskasi.pdf`, new Blob(['başkası']));

  const { data, error } = await a.c.functions.invoke('adlix-veri-paketi', { body: {} });
  assert.equal(error, null);
  const listed = data.belgeler.map(({ dosya, ad }) => `${dosya}|${ad}`).sort();
  assert.deepEqual(listed, ['|Dava dilekçesi ışık.pdf', '|ek.txt']);
  for (const belge of data.belgeler) {
    const expected = files.find(([path]) => path.endsWith(`/${belge.ad}`))[1];
    const res = await fetch(belge.url);
    assert.equal(res.status, 200, belge.url);
    assert.equal(await res.text(), expected);
  }
  // A link is good for its own file only.
  const other = data.belgeler[0].url.replace(/\/[^/]+\/[^/]+\/[^/?]+\?/, `/${b.user.id}/d3/baskasi.pdf?`);
  assert.equal((await fetch(other)).status, 400);

  const anon = await client().functions.invoke('adlix-veri-paketi', { body: {} });
  assert.equal(anon.error.context.status, 401);
});
