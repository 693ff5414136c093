import { describe, expect, it } from 'vitest';
import type { DenetimSonucu } from './denetimTurleri';
import { dilekceTuru, type DilekceTuru } from './dilekceTuru';
import { dilekceYapisi } from './dilekceYapisi';
import { davaDilekcesi } from './test-fixtures/ornekler';

const ISTINAF = [
  'İSTANBUL BÖLGE ADLİYE MAHKEMESİ',
  'İLGİLİ HUKUK DAİRESİ BAŞKANLIĞI’NA',
  '',
  'İSTİNAF EDEN DAVALI : Demir Yapı A.Ş. (V.K.N. 1234567890)',
  '                      Merkez Mah. No:1 Şişli/İSTANBUL',
  'VEKİLİ               : Av. Can Er',
  'KARŞI TARAF DAVACI   : Ali Veli (T.C. Kimlik No: [DAVACI_TCKN])',
  'DOSYA NO             : 2024 / 512 E.',
  'KARAR NO             : 2025/88 K. (12.02.2025)',
  'TEBLİĞ TARİHİ        : 3.3.2025',
  'KONU                 : Kararın kaldırılması istemidir.',
  '',
  'İSTİNAF SEBEPLERİ:',
  'Yargıtay 3. HD 2019/1234 E., 2020/567 K. sayılı kararı ile 2019/1234 Esas 2020/567 Karar aynıdır.',
  'Ayrıca 6100 sayılı Hukuk Muhakemeleri Kanununun 353. maddesi ve HMK m.355 ile TBK md. 49/2-a uygulanmalıdır.',
  'Yargıtay 9. HD 2021/10 E. 2021/20 K. kararı da aynı yöndedir.',
  'SONUÇ VE TALEP:',
  'Kararın kaldırılmasına karar verilmesini saygılarımızla arz ederiz.',
  '                                                  Davalı Vekili',
  '                                                  Av. Can Er',
].join('\n');

