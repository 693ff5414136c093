import { describe, expect, it } from 'vitest';
import { isCalcError } from './calcError';
import { dayCountText, type InfazInput, type InfazResult, sentenceExecution } from './sentenceExecution';
import { INFAZ_CATEGORIES } from './infazCategories';

const base: InfazInput = {
  sucTuru: 'genel',
  cezaTuru: 'sureli',
  cezaYil: 10,
  cezaAy: 0,
  cezaGun: 0,
  birdenFazlaCeza: false,
  hapisBaslangic: '2026-01-01',
  mahsupGun: 0,
  sucTarihi: null,
  orgutFaaliyeti: false,
  tekerrur: 'yok',
  ozelDurum: 'yok',
};

function ok(input: Partial<InfazInput>): InfazResult {
  const r = sentenceExecution({ ...base, ...input });
  if (isCalcError(r)) throw new Error(r.mesaj);
  return r;
}

describe('fixed-term sentences', () => {
  it('10 years, general rule, no offence date', () => {
    // 2026-01-01 → 2036-01-01 = 3.650 + 2 leap days = 3.652 days either way; half = 1.826 → 2031-01-01.
    const r = ok({});
    expect(r).toMatchObject({ baslangic: '2026-01-01', toplamGun: 3652, cezaBitis: '2036-01-01' });
    expect(r.ks).toEqual({ tarih: '2031-01-01', gun: 1826, yazi: 'Cezanın 1/2’si', dayanak: 'm.107/2' });
    expect(r.ds).toEqual({ tarih: '2030-01-01', kapiAy: 12, dayanak: 'm.105/A/1', aciklama: 'Koşullu salıverilmeye 1 yıl kala' });
    expect(r.dsErken).toBeNull();
    // ceil(1.826 / 10) = 183
    expect(r.uygulananlar).toContain(
      '4/6/2025 ve sonrası suçlarda koşullu salıverilmeye kadar cezaevinde geçirilecek sürenin en az onda biri, en az 5 gün cezaevinde geçirilmelidir (m.105/A/1, 7550): 183 gün.',
    );
    expect(r.uyarilar).toEqual([
      'Suç tarihi girilmedi: geçiş hükümleri (geç. m.6, m.9/4, m.10/6) uygulanmadı ve 4/6/2025 sonrası kurallar esas alındı. Suç tarihini girerseniz sonuç lehe değişebilir.',
    ]);
  });

  it('takes the later of the calendar and 30-day counts from 31 January', () => {
    // +13 months = 28 Feb 2027 → 393 days; 365 + 30 = 395 days → ends 2 Mar 2027.
    const r = ok({ cezaYil: 1, cezaAy: 1, hapisBaslangic: '2026-01-31' });
    expect(r.toplamGun).toBe(395);
    expect(r.cezaBitis).toBe('2027-03-02');
    expect(r.uyarilar).toContain(
      'Ay kısmı takvim ayıyla 393, 30 günlük ayla 395 gün ediyor; araç geç olanı esas aldı. Müddetnamedeki tarih birkaç gün farklı olabilir.',
    );
  });

  it('moves every date 30 days earlier for 30 days of earlier custody', () => {
    const without = ok({ hapisBaslangic: '2026-01-31' });
    const withDeduction = ok({ hapisBaslangic: '2026-01-31', mahsupGun: 30 });
    expect(without.ks?.tarih).toBe('2031-01-31');
    expect(withDeduction.ks?.tarih).toBe('2031-01-01');
    expect(withDeduction.ds?.tarih).toBe('2030-01-01');
    expect(withDeduction.cezaBitis).toBe('2036-01-01');
    expect(withDeduction.uygulananlar[0]).toBe(
      '30 günlük önceki gözaltı/tutukluluk mahsup edildi (TCK m.63); hesap 01.01.2026 tarihinden başlıyor.',
    );
  });

  it('applies the pre-28/6/2014 rate only to offences before that day', () => {
    // 12 years from 2026-01-01 = 4.383 days; 2/3 → 2.922; 3/4 → 3.287,25 → 3.288.
    const before = ok({ sucTuru: 'cinsel_saldiri_102_2', cezaYil: 12, sucTarihi: '2014-06-27' });
    expect(before.ks).toMatchObject({ gun: 2922, yazi: 'Cezanın 2/3’ü', dayanak: 'm.108/9, geç. m.9/4' });
    const onTheDay = ok({ sucTuru: 'cinsel_saldiri_102_2', cezaYil: 12, sucTarihi: '2014-06-28' });
    expect(onTheDay.ks).toMatchObject({ gun: 3288, yazi: 'Cezanın 3/4’ü', dayanak: 'm.108/9' });
    expect(onTheDay.uyarilar).toContain('Bu suç türü geç. m.10/6’daki 3 yıl erken denetimli serbestlikten yararlanamaz (istisna listesi).');
  });

  it('raises the ratio for organisation and recidivism and names the bases', () => {
    const organised = ok({ orgutFaaliyeti: true, sucTarihi: '2025-07-01' });
    expect(organised.ks).toMatchObject({ gun: 2435, dayanak: 'm.107/2, m.107/4' }); // ceil(3.652 × 2/3)
    const second = ok({ tekerrur: 'ikinci', sucTarihi: '2025-07-01' });
    expect(second.ks).toMatchObject({ gun: 2739, dayanak: 'm.107/2, m.108/3' }); // 3.652 × 3/4
    expect(second.uyarilar.some((w) => w.startsWith('İkinci tekerrürde'))).toBe(false);
    expect(ok({ tekerrur: 'ikinci', sucTarihi: '2025-06-03' }).uyarilar.some((w) => w.startsWith('İkinci tekerrürde'))).toBe(true);
  });

  it('caps the time before release at 28 years for several sentences', () => {
    // 60 years: half would be 30 years; the cap is 28 years = 10.227 days from 2026-01-01 (7 leap days).
    const r = ok({ cezaYil: 60, birdenFazlaCeza: true });
    expect(r.ks).toMatchObject({ tarih: '2054-01-01', gun: 10227, dayanak: 'm.107/2, m.107/3-e' });
  });

  it('counts an offence on 30/3/2020 as within the transition', () => {
    // Gate 36 months: 2031-01-01 − 3 years = 2028-01-01. Early release: gate 72, k = 3 (10 years),
    // the latest of 2026-01-01, 2026-07-01 and 2025-01-01.
    const r = ok({ sucTarihi: '2020-03-30' });
    expect(r.ds).toMatchObject({ tarih: '2028-01-01', kapiAy: 36, dayanak: 'geç. m.6/1' });
    expect(r.dsErken).toMatchObject({ tarih: '2026-07-01', kapiAy: 72, dayanak: 'geç. m.10/6' });
    expect(r.dsErken?.kosul).toContain('Kapalı kurumdaki hükümlü 3 ayını geçirip');
    expect(r.uyarilar).toEqual([
      'Suç 30/3/2020 tarihinde işlenmiş; geç. m.6 “30/3/2020 tarihine kadar” dediği için bu gün kapsamda sayıldı, infaz savcılığıyla teyit edin.',
    ]);
  });

  it('puts a 65-year-old seriously ill prisoner under supervision from the start', () => {
    const r = ok({ ozelDurum: 'yas65_agir_hasta', sucTarihi: '2019-05-01' });
    expect(r.ds).toEqual({
      tarih: '2026-01-01',
      kapiAy: null,
      dayanak: 'geç. m.6/2-b',
      aciklama: '65 yaş ve ağır hasta: koşullu salıverilmeye kadar tamamı denetimli serbestlikle',
    });
    expect(r.dsErken).toBeNull();
  });

  it('keeps the minimum stay for short sentences', () => {
    // 1 month from 2026-03-01: 31 days vs 30 → 31; half → 16 days; gate 12 months → start;
    // minimum max(5, ceil(1,6)) = 5 days → 2026-03-06.
    const r = ok({ cezaYil: 0, cezaAy: 1, hapisBaslangic: '2026-03-01' });
    expect(r.ks?.gun).toBe(16);
    expect(r.ds).toMatchObject({ tarih: '2026-03-06', dayanak: 'm.105/A/1, m.105/A/1 onda bir' });
  });
});

