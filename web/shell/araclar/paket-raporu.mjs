#!/usr/bin/env node
// Lists the sizes of the built bundles (web/dist/assets, or the folder given), raw and gzipped,
// and names the entry script: what a page loads before any feature view.
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

const dist = resolve(process.argv[2] ?? new URL('../../dist', import.meta.url).pathname);
const html = readFileSync(join(dist, 'index.html'), 'utf8');
const entry = /<script type="module"[^>]*src="\/assets\/([^"]+)"/.exec(html)?.[1];
const preloaded = new Set([...html.matchAll(/<link rel="modulepreload"[^>]*href="\/assets\/([^"]+)"/g)].map((m) => m[1]));
const kb = (n) => (n / 1024).toFixed(1).padStart(8);

const rows = readdirSync(join(dist, 'assets'))
  .filter((f) => /\.(js|css)$/.test(f))
  .map((f) => {
    const data = readFileSync(join(dist, 'assets', f));
    return { f, raw: statSync(join(dist, 'assets', f)).size, gz: gzipSync(data, { level: 9 }).length };
  })
  .sort((a, b) => b.raw - a.raw);

console.log(`${'dosya'.padEnd(48)}${'ham kB'.padStart(8)}${'gzip kB'.padStart(9)}`);
for (const r of rows) {
  const tag = r.f === entry ? '  ← giriş' : preloaded.has(r.f) ? '  ← önden yüklenir' : '';
  console.log(`${r.f.padEnd(48)}${kb(r.raw)}${kb(r.gz)} ${tag}`);
}
const first = rows.filter((r) => r.f === entry || preloaded.has(r.f) || (r.f.endsWith('.css') && html.includes(r.f)));
const sum = (k) => first.reduce((n, r) => n + r[k], 0);
console.log(`\nAçılışta yüklenen betik ve stil: ${kb(sum('raw')).trim()} kB ham, ${kb(sum('gz')).trim()} kB gzip`);