describe('dilekceYapisi', () => {
  it('reads the claim petition: court, parties with representative, value, sections, attachments, closing', () => {
    const m = dilekceYapisi(davaDilekcesi());
    expect(m).toMatchObject({
      surum: 1, tur: 'hukuk_dava', durum: 'taslak',
      merci: { satirlar: ["İSTANBUL ANADOLU NÖBETÇİ ASLİYE TİCARET MAHKEMESİ'NE"], kanunYolu: false },
      taraflar: [
        {
          sifat: 'DAVACI', ad: 'Çağlar ÖZTÜRK', tckn: '12345678901', adres: 'Bağdat Caddesi No:15/3 Kadıköy/İSTANBUL',
          vekil: { ad: 'Av. Şule IŞIK', adres: 'İstiklal Cad. No:7 Beyoğlu/İSTANBUL' },
        },
        { sifat: 'DAVALI', ad: '[DAVALI_UNVANI]' },
      ],
      konu: 'Fatura bedelinin tahsili istemidir.',
      davaDegeri: { tutar: 100000.5, paraBirimi: 'TRY' },
      ekler: ['Vekâletname', 'Hizmet sözleşmesi', 'Fatura örnekleri'],
      atiflar: { kararlar: [], maddeler: [{ kanun: 'TBK', madde: '117' }] },
      kapanis: { tarih: '2026-03-15', imza: { sifat: 'Davacı Vekili', ad: 'Av. Şule IŞIK' } },
    });
    expect(m.dosya).toBeUndefined();
    expect(m.denetim).toBeUndefined();
    expect(m.kapanis.cumle).toMatch(/^Açıklanan nedenlerle .* arz ve talep ederim\.$/);
    expect(m.bolumler.map((b) => [b.rol, b.baslik, b.bloklar.length])).toEqual([
      ['aciklama', 'AÇIKLAMALAR', 7], ['hukuki_sebep', 'HUKUKİ SEBEPLER', 1], ['delil', 'DELİLLER', 1], ['talep', 'SONUÇ VE İSTEM', 0],
    ]);
    expect(m.bolumler[0].bloklar.slice(3, 6).map((b) => b.tur)).toEqual(['madde', 'madde', 'govde']);
  });

  it('reads an appeal: file numbers, tax number, placeholder ID, citations once each', () => {
    const m = dilekceYapisi(ISTINAF);
    expect(m.tur).toBe('istinaf_hukuk');
    expect(m.merci.kanunYolu).toBe(true);
    expect(m.taraflar).toEqual([
      {
        sifat: 'İSTİNAF EDEN DAVALI', ad: 'Demir Yapı A.Ş.', vkn: '1234567890', adres: 'Merkez Mah. No:1 Şişli/İSTANBUL',
        vekil: { ad: 'Av. Can Er' },
      },
      { sifat: 'KARŞI TARAF DAVACI', ad: 'Ali Veli', tckn: '[DAVACI_TCKN]' },
    ]);
    expect(m.dosya).toEqual({ esasNo: '2024/512', kararNo: '2025/88', kararTarihi: '2025-02-12', tebligTarihi: '2025-03-03' });
    expect(m.bolumler.map((b) => b.rol)).toEqual(['basvuru_sebebi', 'talep']);
    expect(m.atiflar.kararlar).toEqual([{ kunye: '2019/1234 E., 2020/567 K.' }, { kunye: '2021/10 E., 2021/20 K.' }]);
    expect(m.atiflar.maddeler).toEqual([
      { kanun: 'HMK', madde: '355' }, { kanun: 'TBK', madde: '49/2-a' }, { kanun: '6100', madde: '353' },
    ]);
    expect(m.kapanis).toEqual({
      cumle: 'Kararın kaldırılmasına karar verilmesini saygılarımızla arz ederiz.',
      tarih: undefined,
      imza: { sifat: 'Davalı Vekili', ad: 'Av. Can Er' },
    });
  });

  it('applies an audit: status, unverified decisions, repealed articles, finding lines', () => {
    const denetim: DenetimSonucu = {
      turAdi: 'İstinaf dilekçesi',
      durum: 'eksik',
      bulgular: [
        { kod: 'V07', onem: 'UYARI', mesaj: 'Künye bulunamadı: 2021/10 E.', alinti: 'Yargıtay 9. HD 2021/10 E. 2021/20 K. kararı' },
        { kod: 'V06', onem: 'UYARI', mesaj: 'TBK m.49 yürürlükte değil', dayanak: 'TBK' },
        { kod: 'V07', onem: 'UYARI', mesaj: 'Künye bulunamadı: 2019/12345 E.' },
        { kod: 'E01', onem: 'ENGEL', mesaj: 'Tarih yok', alinti: 'metinde olmayan bir alıntı' },
      ],
    };
    const m = dilekceYapisi(ISTINAF, denetim);
    expect(m.durum).toBe('eksik');
    expect(m.atiflar.kararlar.map((k) => k.dogrulandi)).toEqual([true, false]);
    expect(m.atiflar.maddeler.map((x) => x.yururlukte)).toEqual([true, false, true]);
    expect(m.denetim).toEqual([
      { kod: 'V07', onem: 'UYARI', mesaj: 'Künye bulunamadı: 2021/10 E.', satir: 16 },
      { kod: 'V06', onem: 'UYARI', mesaj: 'TBK m.49 yürürlükte değil' },
      { kod: 'V07', onem: 'UYARI', mesaj: 'Künye bulunamadı: 2019/12345 E.' },
      { kod: 'E01', onem: 'ENGEL', mesaj: 'Tarih yok' },
    ]);
  });

  it('reads a criminal complaint: numbers from the opening lines, address labels, closing date with slashes', () => {
    const m = dilekceYapisi([
      'İSTANBUL CUMHURİYET BAŞSAVCILIĞINA',
      'Dosya: 2023/77 Esas, 2024/5 Karar',
      'ŞİKAYETÇİ : Ayşe Kaya',
      'T.C. Kimlik No: 11111111110',
      'ADRES: Moda Cad. 3, Kadıköy',
      'VEKİLİ: Av. B',
      'ADRES: Büro adresi',
      'ŞÜPHELİ : X Ltd. Şti. Vergi No: 1234567890',
      '  Vergi Kimlik No 0987654321, Ankara',
      'DAVA DEĞERİ: 0 TL',
      'SUÇ : Dolandırıcılık',
      'AÇIKLAMALAR:',
      'Şüpheli 5237 sayılı TCK m. 157 uyarınca cezalandırılmalıdır.',
      'Gereğini saygılarımla arz ederim. 10/04/2026',
      'Şikayetçi',
      'Ayşe Kaya',
    ].join('\r\n'));
    expect(m).toMatchObject({
      tur: 'suc_duyurusu',
      dosya: { esasNo: '2023/77', kararNo: '2024/5' },
      taraflar: [
        { sifat: 'ŞİKAYETÇİ', ad: 'Ayşe Kaya', tckn: '11111111110', adres: 'Moda Cad. 3, Kadıköy', vekil: { ad: 'Av. B', adres: 'Büro adresi' } },
        { sifat: 'ŞÜPHELİ', ad: 'X Ltd. Şti.', vkn: '1234567890', adres: 'Ankara' },
      ],
      atiflar: { kararlar: [{ kunye: '2023/77 E., 2024/5 K.' }], maddeler: [{ kanun: 'TCK', madde: '157' }] },
      kapanis: { tarih: '2026-04-10', imza: { sifat: 'Şikayetçi', ad: 'Ayşe Kaya' } },
    });
    expect(m.davaDegeri).toBeUndefined();
    expect(m.bolumler.map((b) => [b.rol, b.baslik])).toEqual([['diger', 'SUÇ'], ['aciklama', 'AÇIKLAMALAR']]);
  });

  it('without a closing sentence, attachments start at the EK heading and the date comes from nowhere', () => {
    const m = dilekceYapisi('ANKARA SULH HUKUK MAHKEMESİNE\nDAVACI: A\nDAVALI: B\nAÇIKLAMALAR:\nOlay anlatılır.\nEKLER:\n1) Vekaletname\n- Tapu\nEK-3 Fatura');
    expect(m.ekler).toEqual(['Vekaletname', 'Tapu', 'EK-3 Fatura']);
    expect(m.kapanis).toEqual({ cumle: undefined, tarih: undefined, imza: {} });
    expect(m.bolumler).toEqual([{ rol: 'aciklama', baslik: 'AÇIKLAMALAR', bloklar: [{ tur: 'govde', metin: 'Olay anlatılır.' }] }]);
  });
});

