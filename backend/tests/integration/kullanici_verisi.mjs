// Which tables hold a user's rows, read from the catalog rather than listed by hand, so a new
// table is covered (or flagged) by the personal-data and deletion tests the day it lands.
import { literal, sql } from './veritabani.mjs';

// Tables the data package exports, in the package's order (each read with kvkk_disa_aktar).
export const EXPORTED = [
  'case_files', 'case_documents', 'case_ai_log', 'chats', 'chat_messages', 'saved_decisions',
  'saved_statutes', 'saved_searches', 'saved_analyses', 'saved_site_reports', 'sohbet_ekleri',
  'reminders', 'playbooks', 'user_consents', 'pii_map', 'uyap_kayitlari', 'dilekce_stilleri',
];

// Tables with a user's rows that the package leaves out on purpose, and why.
export const NOT_EXPORTED = {
  orgs: 'the office belongs to all its members; the office section shows it',
  org_members: 'office membership; the office section shows it',
  org_join_requests: 'a pending join request; the office section shows it',
  mcp_keys: 'connector keys: only a hash and use counters, shown on the connector screen',
  mcp_clients: 'assistants seen on a connector key, shown on the connector screen',
  client_events: 'usage events, written by the page and never read back',
  user_devices: 'device ids kept for sign-in bookkeeping',
  hesap_durumlari: 'the operators\' standing record, shown in the standing dialog',
  reklam_gelisleri: 'visit attribution (source, medium, campaign)',
  reklam_baglantilari: 'sign-up attribution (source, medium, campaign)',
  iletisim_mesajlari: 'contact messages, already mailed to support',
  sohbet_kurtarma: 'short-lived copies of answers that also sit in chat_messages',
  rg_alert_dismissals: 'which gazette alerts were closed',
};

const OWNER_COLUMNS = ['user_id', 'owner', 'owner_id'];

// [{table, owner: column} | {table, parent, columns, parentColumns}, primaryKey]: a table is a
// user's directly (a column that refers to auth.users, or an owner-named uuid column) or
// through a required reference to such a table (a chat's messages are its user's).
export function userTables() {
  const catalog = sql(`
    SELECT json_build_object(
      'tables', (SELECT json_agg(json_build_object(
                   'table', c.relname,
                   'key', (SELECT json_agg(a.attname ORDER BY k.n)
                           FROM pg_index i JOIN LATERAL unnest(i.indkey::int2[]) WITH ORDINALITY k(attnum, n) ON true
                           JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum
                           WHERE i.indrelid = c.oid AND i.indisprimary),
                   'ownerColumns', (SELECT json_agg(a.attname) FROM pg_attribute a
                                    WHERE a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
                                      AND a.atttypid = 'uuid'::regtype
                                      AND a.attname = ANY (${literal(`{${OWNER_COLUMNS.join(',')}}`)}::text[]))))
                 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
                 WHERE n.nspname = 'public' AND c.relkind IN ('r', 'p')),
      'references', (SELECT json_agg(json_build_object(
                   'table', r.conrelid::regclass::text,
                   'target', r.confrelid::regclass::text,
                   'columns', (SELECT json_agg(a.attname ORDER BY k.n) FROM unnest(r.conkey) WITH ORDINALITY k(attnum, n)
                               JOIN pg_attribute a ON a.attrelid = r.conrelid AND a.attnum = k.attnum),
                   'targetColumns', (SELECT json_agg(a.attname ORDER BY k.n) FROM unnest(r.confkey) WITH ORDINALITY k(attnum, n)
                                     JOIN pg_attribute a ON a.attrelid = r.confrelid AND a.attnum = k.attnum),
                   'required', (SELECT bool_and(a.attnotnull) FROM unnest(r.conkey) k(attnum)
                                JOIN pg_attribute a ON a.attrelid = r.conrelid AND a.attnum = k.attnum)))
                 FROM pg_constraint r JOIN pg_class c ON c.oid = r.conrelid JOIN pg_namespace n ON n.oid = c.relnamespace
                 WHERE r.contype = 'f' AND n.nspname = 'public'))`);
  const refs = catalog.references ?? [];
  const found = new Map();
  for (const t of catalog.tables) {
    const toUsers = refs.find((r) => r.table === t.table && r.target === 'auth.users' && r.columns.length === 1);
    const owner = toUsers?.columns[0] ?? t.ownerColumns?.[0];
    if (owner) found.set(t.table, { table: t.table, owner, key: t.key });
  }
  // Children of user tables, as long as new ones turn up.
  for (let grew = true; grew; ) {
    grew = false;
    for (const t of catalog.tables) {
      if (found.has(t.table)) continue;
      const up = refs.find((r) => r.table === t.table && r.required && found.has(r.target) && r.target !== t.table);
      if (up) {
        found.set(t.table, { table: t.table, parent: up.target, columns: up.columns, parentColumns: up.targetColumns, key: t.key });
        grew = true;
      }
    }
  }
  const keyless = [...found.values()].filter((t) => !t.key);
  if (keyless.length) throw new Error(`user tables without a primary key: ${keyless.map((t) => t.table).join(', ')}`);
  return [...found.values()].sort((a, b) => a.table.localeCompare(b.table));
}