describe('life sentences', () => {
  it('gives no release for an aggravated life sentence for terror, with exactly two warnings', () => {
    const r = ok({ sucTuru: 'teror', cezaTuru: 'agir_muebbet', sucTarihi: '2018-01-01' });
    expect(r.ks).toBeNull();
    expect(r.ds).toBeNull();
    expect(r.uyarilar).toHaveLength(2);
    expect(r.uyarilar[0]).toMatch(/^3713 sayılı Kanun m.17: ağırlaştırılmış müebbet/);
    expect(r.uyarilar[1]).toMatch(/^Tutuklu veya hükümlüyken firar/);
  });

  it.each([
    [{}, 24, 'm.107/2'],
    [{ cezaTuru: 'agir_muebbet' }, 30, 'm.107/2'],
    [{ sucTuru: 'uyusturucu_188' }, 33, 'm.108/9 yollamasıyla m.108/1'],
    [{ sucTuru: 'uyusturucu_188', tekerrur: 'ilk' }, 33, 'm.108/1'],
    [{ orgutFaaliyeti: true, cezaTuru: 'agir_muebbet' }, 36, 'm.107/4'],
    [{ sucTuru: 'teror' }, 30, 'm.107/4, 3713 sk. m.17'],
    [{ birdenFazlaCeza: true }, 30, 'm.107/2, m.107/3 üst sınır'],
    [{ birdenFazlaCeza: true, orgutFaaliyeti: true, cezaTuru: 'agir_muebbet' }, 40, 'm.107/4, m.107/4 üst sınır'],
  ] as const)('%j serves %d years (%s)', (input, years, dayanak) => {
    const r = ok({ cezaTuru: 'muebbet', sucTarihi: '2025-07-01', ...input });
    expect(r.ks?.yazi).toBe(`${years} yıl (sabit süre)`);
    expect(r.ks?.dayanak).toBe(dayanak);
    expect(r.ks?.tarih).toBe(`${2026 + years}-01-01`);
  });

  it('refuses release for an organised aggravated state-security offence', () => {
    const r = ok({ sucTuru: 'devlet_guvenligi', cezaTuru: 'agir_muebbet', orgutFaaliyeti: true, sucTarihi: '2025-07-01' });
    expect(r.ks).toBeNull();
    expect(r.uyarilar[0]).toMatch(/\(m\.107\/16\)\.$/);
    const notTicked = ok({ sucTuru: 'devlet_guvenligi', cezaTuru: 'agir_muebbet', sucTarihi: '2025-07-01' });
    expect(notTicked.ks?.yazi).toBe('30 yıl (sabit süre)');
    expect(notTicked.uyarilar).toContain(
      'Suç bir örgütün faaliyeti çerçevesinde işlendiyse ağırlaştırılmış müebbette koşullu salıverilme hiç uygulanmaz (m.107/16).',
    );
  });
});

