import { describe, expect, it } from 'vitest';
import { BUILTIN_INTEREST_RATES } from './builtinLegalData';
import { coverAccount, coverAccountSummary, type CoverInput, type CoverResult, coverInterestLabel } from './coverAccount';
import { COVER_PREFILL_KEY, coverPrefillFromUyap, storeCoverPrefill, takeCoverPrefill } from './coverPrefill';

const base: CoverInput = {
  asilAlacak: 100000,
  islemisFaiz: 0,
  masraf: 0,
  vekaletUcreti: 0,
  takipTarihi: '2026-01-01',
  hesapTarihi: '2026-12-31',
  faizTuru: 'sabit',
  sabitOran: 0.24,
  tahsilatlar: [],
};

function ok(input: Partial<CoverInput>): CoverResult {
  const r = coverAccount({ ...base, ...input }, BUILTIN_INTEREST_RATES);
  if ('hata' in r) throw new Error(r.hata);
  return r;
}

const EXCLUDED =
  'Tahsil harcı, cezaevi harcı ve takipten sonra eklenen masraflar hesaba dahil değildir; UYAP’taki dosya hesabından ekleyin.';

describe('cover account', () => {
  it('accrues 364 days at a fixed 24 %: 23.934,25 TL', () => {
    // 100.000 × 0,24 × 364 / 365 = 23.934,2466
    const r = ok({});
    expect(r.takipSonrasiFaiz).toBe(23934.25);
    expect(r.kalan).toEqual({ asil: 100000, islemisFaiz: 0, takipSonrasiFaiz: 23934.25, masraf: 0, toplam: 123934.25 });
    expect(r.adimlar.map((s) => s.olay)).toEqual(['Takip', 'Hesap tarihi']);
    expect(r.uyarilar).toEqual([EXCLUDED]);
  });

  it('runs statutory interest through the rate periods', () => {
    // Same figures as the interest engine: 211 days at 24 % + 153 days at 31 %.
    expect(ok({ faizTuru: 'yasal' }).takipSonrasiFaiz).toBe(26868.49);
  });

  it('sets a collection smaller than the costs off against the costs only', () => {
    const r = ok({ masraf: 5000, vekaletUcreti: 10000, islemisFaiz: 2000, tahsilatlar: [{ tarih: '2026-07-01', tutar: 10000 }] });
    expect(r.kalan).toEqual({ asil: 100000, islemisFaiz: 2000, takipSonrasiFaiz: 23934.25, masraf: 5000, toplam: 130934.25 });
    expect(r.tahsilatToplam).toBe(10000);
  });

  it('applies a collection dated before the enforcement at the enforcement date, with no interest before it', () => {
    // 1.000 TL goes to principal at once; 99.000 × 0,24 × 364 / 365 = 23.694,9041
    const r = ok({ tahsilatlar: [{ tarih: '2025-12-15', tutar: 1000 }] });
    expect(r.adimlar[1]).toEqual({ tarih: '2026-01-01', olay: 'Tahsilat 1.000,00 TL', asil: 99000, faiz: 0, masraf: 0 });
    expect(r.takipSonrasiFaiz).toBe(23694.9);
  });

  it('leaves every balance at 0 when a collection exceeds the debt, and notes the excess', () => {
    // 10 days at 36,5 % on 1.000 = 10 TL interest; debt 1.010; 5.000 − 1.010 = 3.990 too much.
    const r = ok({
      asilAlacak: 1000,
      sabitOran: 0.365,
      hesapTarihi: '2026-01-31',
      tahsilatlar: [{ tarih: '2026-01-11', tutar: 5000 }],
    });
    expect(r.kalan).toEqual({ asil: 0, islemisFaiz: 0, takipSonrasiFaiz: 0, masraf: 0, toplam: 0 });
    expect(r.tahsilatToplam).toBe(1010);
    expect(r.takipSonrasiFaiz).toBe(10);
    expect(r.uyarilar).toEqual([
      '11.01.2026 tahsilatından 3.990,00 TL borcu aşıyor, iade ya da fazla ödeme olarak ayrıca değerlendirin.',
      EXCLUDED,
    ]);
  });

  it('accrues nothing between two collections on the same day', () => {
    // 100 TL a day at 36,5 % on 100.000: 10 days → 1.000; collections 3.000 then 2.000 leave 96.000;
    // 10 more days at 96 TL = 960.
    const r = ok({
      sabitOran: 0.365,
      hesapTarihi: '2026-01-21',
      tahsilatlar: [
        { tarih: '2026-01-11', tutar: 3000 },
        { tarih: '2026-01-11', tutar: 2000 },
      ],
    });
    expect(r.adimlar).toEqual([
      { tarih: '2026-01-01', olay: 'Takip', asil: 100000, faiz: 0, masraf: 0 },
      { tarih: '2026-01-11', olay: 'Tahsilat 3.000,00 TL', asil: 98000, faiz: 0, masraf: 0 },
      { tarih: '2026-01-11', olay: 'Tahsilat 2.000,00 TL', asil: 96000, faiz: 0, masraf: 0 },
      { tarih: '2026-01-21', olay: 'Hesap tarihi', asil: 96000, faiz: 960, masraf: 0 },
    ]);
    expect(r.takipSonrasiFaiz).toBe(1960);
    expect(r.kalan.toplam).toBe(96960);
  });

  it('skips a collection after the calculation date with a note', () => {
    const r = ok({ tahsilatlar: [{ tarih: '2027-01-05', tutar: 5000 }, { tarih: '2026-03-01', tutar: 0 }] });
    expect(r.kalan.toplam).toBe(123934.25);
    expect(r.tahsilatToplam).toBe(0);
    expect(r.uyarilar[0]).toBe('05.01.2027 tarihli tahsilat hesap tarihinden sonra, hesaba katılmadı.');
  });

  it('notes a period the interest engine cannot compute and adds nothing for it', () => {
    const r = ok({ faizTuru: 'avans', takipTarihi: '2020-01-01', hesapTarihi: '2020-06-01' });
    expect(r.takipSonrasiFaiz).toBe(0);
    expect(r.uyarilar[0]).toBe(
      '01.01.2020 ile 01.06.2020 arası faiz hesaplanamadı: Bu tarih aralığında bu faiz türü için kayıtlı oran bulunamadı.',
    );
  });

  it.each([
    [{ asilAlacak: 0 }, 'Asıl alacak girin.'],
    [{ asilAlacak: Number.NaN }, 'Asıl alacak girin.'],
    [{ takipTarihi: '' }, 'Takip ve hesap tarihini girin.'],
    [{ hesapTarihi: '31.12.2026' }, 'Takip ve hesap tarihini girin.'],
    [{ hesapTarihi: '2025-12-31' }, 'Hesap tarihi takip tarihinden önce olamaz.'],
    [{ sabitOran: 0 }, 'Sözleşmedeki yıllık faiz oranını girin.'],
    [{ asilAlacak: -1, hesapTarihi: '2025-12-31' }, 'Asıl alacak girin.'],
  ])('refuses %j', (input, hata) => {
    expect(coverAccount({ ...base, ...input }, BUILTIN_INTEREST_RATES)).toEqual({ hata });
  });
});

