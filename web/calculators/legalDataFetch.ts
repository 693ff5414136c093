// Reads one legal_* table whole through the backend client (the loader's fetch function).
import { arkaUc } from '../shell/arkauc';
import type { FetchTable } from './legalData';

export const tabloOku: FetchTable = async (table) => {
  const { data, error } = await arkaUc().from(table).select('*');
  if (error) throw new Error(error.message);
  return (data ?? []) as Record<string, unknown>[];
};