describe('sentence-execution input', () => {
  it.each([
    [{ sucTuru: 'yok' }, 'Suç türü seçin.'],
    [{ hapisBaslangic: '2026-02-30' }, 'Cezaevine giriş tarihi geçersiz.'],
    [{ sucTarihi: '2020-13-01' }, 'Suç tarihi geçersiz.'],
    [{ cezaYil: 0 }, 'Ceza süresi pozitif olmalı.'],
    [{ cezaYil: 0, cezaGun: 0.5 }, 'Ceza süresi pozitif olmalı.'],
    [{ cezaYil: 1, cezaAy: -1 }, 'Ceza süresi pozitif olmalı.'],
  ])('refuses %j', (input, mesaj) => {
    expect(sentenceExecution({ ...base, ...input })).toEqual({ kod: 'GECERSIZ_GIRDI', mesaj });
  });

  it('holds the 18 categories with unique ids', () => {
    expect(new Set(INFAZ_CATEGORIES.map((c) => c.id)).size).toBe(18);
  });

  it.each([
    [0, '0 gün'],
    [1826, '5 yıl 1 gün'],
    [3652, '10 yıl 2 gün'],
    [400, '1 yıl 1 ay 5 gün'],
  ])('writes %d days as %s', (days, text) => {
    expect(dayCountText(days)).toBe(text);
  });
});