describe('cover account summary', () => {
  it('writes the copyable text', () => {
    const input: CoverInput = {
      ...base,
      islemisFaiz: 1500.5,
      masraf: 800,
      vekaletUcreti: 9200,
      hesapTarihi: '2026-01-21',
      sabitOran: 0.365,
      tahsilatlar: [{ tarih: '2026-01-11', tutar: 12000 }],
    };
    // 10 days → 1.000 interest; 12.000 pays costs 10.000, prior interest 1.500,50, 499,50 of the 1.000;
    // then 10 days on 100.000 → 1.000 more.
    const r = ok(input);
    expect(coverAccountSummary(input, r, coverInterestLabel(input), 'İstanbul 5. İcra Dairesi · 2026/123')).toBe(
      [
        'İstanbul 5. İcra Dairesi · 2026/123',
        'KAPAK HESABI (21.01.2026 itibarıyla)',
        'Takip tarihi: 01.01.2026 · Faiz: Sözleşmedeki oran (%36,5)',
        '',
        'Asıl alacak: 100.000,00 TL',
        'İşlemiş faiz (takip öncesi): 1.500,50 TL',
        'Takip sonrası faiz: 2.000,00 TL',
        'Masraf ve vekalet ücreti: 10.000,00 TL',
        'Tahsilatlar: -12.000,00 TL',
        '',
        'KALAN BORÇ: 101.500,50 TL',
        '  asıl alacak 100.000,00 · işlemiş faiz 0,00 · takip sonrası faiz 1.500,50 · masraf 0,00',
        '',
        'Kısmi tahsilatlar TBK m.100 uyarınca önce masraf ve faize, kalanı asıl alacağa mahsup edilmiştir.',
        `Not: ${EXCLUDED}`,
      ].join('\n'),
    );
  });

  it('labels the interest kind', () => {
    expect(coverInterestLabel({ faizTuru: 'ticari_temerrut', sabitOran: 0 })).toBe('Ticari temerrüt faizi (3095 sk. m.2/2)');
    expect(coverInterestLabel({ faizTuru: 'sabit', sabitOran: 0 })).toBe('Sözleşmedeki oran (%?)');
    expect(coverInterestLabel({ faizTuru: 'sabit', sabitOran: 0.07 })).toBe('Sözleşmedeki oran (%7)');
  });
});

