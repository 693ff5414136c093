import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const yol = (ad: string): string => fileURLToPath(new URL(`./${ad}`, import.meta.url));

export const ornekMetin = (ad: string): string => readFileSync(yol(ad), 'utf8');
export const ornekBaytlar = (ad: string): Uint8Array => new Uint8Array(readFileSync(yol(ad)));
