import { describe, expect, it } from 'vitest';
import { sayfaBloklari, yerTutucuParcalari, type SayfaBlogu } from './index';
import { davaDilekcesi } from './test-fixtures/ornekler';

describe('sayfaBloklari', () => {
  it('builds the page of a claim petition', () => {
    const bloklar = sayfaBloklari(davaDilekcesi());
    const ozet = bloklar.map((b) => (b.tur === 'madde' ? `madde ${b.numara} (${b.satirlar.length} satır)` : b.tur === 'etiket' ? `etiket ${b.etiket} +${b.devam.length}` : b.tur === 'baslik' || b.tur === 'mahkeme' ? `${b.tur} ${b.metin}` : b.tur === 'imza' ? `imza ${b.satirlar.join(' / ')}` : b.tur));
    expect(ozet).toEqual([
      "mahkeme İSTANBUL ANADOLU NÖBETÇİ ASLİYE TİCARET MAHKEMESİ'NE", 'bosluk',
      'etiket DAVACI +1', 'etiket VEKİLİ +1', 'etiket DAVALI +0', 'etiket KONU +0', 'etiket DAVA DEĞERİ +0', 'bosluk',
      'baslik AÇIKLAMALAR :', 'bosluk',
      'madde 1 (7 satır)', 'bosluk', 'bosluk',
      'etiket HUKUKİ SEBEPLER +0', 'etiket DELİLLER +0', 'bosluk',
      'baslik SONUÇ VE İSTEM :', 'paragraf', 'imza 15.03.2026 / Davacı Vekili / Av. Şule IŞIK',
      'baslik EKLER :', 'madde 1 (1 satır)', 'madde 2 (1 satır)', 'madde 3 (1 satır)',
    ]);
    expect(bloklar[2]).toEqual({
      tur: 'etiket', etiket: 'DAVACI', deger: 'Çağlar ÖZTÜRK (T.C. Kimlik No: 12345678901)',
      devam: ['Bağdat Caddesi No:15/3 Kadıköy/İSTANBUL'],
    });
  });

  it.each<[string, string, SayfaBlogu[]]>([
    ['Roman-numbered headings keep their form', 'DAVACI: A\nI. OLAYLAR:\nMetin.', [
      { tur: 'etiket', etiket: 'DAVACI', deger: 'A', devam: [] }, { tur: 'baslik', metin: 'I. OLAYLAR' }, { tur: 'paragraf', metin: 'Metin.' },
    ]],
    ['a label with neither value nor continuation is a heading', 'DAVACI: A\n\nTALEP:\n', [
      { tur: 'etiket', etiket: 'DAVACI', deger: 'A', devam: [] }, { tur: 'bosluk' }, { tur: 'baslik', metin: 'TALEP :' },
    ]],
    ['a label without value takes its continuation lines', 'DAVACI:\n  Ali Veli\n  Ankara\n1. Madde', [
      { tur: 'etiket', etiket: 'DAVACI', deger: '', devam: ['Ali Veli', 'Ankara'] }, { tur: 'madde', numara: '1', satirlar: ['Madde'] },
    ]],
    ['an item stops at a far-right line', 'DAVACI: A\nAÇIKLAMALAR\n12. Birinci\ndevamı\n                          Ankara\n                          Av. X', [
      { tur: 'etiket', etiket: 'DAVACI', deger: 'A', devam: [] }, { tur: 'baslik', metin: 'AÇIKLAMALAR :' },
      { tur: 'madde', numara: '12', satirlar: ['Birinci', 'devamı'] }, { tur: 'sag', satirlar: ['Ankara', 'Av. X'] },
    ]],
    ['leading and trailing spacers are dropped', '\n\nANKARA\n\n', [{ tur: 'mahkeme', metin: 'ANKARA' }]],
  ])('%s', (_ad, metin, beklenen) => {
    expect(sayfaBloklari(metin)).toEqual(beklenen);
  });
});

describe('yerTutucuParcalari', () => {
  it('cuts placeholders out of the text', () => {
    expect(yerTutucuParcalari('Sayın [AD_SOYAD], [TARİH] tarihli [x]')).toEqual([
      { metin: 'Sayın ' }, { alan: 'AD_SOYAD' }, { metin: ', ' }, { alan: 'TARİH' }, { metin: ' tarihli [x]' },
    ]);
  });
});