describe('pre-fill from UYAP', () => {
  it('matches the account items by their Turkish names', () => {
    const prefill = coverPrefillFromUyap(
      [
        { ad: 'ASIL ALACAK', deger: 150000 },
        { ad: 'İşlemiş Faiz', deger: '12.345,67' },
        { ad: 'Vekâlet Ücreti', deger: 17500 },
        { ad: 'Başvurma Harcı', deger: 732 },
        { ad: 'Tebligat Gideri', deger: 210.5 },
        { ad: 'Tahsil Harcı', deger: 6825 },
        { ad: 'Cezaevi Harcı', deger: 3000 },
        { ad: 'Peşin Harç', deger: 0 },
      ],
      [
        { tarih: '2026-02-01', tutar: 5000 },
        { tarih: '01.03.2026', tutar: 5000 },
        { tarih: '2026-03-01', tutar: 0 },
      ],
    );
    expect(prefill).toEqual({
      asilAlacak: 150000,
      islemisFaiz: 12345.67,
      masraf: 942.5,
      vekaletUcreti: 17500,
      tahsilatlar: [{ tarih: '2026-02-01', tutar: 5000 }],
    });
  });

  it('takes a cost total over the single items, and plain-letter names', () => {
    const prefill = coverPrefillFromUyap(
      [
        { ad: 'Asil Alacak Tutari', deger: 1000 },
        { ad: 'Takip oncesi faiz', deger: 50 },
        { ad: 'Başvurma harcı', deger: 732 },
        { ad: 'Masraf Toplamı', deger: 1200 },
      ],
      [],
    );
    expect(prefill).toMatchObject({ asilAlacak: 1000, islemisFaiz: 50, masraf: 1200, vekaletUcreti: null });
  });
});

describe('pre-fill record', () => {
  function memory() {
    const items = new Map<string, string>();
    return {
      items,
      getItem: (k: string) => items.get(k) ?? null,
      setItem: (k: string, v: string) => void items.set(k, v),
      removeItem: (k: string) => void items.delete(k),
    };
  }

  it('is read once, then gone', () => {
    const storage = memory();
    const record = {
      asilAlacak: 150000,
      islemisFaiz: null,
      masraf: 942.5,
      vekaletUcreti: 17500,
      takipTarihi: '2026-01-15',
      tahsilatlar: [{ tarih: '2026-02-01', tutar: 5000 }],
      kunye: 'İstanbul 5. İcra Dairesi · 2026/123',
    };
    storeCoverPrefill(storage, record);
    expect(takeCoverPrefill(storage)).toEqual(record);
    expect(storage.items.has(COVER_PREFILL_KEY)).toBe(false);
    expect(takeCoverPrefill(storage)).toBeNull();
  });

  it('drops a damaged record and bad fields', () => {
    const storage = memory();
    storage.setItem(COVER_PREFILL_KEY, '{oops');
    expect(takeCoverPrefill(storage)).toBeNull();
    expect(storage.items.size).toBe(0);
    storage.setItem(COVER_PREFILL_KEY, JSON.stringify({ asilAlacak: '5', takipTarihi: '15.01.2026', tahsilatlar: [{ tarih: 'x', tutar: 5 }] }));
    expect(takeCoverPrefill(storage)).toEqual({
      asilAlacak: null,
      islemisFaiz: null,
      masraf: null,
      vekaletUcreti: null,
      takipTarihi: undefined,
      tahsilatlar: [],
      kunye: '',
    });
  });
});
