// The one-click catalogue: how each assistant is given the connector address.
import { baglayiciAyarlari } from './adresler';

export const BAGLAYICI_ADI = 'mizanet';

export type YolTuru = 'baglayici' | 'deeplink' | 'komut';

export interface KatalogSatiri {
  id: string;
  ad: string;
  masaustuDosyasiVar: boolean;
  tur: YolTuru;
  hedef: (adres: string) => string;
}

const base64Utf8 = (s: string) => {
  const bytes = new TextEncoder().encode(s);
  let ikili = '';
  for (const b of bytes) ikili += String.fromCharCode(b);
  return btoa(ikili);
};
const urlJson = (adres: string) => encodeURIComponent(base64Utf8(JSON.stringify({ url: adres })));

export const KATALOG: KatalogSatiri[] = [
  { id: 'claude', ad: 'Claude', masaustuDosyasiVar: false, tur: 'baglayici', hedef: () => `${baglayiciAyarlari.claudeWeb}/settings/connectors` },
  { id: 'chatgpt', ad: 'ChatGPT', masaustuDosyasiVar: false, tur: 'baglayici', hedef: () => `${baglayiciAyarlari.chatgptWeb}/#settings/Connectors` },
  {
    id: 'cursor',
    ad: 'Cursor',
    masaustuDosyasiVar: true,
    tur: 'deeplink',
    hedef: (a) => `cursor://anysphere.cursor-deeplink/mcp/install?name=${BAGLAYICI_ADI}&config=${urlJson(a)}`,
  },
  {
    id: 'vscode',
    ad: 'VS Code',
    masaustuDosyasiVar: true,
    tur: 'deeplink',
    hedef: (a) => `vscode:mcp/install?${encodeURIComponent(JSON.stringify({ name: BAGLAYICI_ADI, type: 'http', url: a }))}`,
  },
  { id: 'lmstudio', ad: 'LM Studio', masaustuDosyasiVar: true, tur: 'deeplink', hedef: (a) => `lmstudio://add_mcp?name=${BAGLAYICI_ADI}&config=${urlJson(a)}` },
  {
    id: 'claude-code',
    ad: 'Claude Code',
    masaustuDosyasiVar: true,
    tur: 'komut',
    hedef: (a) => `claude mcp add --scope user --transport http ${BAGLAYICI_ADI} "${a}"`,
  },
  {
    id: 'gemini-cli',
    ad: 'Gemini CLI',
    masaustuDosyasiVar: true,
    tur: 'komut',
    hedef: (a) => `gemini mcp add --scope user --transport http ${BAGLAYICI_ADI} "${a}"`,
  },
  { id: 'codex', ad: 'Codex', masaustuDosyasiVar: true, tur: 'komut', hedef: (a) => `codex mcp add ${BAGLAYICI_ADI} --url "${a}"` },
];

export const tekTikSatirlari = (masaustu: boolean) => (masaustu ? KATALOG.filter((s) => !s.masaustuDosyasiVar) : KATALOG);

// Connector pages always get the plain address: the assistant signs in on its own there.
export function satirAdresi(satir: KatalogSatiri, verilen: string | null, duzAdres: string): string {
  return satir.tur === 'baglayici' ? duzAdres : (verilen ?? duzAdres);
}

const GIRIS_NOTU = ' İlk kullanımda Mizanet AI girişi açılır.';

export function satirAciklamasi(satir: KatalogSatiri, anahtarli: boolean): string {
  if (satir.tur === 'baglayici') return 'Adres panoya kopyalanır, bağlayıcı sayfası açılır; yapıştırın, Mizanet AI girişi açılır.';
  const bas = satir.tur === 'deeplink' ? `${satir.ad} açılır, “Install” deyin.` : 'Terminale yapıştırıp çalıştırın.';
  return anahtarli ? bas : bas + GIRIS_NOTU;
}

export const DUGME_ETIKETI: Record<YolTuru, string> = { deeplink: 'Kur', baglayici: 'Kopyala ve aç', komut: 'Komutu kopyala' };
