import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fonksiyonCagir } from '../shell/arkauc';
import { alintiAraligi, ucteBirKaydirma } from './alintiKonumu';
import { denetimCagrisi, denetimCevabi, denetimZamanlamasi, type DenetimDurumu } from './dilekceDenetimi';
import { denetimOzeti } from './denetimOzeti';
import type { OnKontrolBulgusu } from './onKontrol';

const UZUN = 'Davacı vekili olarak açıklanan nedenlerle davanın kabulünü talep ederiz. '.repeat(4);
const CEVAP = {
  turAdi: 'Dava dilekçesi', durum: 'eksik',
  bulgular: [
    { kod: 'Z01', onem: 'ENGEL', mesaj: 'Tarih yok', dayanak: 'HMK m.119' },
    { kod: 'V10', onem: 'UYARI', mesaj: 'gösterilmez' },
  ],
};
const sessiz = { akiyor: false, sozlesme: false };

describe('denetimZamanlamasi', () => {
  let durumlar: DenetimDurumu[];
  let cagrilar: { metin: string; signal: AbortSignal; cevapla: (c: unknown) => void; reddet: (e: unknown) => void }[];
  const cagri = (metin: string, signal: AbortSignal) =>
    new Promise<unknown>((cevapla, reddet) => cagrilar.push({ metin, signal, cevapla, reddet }));
  const son = () => durumlar[durumlar.length - 1];

  beforeEach(() => {
    vi.useFakeTimers();
    durumlar = [];
    cagrilar = [];
  });
  afterEach(() => vi.useRealTimers());

  it('calls once the text has rested 1,500 ms, and drops V10 findings', async () => {
    const z = denetimZamanlamasi(cagri, (d) => durumlar.push(d));
    z.degisti(UZUN, sessiz);
    vi.advanceTimersByTime(1000);
    z.degisti(`${UZUN}x`, sessiz);
    vi.advanceTimersByTime(1499);
    expect(cagrilar).toHaveLength(0);
    vi.advanceTimersByTime(1);
    expect(cagrilar.map((c) => c.metin)).toEqual([`${UZUN}x`]);
    expect(son()).toEqual({ denetleniyor: true, sonuc: null });
    cagrilar[0].cevapla(CEVAP);
    await vi.runAllTimersAsync();
    expect(son()).toEqual({ denetleniyor: false, sonuc: { turAdi: 'Dava dilekçesi', durum: 'eksik', bulgular: [CEVAP.bulgular[0]] } });
  });

  it('a newer change aborts the call in flight and its late answer is ignored', async () => {
    const z = denetimZamanlamasi(cagri, (d) => durumlar.push(d));
    z.degisti(UZUN, sessiz);
    vi.advanceTimersByTime(1500);
    z.degisti(`${UZUN}y`, sessiz);
    expect(cagrilar[0].signal.aborted).toBe(true);
    cagrilar[0].cevapla(CEVAP);
    await vi.runAllTimersAsync();
    expect(cagrilar).toHaveLength(2);
    expect(durumlar.filter((d) => d.sonuc !== null)).toEqual([]);
    expect(son()).toEqual({ denetleniyor: true, sonuc: null });
    cagrilar[1].reddet(new Error('ağ'));
    await vi.runAllTimersAsync();
    expect(son()).toEqual({ denetleniyor: false, sonuc: null });
  });

  it.each([
    ['text under 200 characters', 'x'.repeat(199), sessiz],
    ['a draft still streaming', UZUN, { akiyor: true, sozlesme: false }],
    ['a contract', UZUN, { akiyor: false, sozlesme: true }],
  ])('no audit for %s', (_ad, metin, kosul) => {
    const z = denetimZamanlamasi(cagri, (d) => durumlar.push(d));
    z.degisti(metin, kosul);
    vi.advanceTimersByTime(5000);
    expect(cagrilar).toHaveLength(0);
    expect(son()).toEqual({ denetleniyor: false, sonuc: null });
  });

  it('exactly 200 characters is audited', () => {
    denetimZamanlamasi(cagri, (d) => durumlar.push(d)).degisti('x'.repeat(200), sessiz);
    vi.advanceTimersByTime(1500);
    expect(cagrilar).toHaveLength(1);
  });
});

vi.mock('../shell/arkauc', () => ({ fonksiyonCagir: vi.fn(async () => null) }));

