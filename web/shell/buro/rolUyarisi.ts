// The office-role notice: any backend answer with the code `role` raises it once.
import { rolUyarisi, type RolUyarisi } from './metinler';

let goster: ((u: RolUyarisi) => void) | null = null;

export function rolUyarisiSahnesi(fn: ((u: RolUyarisi) => void) | null): void {
  goster = fn;
}

// The answer body decides the kind: {error, code: "role", kind}.
export function rolCevabi(govde: string): void {
  let tur: string | null = null;
  try {
    const o = JSON.parse(govde) as { code?: unknown; kind?: unknown };
    if (o.code !== 'role') return;
    tur = typeof o.kind === 'string' ? o.kind : null;
  } catch {
    return;
  }
  goster?.(rolUyarisi(tur));
}
