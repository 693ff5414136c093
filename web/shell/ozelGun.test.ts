import { describe, expect, it } from 'vitest';
import { bantGunu, bantSec, bugunIstanbul } from './ozelGun';

describe('special-day banner', () => {
  it.each([
    ['2026-12-15', null],
    ['2027-03-09', { id: 'ramazan-bayrami', tema: 'dini', simge: 'hilal', metin: 'Ramazan Bayramınız mübarek olsun.' }],
    ['2027-03-11', { id: 'ramazan-bayrami', tema: 'dini', simge: 'hilal', metin: 'Ramazan Bayramınız mübarek olsun.' }],
    ['2027-03-12', null],
    ['2027-05-18', { id: 'kurban-bayrami', tema: 'dini', simge: 'hilal', metin: 'Kurban Bayramınız mübarek olsun.' }],
    ['2027-05-20', null],
    ['2026-10-29', { id: '29-ekim', tema: 'milli', simge: 'bayrak', metin: 'Cumhuriyetimizin 103. yılında 29 Ekim Cumhuriyet Bayramı kutlu olsun.' }],
    ['2027-09-01', { id: 'adli-yil', tema: 'meslek', simge: 'terazi', metin: 'Yeni adli yıl başladı. 2027-2028 adli yılının tüm hukuk camiasına hayırlı olmasını dileriz.' }],
    ['2026-11-10', { id: '10-kasim', tema: 'anma', simge: 'kurdele', metin: "Cumhuriyetimizin kurucusu Gazi Mustafa Kemal Atatürk'ü aramızdan ayrılışının 88. yılında saygı, özlem ve minnetle anıyoruz." }],
  ])('%s', (gun, expected) => {
    expect(bantSec(gun)).toEqual(expected);
  });

  it('joins a holiday and a fixed day on the same date, the holiday first', () => {
    // Kurban 2027 runs 05-16 to 05-19, so its last day is also 19 May.
    expect(bantSec('2027-05-19')).toEqual({
      id: 'kurban-bayrami+19-mayis',
      tema: 'dini',
      simge: 'hilal',
      metin: "Kurban Bayramınız mübarek olsun. 19 Mayıs Atatürk'ü Anma, Gençlik ve Spor Bayramı kutlu olsun.",
    });
  });

  it('takes ozelgun only in its exact form', () => {
    expect(bantGunu('?ozelgun=2027-03-10')).toBe('2027-03-10');
    const now = new Date('2026-12-31T22:30:00Z'); // already 1 January in Istanbul
    expect(bugunIstanbul(now)).toBe('2027-01-01');
    expect(bantGunu('?ozelgun=2027-3-10', now)).toBe('2027-01-01');
    expect(bantSec(bantGunu('?ozelgun=2027-03-10'))?.metin).toBe('Ramazan Bayramınız mübarek olsun.');
  });
});
