// Connected assistants: a readable label per client name and one chip per assistant.

export type Marka = 'claude' | 'chatgpt' | 'cursor' | 'gemini' | 'copilot' | 'genel';

const KURALLAR: [string[], string, Marka][] = [
  [['claude-code', 'claude code'], 'Claude Code', 'claude'],
  [['claude'], 'Claude', 'claude'],
  [['openai', 'chatgpt', 'gpt'], 'ChatGPT', 'chatgpt'],
  [['cursor'], 'Cursor', 'cursor'],
  [['gemini'], 'Gemini', 'gemini'],
  [['copilot', 'visual studio', 'vscode'], 'GitHub Copilot', 'copilot'],
  [['codex'], 'Codex', 'genel'],
];

export function asistanEtiketi(ad: string | null | undefined): { etiket: string; marka: Marka } {
  const kucuk = (ad ?? '').toLocaleLowerCase('en-US');
  for (const [parcalar, etiket, marka] of KURALLAR) if (parcalar.some((p) => kucuk.includes(p))) return { etiket, marka };
  const ham = (ad ?? '').trim();
  return { etiket: ham ? ham.slice(0, 24) : 'Asistan', marka: 'genel' };
}

export interface BagliIstemci {
  key_id: string;
  client_name: string;
  client_version: string | null;
  first_seen_at: string;
  last_seen_at: string;
}

export interface Cip {
  etiket: string;
  marka: Marka;
  son: string;
  adlar: string[];
  bagli: boolean;
}

const GUN_MS = 24 * 60 * 60 * 1000;

export function ciplar(istemciler: BagliIstemci[], anahtarId: string, simdi: number): Cip[] {
  const gruplar = new Map<string, Cip>();
  for (const i of istemciler) {
    if (i.key_id !== anahtarId) continue;
    const { etiket, marka } = asistanEtiketi(i.client_name);
    const g = gruplar.get(etiket);
    if (!g) gruplar.set(etiket, { etiket, marka, son: i.last_seen_at, adlar: [i.client_name], bagli: false });
    else {
      g.adlar.push(i.client_name);
      if (Date.parse(i.last_seen_at) > Date.parse(g.son)) g.son = i.last_seen_at;
    }
  }
  return [...gruplar.values()]
    .map((g) => ({ ...g, bagli: simdi - Date.parse(g.son) <= 14 * GUN_MS }))
    .sort((a, b) => Date.parse(b.son) - Date.parse(a.son));
}

const iki = (n: number) => String(n).padStart(2, '0');

// Local calendar date, written 14.12.2026; with the time 14.12.2026 08:30:00.
export function tarih(iso: string | number | Date): string {
  const d = new Date(iso);
  return `${iki(d.getDate())}.${iki(d.getMonth() + 1)}.${d.getFullYear()}`;
}

export function tarihSaat(iso: string | number | Date): string {
  const d = new Date(iso);
  return `${tarih(d)} ${iki(d.getHours())}:${iki(d.getMinutes())}:${iki(d.getSeconds())}`;
}
