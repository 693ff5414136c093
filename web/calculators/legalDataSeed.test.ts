import { describe, expect, it } from 'vitest';
import { builtinLegalData } from './builtinLegalData';
import { createLegalDataStore } from './legalData';
import { figuresOf, legalDataSeedRows, legalDataSeedSql } from './legalDataSeed';

describe('the backend seed of the legal-data set', () => {
  it('reads back through the loader as the built-in figures, still unverified', async () => {
    const rows = legalDataSeedRows();
    const store = createLegalDataStore({ now: () => new Date('2026-03-01T09:00:00Z') });
    const set = await store.refresh(async (table) => rows[table]);
    expect(set.source).toBe('server');
    expect(set.unverified).toEqual({ fees: true, aaut: true, labor: true });
    expect(figuresOf(set)).toEqual(figuresOf(builtinLegalData()));
  });

  it('is the file the backend loads (rewrite with -u after changing the built-in set)', async () => {
    await expect(legalDataSeedSql()).toMatchFileSnapshot('../../backend/seed/0001_legal_data.sql');
  });
});
