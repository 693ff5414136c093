import { davaDilekcesi } from './test-fixtures/ornekler';
import { describe, expect, it } from 'vitest';
import { onKontrol, yerTutuculariBul, yerTutucuIpucu } from './index';

function dilekce(mahkeme: string, govde: string, ekler: string[] = []): string {
  return [
    mahkeme, '', 'DAVACI : Ali Veli', 'DAVALI : Ayşe Kaya', 'KONU   : Alacak', '', 'AÇIKLAMALAR:', govde, '',
    'Gereğini saygılarımla arz ederim.', 'Av. Deniz Ak',
    ...(ekler.length ? ['EKLER:', ...ekler] : []),
  ].join('\n');
}

describe('onKontrol', () => {
  it('reads court, place, claim value and fees from a claim petition', () => {
    const metin = davaDilekcesi();
    const sonuc = onKontrol(metin);
    expect(sonuc).toMatchObject({
      mahkemeTuru: 'Asliye Ticaret Mahkemesi',
      yer: 'İstanbul Anadolu',
      davaDegeri: 100000.5,
      harclar: { kararIlam: 6831.03, pesin: 1707.76, basvurma: 732, vekaletSuret: 104, toplam: 2543.76 },
      arabuluculuk: { alan: 'ticari davada bir miktar paranın ödenmesi', dayanak: 'TTK m.5/A', tutanakAnildi: true },
      ekSayisi: 3,
    });
    expect(sonuc?.bulgular.map((b) => [b.kod, b.mesaj])).toEqual([
      ['D3', 'UYAP dava açılışında mahkeme türü: Asliye Ticaret Mahkemesi · yer: İstanbul Anadolu'],
      ['D4', 'Harç: peşin ₺1.707,76 + başvurma ₺732,00 + vekalet suret ₺104,00 = ₺2.543,76. Gider avansı ayrıca yatırılır; eksik kalırsa 2 haftalık kesin süre verilir (HMK m.120).'],
    ]);
  });

  it.each<[string, string, number, number, number, number]>([
    ['100.000,50 TL', 'ANKARA 2. ASLİYE HUKUK MAHKEMESİ', 6831.03, 1707.76, 732, 2543.76],
    ['5.000 TL', 'ANKARA 2. ASLİYE HUKUK MAHKEMESİ', 732, 183, 732, 1019],
    ['1 250 000 TL', 'İZMİR 4. SULH HUKUK MAHKEMESİ', 85387.5, 21346.88, 335.2, 21786.08],
  ])('fees for a claim of %s', (deger, mahkeme, kararIlam, pesin, basvurma, toplam) => {
    const metin = dilekce(mahkeme, `DAVA DEĞERİ: ${deger}\nMüvekkilin zararı doğmuştur.`);
    expect(onKontrol(metin)?.harclar).toEqual({ kararIlam, pesin, basvurma, vekaletSuret: 104, toplam });
  });

  it.each<[string, string, string, string | null, boolean]>([
    ['labour court', 'ANKARA NÖBETÇİ İŞ MAHKEMESİ', 'Ücret ödenmedi.', 'işçi ile işveren arasındaki alacak, tazminat ve işe iade', true],
    ['severance pay in any court', 'ANKARA 1. ASLİYE HUKUK MAHKEMESİ', 'Kıdem ve ihbar tazminatı ödenmedi.', 'işçi ile işveren arasındaki alacak, tazminat ve işe iade', true],
    ['record named after the mediator', 'ANKARA NÖBETÇİ İŞ MAHKEMESİ', 'Arabuluculuk son tutanağı ektedir.', 'işçi ile işveren arasındaki alacak, tazminat ve işe iade', false],
    ['record named before the mediator', 'ANKARA NÖBETÇİ İŞ MAHKEMESİ', 'Anlaşmama tutanağı düzenleyen arabulucu...', 'işçi ile işveren arasındaki alacak, tazminat ve işe iade', false],
    ['partition of common property', 'ANKARA 1. SULH HUKUK MAHKEMESİ', 'Taşınmazın izale-i şuyuu talep olunur.', 'ortaklığın giderilmesi', true],
    ['condominium', 'ANKARA 1. SULH HUKUK MAHKEMESİ', 'Kat malikleri kurulu kararı iptal edilmelidir.', 'kat mülkiyetinden doğan uyuşmazlık', true],
    ['tenancy', 'ANKARA 1. SULH HUKUK MAHKEMESİ', 'Kiracı kira bedelini ödemedi.', 'kira ilişkisinden doğan uyuşmazlık', true],
    ['tenancy after summary enforcement', 'ANKARA 1. SULH HUKUK MAHKEMESİ', 'İlamsız tahliye takibine kiracı itiraz etti.', null, false],
    ['consumer court', 'ANKARA 1. TÜKETİCİ MAHKEMESİ', 'Ayıplı mal teslim edildi.', 'tüketici uyuşmazlığı (hakem heyeti sınırının üstü)', true],
    ['commercial claim with a value', 'ANKARA 1. ASLİYE TİCARET MAHKEMESİ', 'DAVA DEĞERİ: 50.000 TL\nFatura ödenmedi.', 'ticari davada bir miktar paranın ödenmesi', true],
    ['commercial claim without a value', 'ANKARA 1. ASLİYE TİCARET MAHKEMESİ', 'Fatura ödenmedi.', null, false],
  ])('mandatory mediation: %s', (_ad, mahkeme, govde, alan, uyari) => {
    const sonuc = onKontrol(dilekce(mahkeme, govde));
    expect(sonuc?.arabuluculuk?.alan ?? null).toBe(alan);
    expect(sonuc?.bulgular.some((b) => b.kod === 'D1')).toBe(uyari);
  });

  it('warns about more than five attachments only', () => {
    const ekler = ['1. Vekaletname', '2) Sözleşme', '3- Fatura', '- İhtarname', '• Tutanak', 'EK-6 Bilirkişi raporu'];
    const alti = onKontrol(dilekce('ANKARA 1. ASLİYE HUKUK MAHKEMESİ', 'Metin.', ekler));
    expect(alti?.ekSayisi).toBe(6);
    expect(alti?.bulgular.find((b) => b.kod === 'D2')?.mesaj).toBe(
      'Dilekçede 6 ek var; UYAP’ta ek sayısı sınırlı. Dosya ekranındaki “Ekleri birleştirin” ile tek PDF yapabilirsiniz.',
    );
    const bes = onKontrol(dilekce('ANKARA 1. ASLİYE HUKUK MAHKEMESİ', 'Metin.', ekler.slice(0, 5)));
    expect(bes?.ekSayisi).toBe(5);
    expect(bes?.bulgular.some((b) => b.kod === 'D2')).toBe(false);
  });

  it.each([
    ['no defendant', 'ANKARA 1. ASLİYE HUKUK MAHKEMESİ\nDAVACI: Ali\nAÇIKLAMALAR:\nMetin.'],
    ['a reply', dilekce('ANKARA 1. ASLİYE HUKUK MAHKEMESİ\nCEVAP DİLEKÇESİ', 'Metin.')],
    ['an appeal', dilekce('ANKARA BÖLGE ADLİYE MAHKEMESİ İLGİLİ HUKUK DAİRESİNE\nİSTİNAF EDEN', 'Metin.')],
    ['a statement', dilekce('ANKARA 1. ASLİYE HUKUK MAHKEMESİ', 'Metin.').replace('KONU   : Alacak', 'KONU   : Bilirkişi raporuna karşı beyan dilekçemizdir.')],
  ])('checks nothing for %s', (_ad, metin) => {
    expect(onKontrol(metin)).toBeNull();
  });
});

describe('placeholders', () => {
  it('finds each unfilled field once, in order', () => {
    expect(yerTutuculariBul('[DAVALI_ADI] [TC] [x] [A] [DAVALI_ADI] [İŞ_YERİ_2]')).toEqual(['DAVALI_ADI', 'TC', 'İŞ_YERİ_2']);
    expect(yerTutucuIpucu('İŞ_YERİ_2')).toBe('Doldurulması gereken alan: iş yeri 2');
  });
});