describe('denetimCagrisi', () => {
  it.each([
    ['no profile', undefined, { metin: 'm' }],
    ['an empty profile', { role: '', focus: '' }, { metin: 'm' }],
    ['a role', { role: 'Avukat' }, { metin: 'm', profile: { role: 'Avukat' } }],
  ])('sends the text with %s', async (_ad, profil, govde) => {
    const signal = new AbortController().signal;
    await denetimCagrisi(profil)('m', signal);
    expect(fonksiyonCagir).toHaveBeenLastCalledWith('adlix-dilekce-denetim', govde, { signal });
  });
});

describe('alintiAraligi', () => {
  const metin = 'DAVACI: A\nSaygılarımla arz ederim.';
  it.each<[string, string, [number, number] | null]>([
    ['whole quotation', ' arz ederim ', [23, 33]],
    ['a quotation not in the text', `${'x'.repeat(40)}y`, null],
    ['empty quotation', '  ', null],
  ])('%s', (_ad, alinti, beklenen) => {
    expect(alintiAraligi(metin, alinti)).toEqual(beklenen);
  });

  it('falls back to the opening of a long quotation', () => {
    const uzun = `${'a'.repeat(45)} son`;
    expect(alintiAraligi(`önce ${uzun}`, `${'a'.repeat(45)} farklı son`)).toEqual([5, 45]);
  });

  it('puts the line a third down the view, never above the top', () => {
    expect([ucteBirKaydirma(900, 600), ucteBirKaydirma(100, 600)]).toEqual([700, 0]);
  });
});

describe('denetimCevabi', () => {
  it.each<[string, unknown]>([
    ['nothing', null],
    ['no findings list', { turAdi: 'X' }],
    ['a finding of unknown weight', { bulgular: [{ kod: 'A', onem: 'KRITIK', mesaj: 'm' }] }],
    ['a finding without a message', { bulgular: [{ kod: 'A', onem: 'UYARI' }] }],
  ])('rejects %s', (_ad, cevap) => {
    expect(denetimCevabi(cevap)).toBeNull();
  });
});

describe('denetimOzeti', () => {
  const yerel: OnKontrolBulgusu[] = [
    { kod: 'D3', onem: 'BILGI', mesaj: 'UYAP dava açılışında mahkeme türü: İş Mahkemesi' },
    { kod: 'D1', onem: 'UYARI', mesaj: 'Dava şartı arabuluculuk', dayanak: '7036 sk. m.3' },
  ];
  const sonuc = {
    turAdi: 'Dava dilekçesi', durum: 'eksik',
    bulgular: [
      { kod: 'N1', onem: 'BILGI' as const, mesaj: 'not' },
      { kod: 'U1', onem: 'UYARI' as const, mesaj: 'uyarı', alinti: 'davanın kabulünü' },
      { kod: 'E1', onem: 'ENGEL' as const, mesaj: 'eksik', dayanak: 'HMK m.119' },
      { kod: 'E2', onem: 'ENGEL' as const, mesaj: 'eksik 2' },
    ],
  };
  const metin = 'DAVALI: [DAVALI_ADI] [ADRES] [TCKN] [ADRES] [KONU] [DEGER]';

  it('counts and orders the findings: missing, fields, warnings, notes', () => {
    const o = denetimOzeti(metin, { denetleniyor: false, sonuc }, yerel);
    expect([o.eksik, o.uyari, o.bosAlan, o.denetleniyor, o.sorunYok]).toEqual([2, 2, 5, false, false]);
    expect(o.ipucu).toBe('Dava dilekçesi olarak denetlendi: zorunlu unsurlar, kanun maddeleri, karar künyeleri ve süreler');
    expect(o.satirlar.map((s) => `${s.etiket} ${s.kod}`)).toEqual(['Eksik E1', 'Eksik E2', 'Alan ALAN', 'Uyarı U1', 'Uyarı D1', 'Not N1', 'Not D3']);
    expect(o.satirlar[2]).toMatchObject({ mesaj: '5 alan doldurulmadı', alanlar: ['DAVALI_ADI', 'ADRES', 'TCKN', 'KONU'] });
    expect(o.satirlar[0]).toMatchObject({ renk: 'kirmizi', dayanak: 'HMK m.119' });
  });

  it('says no problem only when nothing is listed and no audit is running', () => {
    expect(denetimOzeti('temiz metin', { denetleniyor: false, sonuc: { ...sonuc, bulgular: [] } }, []).sorunYok).toBe(true);
    expect(denetimOzeti('temiz metin', { denetleniyor: true, sonuc: null }, [])).toMatchObject({ sorunYok: false, denetleniyor: true });
    expect(denetimOzeti('temiz metin', { denetleniyor: false, sonuc: null }, []).ipucu).toBeUndefined();
  });
});
