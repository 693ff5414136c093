// Where the connector points: the service's MCP endpoint and the assistants' web applications.
import { ayarlar } from '../ayarlar';

const env = import.meta.env;
const metin = (v: unknown) => (typeof v === 'string' ? v.trim().replace(/\/+$/, '') : '');

export const baglayiciAyarlari = {
  mcpAdresi: metin(env.VITE_MIZANET_MCP_URL) || `${ayarlar.siteUrl.replace(/\/+$/, '')}/mcp`,
  claudeWeb: metin(env.VITE_MIZANET_CLAUDE_WEB) || 'https://claude.ai',
  chatgptWeb: metin(env.VITE_MIZANET_CHATGPT_WEB) || 'https://chatgpt.com',
};

export const anahtarliAdres = (mcpAdresi: string, anahtar: string) => `${mcpAdresi}?key=${anahtar}`;