describe('dilekceTuru', () => {
  it.each<[string, string, string, boolean, DilekceTuru]>([
    ['constitutional application', 'ANAYASA MAHKEMESİ BAŞKANLIĞINA', '', false, 'aym_bireysel'],
    ['reply to appeal', 'BÖLGE ADLİYE MAHKEMESİNE\nİSTİNAFA CEVAP DİLEKÇESİ', '', true, 'istinafa_cevap'],
    ['criminal cassation', 'YARGITAY\nTEMYİZ SEBEPLERİ', 'SANIK: X', false, 'temyiz_ceza'],
    ['administrative appeal, undotted', 'ISTINAF DILEKCESI', 'ANKARA 2. IDARE MAHKEMESI kararı', false, 'istinaf_idari'],
    ['administrative appeal', 'İSTİNAF DİLEKÇESİ', 'ANKARA 2. İDARE MAHKEMESİ kararı', false, 'istinaf_idari'],
    ['expert objection', 'BİLİRKİŞİ RAPORUNA İTİRAZ', '', true, 'bilirkisi_itiraz'],
    ['rejoinder', 'İKİNCİ CEVAP DİLEKÇESİ', '', true, 'ikinci_cevap'],
    ['reply to answer', 'CEVABA CEVAP DİLEKÇESİ', '', true, 'cevaba_cevap'],
    ['answer', 'CEVAP DİLEKÇESİ', '', true, 'cevap'],
    ['removal of objection', 'İTİRAZIN KALDIRILMASI', '', true, 'itirazin_kaldirilmasi'],
    ['criminal complaint', 'İSTANBUL CUMHURİYET BAŞSAVCILIĞINA\nSUÇ DUYURUSU', '', false, 'suc_duyurusu'],
    ['administrative case', 'ANKARA İDARE MAHKEMESİNE', '', true, 'idari_dava'],
    ['claim', 'ASLİYE HUKUK MAHKEMESİNE', '', true, 'hukuk_dava'],
    ['other', 'NOTERLİĞİNE', '', false, 'diger'],
  ])('%s', (_ad, baslik, metin, davaciVeDavali, beklenen) => {
    expect(dilekceTuru({ baslik, metin, davaciVeDavali })).toBe(beklenen);
  });
});
