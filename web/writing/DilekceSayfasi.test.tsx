import { renderToStaticMarkup } from 'react-dom/server';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { DenetimCubugu, TASLAK_UYARISI_TAM } from './DenetimCubugu';
import { DilekceSayfasi } from './DilekceSayfasi';
import type { DenetimOzeti } from './denetimOzeti';

// A marker line makes the classifier throw, to reach the page's fallback.
vi.mock('./satirSiniflandirici', async (orijinal) => {
  const gercek = await orijinal<typeof import('./satirSiniflandirici')>();
  return {
    ...gercek,
    satirlaraAyir: (metin: string) => {
      if (metin.includes('<<bozuk>>')) throw new Error('bozuk');
      return gercek.satirlaraAyir(metin);
    },
  };
});

afterEach(() => vi.restoreAllMocks());

describe('DilekceSayfasi', () => {
  it('renders the page blocks with placeholders as marked fields', () => {
    const html = renderToStaticMarkup(
      <DilekceSayfasi metin={"ANKARA ASLİYE HUKUK MAHKEMESİ'NE\n\nDAVACI: [DAVACI_ADI_SOYADI]\nAÇIKLAMALAR:\n1. Olay & <b>iddia</b>.\n\nSaygılarımla arz ederim.\n                              Av. Can Er"} />,
    );
    expect(html).toContain('<p class="dilekce-mahkeme">ANKARA ASLİYE HUKUK MAHKEMESİ&#x27;NE</p>');
    expect(html).toContain('<mark class="dilekce-alan" title="Doldurulması gereken alan: davacı adı soyadı">davacı adı soyadı</mark>');
    expect(html).toContain('<p class="dilekce-baslik">AÇIKLAMALAR :</p>');
    expect(html).toContain('<span class="dilekce-madde-no">1.</span><div><div>Olay &amp; &lt;b&gt;iddia&lt;/b&gt;.</div></div>');
    expect(html).toContain('<p class="dilekce-paragraf">Saygılarımla arz ederim.</p><div class="dilekce-imza"><div>Av. Can Er</div></div>');
    expect(html).toMatch(/style="width:21cm;min-height:29.7cm;padding:2.5cm;font-family:&#x27;Times New Roman&#x27;[^"]*;font-size:12pt;line-height:1.5"/);
  });

  it('shows the text as written, preformatted, when the blocks cannot be built', () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const metin = 'DAVACI: A\n<<bozuk>>\n   girintili';
    const html = renderToStaticMarkup(<DilekceSayfasi metin={metin} />);
    expect(html).toContain('<pre class="dilekce-duz">DAVACI: A\n&lt;&lt;bozuk&gt;&gt;\n   girintili</pre>');
    expect(log).toHaveBeenCalledWith('[dilekce-renderer] parse failed', expect.any(Error));
  });
});

describe('DenetimCubugu', () => {
  const ozet = (degisen: Partial<DenetimOzeti>): DenetimOzeti => ({
    eksik: 0, uyari: 0, bosAlan: 0, denetleniyor: false, sorunYok: false, satirlar: [], ...degisen,
  });

  it.each<[string, Partial<DenetimOzeti>, string[], string[]]>([
    ['counts', { eksik: 2, uyari: 1, bosAlan: 3 }, ['2 eksik', '1 uyarı', '3 boş alan'], ['denetleniyor', 'sorun bulunmadı']],
    ['waiting', { denetleniyor: true }, ['denetleniyor'], ['eksik', 'sorun bulunmadı']],
    ['clean', { sorunYok: true, ipucu: 'Dava dilekçesi olarak denetlendi: x' }, ['sorun bulunmadı', 'title="Dava dilekçesi olarak denetlendi: x"'], ['eksik']],
  ])('summary: %s', (_ad, degisen, var_, yok) => {
    const html = renderToStaticMarkup(<DenetimCubugu ozet={ozet(degisen)} />);
    for (const s of var_) expect(html).toContain(s);
    const ozetKismi = html.slice(html.indexOf('<summary'), html.indexOf('</summary>'));
    for (const s of yok) expect(ozetKismi).not.toContain(s);
  });

  it('lists findings with their basis and fields, and always carries the draft notice', () => {
    const html = renderToStaticMarkup(
      <DenetimCubugu
        onBulgu={() => undefined}
        ozet={ozet({
          eksik: 1,
          satirlar: [
            { kod: 'E1', etiket: 'Eksik', renk: 'kirmizi', mesaj: 'Tarih yok', dayanak: 'HMK m.119', alinti: 'arz ederim' },
            { kod: 'ALAN', etiket: 'Alan', renk: 'amber', mesaj: '2 alan doldurulmadı', alanlar: ['DAVACI_ADI', 'TCKN'] },
          ],
        })}
      />,
    );
    expect(html).toContain('<li class="denetim-kirmizi"><button type="button" class="denetim-bulgu-dugmesi"><span class="denetim-etiket">Eksik</span>Tarih yok<span class="denetim-dayanak">HMK m.119</span></button></li>');
    expect(html).toContain('<li class="denetim-amber">2 alan doldurulmadı<span class="denetim-dayanak">davacı adı, tckn</span></li>');
    expect(html).toContain(`title="${TASLAK_UYARISI_TAM}"`);
    expect(html).toContain('Taslaktır, hukuki görüş değildir. Sunmadan önce atıfları, maddelerin yürürlüğünü ve olayla uyumu kontrol edin. Sorumluluk avukata aittir.');
  });
});
