// One conversation as a page that opens in any browser, with nothing to load.
import { tarihSaat } from './zaman';

export interface SohbetSatiri {
  id?: unknown;
  title?: unknown;
  created_at?: unknown;
  deleted_at?: unknown;
}

export interface MesajSatiri {
  chat_id?: unknown;
  idx?: unknown;
  kind?: unknown;
  text?: unknown;
  created_at?: unknown;
}

const kacis = (s: string) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
const metin = (v: unknown) => (typeof v === 'string' ? v : '');
const sira = (m: MesajSatiri) => (typeof m.idx === 'number' ? m.idx : Number.MAX_SAFE_INTEGER);

export function sohbetSayfasi(sohbet: SohbetSatiri, mesajlar: readonly MesajSatiri[]): string {
  const baslik = metin(sohbet.title).trim() || 'Sohbet';
  const dolu = mesajlar.filter((m) => metin(m.text).trim() !== '').sort((a, b) => sira(a) - sira(b));
  const govde = dolu.length
    ? dolu
        .map((m) => {
          const siz = m.kind === 'user';
          return `<section class="${siz ? 'siz' : 'asistan'}"><h2>${siz ? 'Siz' : 'Mizanet AI'} <time>${kacis(tarihSaat(metin(m.created_at)))}</time></h2><div class="metin">${kacis(metin(m.text))}</div></section>`;
        })
        .join('\n')
    : '<p class="bos">Bu sohbette mesaj yok.</p>';
  return `<!doctype html>
<html lang="tr">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${kacis(baslik)}</title>
<style>
body { font-family: Georgia, 'Times New Roman', serif; max-width: 760px; margin: 40px auto; padding: 0 20px; color: #121316; line-height: 1.6; }
header { border-bottom: 1px solid #e3e5e9; margin-bottom: 24px; padding-bottom: 12px; }
h1 { font-size: 26px; margin: 0 0 6px; }
.alt { color: #5b606d; font-family: system-ui, sans-serif; font-size: 14px; margin: 0; }
section { margin: 0 0 20px; }
h2 { font-family: system-ui, sans-serif; font-size: 14px; margin: 0 0 4px; color: #1f3fa8; }
.siz h2 { color: #3d414b; }
time { font-weight: normal; color: #7c8190; margin-left: 6px; }
.metin { white-space: pre-wrap; }
.siz .metin { background: #f7f7f8; border-radius: 8px; padding: 10px 14px; }
</style>
</head>
<body>
<header>
<h1>${kacis(baslik)}</h1>
<p class="alt">${kacis(tarihSaat(metin(sohbet.created_at)))}</p>
<p class="alt">${dolu.length} mesaj · Mizanet AI dışa aktarımı</p>
</header>
${govde}
</body>
</html>
`;
}
