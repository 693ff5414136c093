// Embeds through a join table, on a backend of its own loaded with a small fixture.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createClient } from '@supabase/supabase-js';
import ws from 'ws';
import { startBackend, stopBackend } from './helpers.mjs';

// File 1 holds chats 1 and 2, and chat 3 through a link the row policy hides; file 2 has none.
const FIXTURE = `
CREATE TABLE public.ornek_dosya (id int PRIMARY KEY, ad text NOT NULL);
CREATE TABLE public.ornek_sohbet (id int PRIMARY KEY, baslik text NOT NULL);
CREATE TABLE public.ornek_bag (
  sohbet_id int NOT NULL REFERENCES public.ornek_sohbet,
  dosya_id int NOT NULL REFERENCES public.ornek_dosya,
  gizli boolean NOT NULL DEFAULT false,
  UNIQUE (sohbet_id, dosya_id));
ALTER TABLE public.ornek_bag ENABLE ROW LEVEL SECURITY;
CREATE POLICY ornek_bag_acik ON public.ornek_bag FOR SELECT TO anon USING (NOT gizli);
GRANT SELECT ON public.ornek_dosya, public.ornek_sohbet, public.ornek_bag TO anon;
INSERT INTO public.ornek_dosya VALUES (1, 'Kira davası'), (2, 'Boş dosya');
INSERT INTO public.ornek_sohbet VALUES (1, 'Tahliye'), (2, 'Kira artışı'), (3, 'Gizli');
INSERT INTO public.ornek_bag VALUES (1, 1, false), (2, 1, false), (3, 1, true);
`;

let data;
let seed;
let up;
let c;
before(async () => {
  data = mkdtempSync(join(tmpdir(), 'mizanet-bag-'));
  seed = mkdtempSync(join(tmpdir(), 'mizanet-bag-sql-'));
  writeFileSync(join(seed, '0001_bag.sql'), FIXTURE);
  up = await startBackend(data, { MIZANET_SEED: seed });
  assert.ok(up.child, up.err);
  c = createClient(up.url, up.key, { auth: { persistSession: false }, realtime: { transport: ws } });
});
after(async () => {
  if (up?.child) await stopBackend(up.child);
  rmSync(data, { recursive: true, force: true });
  rmSync(seed, { recursive: true, force: true });
});

test('many-to-many both ways, ordered inside, hidden links left out', async () => {
  const files = await c.from('ornek_dosya').select('ad, ornek_sohbet(baslik)').order('id').order('baslik', { referencedTable: 'ornek_sohbet' });
  assert.equal(files.error, null, files.error?.message);
  assert.deepEqual(files.data, [
    { ad: 'Kira davası', ornek_sohbet: [{ baslik: 'Kira artışı' }, { baslik: 'Tahliye' }] },
    { ad: 'Boş dosya', ornek_sohbet: [] },
  ]);
  const chats = await c.from('ornek_sohbet').select('baslik, dosyalar:ornek_dosya!ornek_bag(ad)').order('id');
  assert.equal(chats.error, null, chats.error?.message);
  assert.deepEqual(chats.data.map((r) => r.dosyalar.length), [1, 1, 0]);
});

test('an inner many-to-many embed with a filter keeps only the linked parents', async () => {
  const { data: rows, error } = await c.from('ornek_dosya').select('ad, ornek_sohbet!inner(id)').eq('ornek_sohbet.baslik', 'Tahliye');
  assert.equal(error, null, error?.message);
  assert.deepEqual(rows, [{ ad: 'Kira davası', ornek_sohbet: [{ id: 1 }] }]);
  const none = await c.from('ornek_dosya').select('ad, ornek_sohbet!inner(id)').eq('ornek_sohbet.baslik', 'Gizli');
  assert.deepEqual(none.data, [], 'a link the caller may not read links nothing');
});
