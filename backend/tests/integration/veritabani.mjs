// Straight to the test backend's database as its owner, past every row policy: to read the
// catalog, to count what is really stored, and to put fixtures back between cases.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { DATA } from './helpers.mjs';

// Runs the statements and answers the first column of the last row, parsed as JSON (null when
// there is none). A failing statement throws with the database's message.
export function sql(text) {
  const out = execFileSync(
    'psql',
    ['-h', join(DATA, 'pg', 'run'), '-U', 'mizanet', '-d', 'postgres', '-X', '-q', '-A', '-t', '-v', 'ON_ERROR_STOP=1'],
    { input: text, encoding: 'utf8', stdio: ['pipe', 'pipe', 'pipe'] },
  ).trim();
  const last = out.split('\n').at(-1);
  return last ? JSON.parse(last) : null;
}

// A value quoted as an SQL literal (dollar quotes, which JSON and Turkish text cannot close).
export function literal(value) {
  const text = typeof value === 'string' ? value : JSON.stringify(value);
  if (text.includes('$q$')) throw new Error('literal cannot hold $q$');
  return `$q$${text}$q$`;
}
