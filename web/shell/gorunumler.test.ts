import { describe, expect, it } from 'vitest';
import { interceptTarget } from './adresler';
import { ilkGorunum, kayitliBolumuOku, sonModuOku } from './gorunumler';
import { ayarBolumu, swHedefi } from './olaylar';

describe('first view', () => {
  it.each([
    ['', 'help', 'help'],
    ['', 'siteRapor', 'workspace'],
    ['', 'kararSayfasi', 'workspace'],
    ['', 'admin', 'workspace'],
    ['', 'bozuk', 'workspace'],
    ['', null, 'workspace'],
    // The fragment wins, but only for a view this build carries.
    ['#admin', 'help', 'help'],
  ])('hash %s, stored %s → %s', (hash, stored, view) => expect(ilkGorunum(hash, stored)).toBe(view));

  it('reads only the modes and sections it knows', () => {
    expect(sonModuOku('karsilastir')).toBe('sohbet');
    expect(sonModuOku('dilekce')).toBe('dilekce');
    expect(kayitliBolumuOku('analizler')).toBe('analizler');
    expect(kayitliBolumuOku('Analizler')).toBe('kararlar');
  });
});

describe('settings sections and service-worker messages', () => {
  it.each([
    ['verilerim', 'veri'],
    ['veri', 'veri'],
    ['hesap', 'hesap'],
    ['Hesap', null],
    ['yok', null],
    [undefined, null],
  ])('%s → %s', (name, section) => expect(ayarBolumu(name)).toBe(section));

  it.each([
    [{ source: 'mizanet-sw', type: 'git', url: '/#uyap' }, 'uyap'],
    [{ source: 'mizanet-sw', type: 'git', url: 'https://x.tr/?a=1#takvim' }, 'calendar'],
    [{ source: 'mizanet-sw', type: 'git', url: '/#dosyalar' }, null],
    [{ source: 'baska', type: 'git', url: '/#uyap' }, null],
    [{ source: 'mizanet-sw', type: 'push', url: '/#uyap' }, null],
    ['metin', null],
  ])('%j → %s', (data, view) => expect(swHedefi(data)).toBe(view));
});

describe('external links in desktop mode', () => {
  const origin = 'http://localhost:14199';
  it.each([
    ['https://www.resmigazete.gov.tr/', 'https://www.resmigazete.gov.tr/'],
    ['http://localhost:14200/', 'http://localhost:14200/'],
    ['/yardim', null],
    ['http://localhost:14199/?a=1', null],
    ['mailto:destek@ornek.tr', null],
    ['mizanet://callback', null],
    ['javascript:void(0)', null],
  ])('%s → %s', (href, target) => expect(interceptTarget(href, origin)).toBe(target));
});