// The condition that picks a user's rows of the table, for a query over `public.<table> t0`.
function ownedBy(tables, entry, userId, depth = 0) {
  const alias = `t${depth}`;
  if (entry.owner) return `${alias}.${quote(entry.owner)} = ${literal(userId)}::uuid`;
  const parent = tables.find((t) => t.table === entry.parent);
  const next = `t${depth + 1}`;
  const cols = (names, a) => `(${names.map((c) => `${a}.${quote(c)}`).join(', ')})`;
  return `${cols(entry.columns, alias)} IN (SELECT ${cols(entry.parentColumns, next)} FROM public.${quote(parent.table)} ${next}
          WHERE ${ownedBy(tables, parent, userId, depth + 1)})`;
}

function quote(name) {
  return `"${name.replaceAll('"', '""')}"`;
}

// The primary keys (as JSON text) of the user's rows in every user table: {table: [key, ...]}.
export function ownedKeys(tables, userId) {
  const parts = tables.map((t) => {
    const key = `json_build_array(${t.key.map((c) => `t0.${quote(c)}`).join(', ')})::text`;
    return `${literal(t.table)}, (SELECT coalesce(json_agg(${key} ORDER BY ${key}), '[]') FROM public.${quote(t.table)} t0
            WHERE ${ownedBy(tables, t, userId)})`;
  });
  const owned = sql(`SELECT json_build_object(${parts.join(',\n')})`);
  // The database spaces its JSON differently; keys are compared as the client would write them.
  for (const t of Object.keys(owned)) owned[t] = owned[t].map((k) => JSON.stringify(JSON.parse(k))).sort();
  return owned;
}

// The same key text for a row as exported (a JSON object).
export function keyOf(entry, row) {
  return JSON.stringify(entry.key.map((c) => row[c]));
}

// Rows that the front end or the backend would write for a user, for the tables of the data
// package that exist; a package table without one here fails the tests that use it.
const FIXTURES = {
  chats: (u, n) => `INSERT INTO public.chats (user_id, mode, title) VALUES (${literal(u)}, 'sohbet', ${literal(`Kira tespiti ${n}`)})`,
  chat_messages: (u, n) => `INSERT INTO public.chat_messages (chat_id, idx, kind, text)
    SELECT id, ${n}, 'user', 'Kira artışı ne kadar olabilir?' FROM public.chats WHERE user_id = ${literal(u)} ORDER BY created_at LIMIT 1`,
  reminders: (u, n) => `INSERT INTO public.reminders (user_id, label, due_date)
    VALUES (${literal(u)}, ${literal(`Cevap dilekçesi süresi ${n}`)}, current_date + ${n})`,
  user_consents: (u) => `INSERT INTO public.user_consents (user_id, kind, version, granted, granted_at)
    VALUES (${literal(u)}, 'terms', '2026-09-23', true, now())`,
};

// Two rows for the user in every exported table that exists (one for single-row tables).
export function fillPackageTables(tables, userId) {
  const present = new Set(tables.map((t) => t.table));
  const missing = EXPORTED.filter((t) => present.has(t) && !FIXTURES[t]);
  if (missing.length) throw new Error(`no fixture for the package tables ${missing.join(', ')}: add one to kullanici_verisi.mjs`);
  const statements = [];
  for (const n of [1, 2]) {
    for (const t of EXPORTED.filter((x) => present.has(x))) {
      if (t === 'user_consents' && n === 2) continue;
      statements.push(FIXTURES[t](userId, n));
    }
  }
  sql(`BEGIN;\n${statements.join(';\n')};\nCOMMIT;`);
}
