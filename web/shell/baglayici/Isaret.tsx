// A small mark per assistant: its initial on its colour; the robot for the rest.
import { Robot } from '@phosphor-icons/react';

const RENK: Record<string, [string, string]> = {
  claude: ['#d97757', 'C'],
  chatgpt: ['#10a37f', 'G'],
  cursor: ['#1b1b1f', 'Cu'],
  vscode: ['#0f6fc6', 'VS'],
  copilot: ['#0f6fc6', 'Co'],
  lmstudio: ['#4b3fd6', 'LM'],
  'claude-code': ['#d97757', 'CC'],
  'gemini-cli': ['#3f7be0', 'G'],
  gemini: ['#3f7be0', 'G'],
  codex: ['#1b1b1f', 'Cx'],
};

export function Isaret({ id, boyut = 28 }: { id: string; boyut?: number }) {
  const r = RENK[id];
  if (!r) {
    return (
      <span className="isaret genel" style={{ width: boyut, height: boyut }} aria-hidden="true">
        <Robot size={boyut * 0.6} />
      </span>
    );
  }
  return (
    <span className="isaret" style={{ width: boyut, height: boyut, background: r[0], fontSize: boyut * 0.4 }} aria-hidden="true">
      {r[1]}
    </span>
  );
}
