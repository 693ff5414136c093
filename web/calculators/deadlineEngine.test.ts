import { describe, expect, it } from 'vitest';
import { BUILTIN_HOLIDAYS } from './builtinLegalData';
import { addDays } from './dates';
import { createHolidayCalendar, isInJudicialRecess, isWorkingDay } from './holidays';
import { DEADLINE_RULES, deadlineSummary, type DeadlineRule, findDeadlineRule } from './deadlineRules';
import { deadlineEnd, deadlineEnds, startDateWarnings } from './deadlineEngine';

const calendar = createHolidayCalendar(BUILTIN_HOLIDAYS);

function rule(id: string): DeadlineRule {
  const r = findDeadlineRule(id);
  if (!r) throw new Error(`no rule ${id}`);
  return r;
}

function end(id: string, start: string, recessApplies = false) {
  const result = deadlineEnd(rule(id), start, { calendar, recessApplies });
  if (!result) throw new Error(`no result for ${id} ${start}`);
  return result;
}

// Worked from the 2026/2027 wall calendar and the holiday list, not from the engine:
// 2 hafta = +14 days, n gün = +n days, ay = same day n months later (last day when missing).
// A weekend or full holiday end moves to the next working day unless the rule forbids it;
// a half-day eve does not move the end; recess ends extend only when ticked.
const REAL_CASES: ReadonlyArray<[string, string, boolean, string, string]> = [
  ['hmk-istinaf', '2026-01-05', false, '2026-01-19', 'Mon → Mon, plain'],
  ['hmk-cevap', '2025-12-18', false, '2026-01-02', 'Thu 1 Jan Yılbaşı → Fri'],
  ['hmk-temyiz', '2026-01-30', false, '2026-02-13', 'Fri → Fri'],
  ['hmk-istinaf', '2026-03-06', false, '2026-03-23', 'Fri 20 Mar Ramazan 1 → 21 Sat, 22 Sun → Mon 23'],
  ['hmk-istinaf', '2026-03-05', false, '2026-03-19', 'Thu 19 Mar arefe: half day, stays'],
  ['cmk-itiraz', '2026-03-07', false, '2026-03-23', 'Sat 21 Mar (Ramazan 2) → Mon 23'],
  ['iik-odeme-emri-itiraz', '2026-03-13', false, '2026-03-23', '7 gün: Fri 20 Mar → Mon 23'],
  ['iik-odeme-emri-itiraz', '2026-04-16', false, '2026-04-24', 'Thu 23 Apr → Fri 24'],
  ['iik-icra-mahkemesi-sikayet', '2026-04-24', false, '2026-05-04', 'Fri 1 May → Sat, Sun → Mon 4'],
  ['iik-istihkak-itiraz', '2026-05-16', false, '2026-05-20', '3 gün: Tue 19 May → Wed 20'],
  ['hmk-istinaf', '2026-05-12', false, '2026-05-26', 'Tue 26 May Kurban arefesi: half day, stays'],
  ['hmk-istinaf', '2026-05-16', false, '2026-06-01', 'Sat 30 May Kurban 4 → Sun 31 → Mon 1 Jun'],
  ['hmk-cevap', '2026-05-13', false, '2026-06-01', 'Wed 27 May Kurban 1 … Sat 30, Sun 31 → Mon 1 Jun'],
  ['hmk-yenileme', '2026-03-31', false, '2026-06-30', '3 ay: 31 Jun missing → Tue 30 Jun'],
  ['iyuk-yd-itiraz', '2026-07-08', false, '2026-07-16', '7 gün: Wed 15 Jul holiday → Thu 16'],
  ['hmk-istinaf', '2026-07-10', false, '2026-07-24', 'Fri 24 Jul in recess, not ticked: stays'],
  ['hmk-istinaf', '2026-07-10', true, '2026-09-07', 'ticked: 31 Aug + 7 = Mon 7 Sep'],
  ['hmk-istinaf', '2026-07-04', false, '2026-07-20', 'Sat 18 Jul → Mon 20 Jul (recess), not ticked'],
  ['hmk-istinaf', '2026-07-04', true, '2026-09-07', 'moved into the recess, ticked: 7 Sep'],
  ['cmk-istinaf', '2026-07-20', false, '2026-08-03', 'Mon 3 Aug in recess, not ticked'],
  ['cmk-istinaf', '2026-07-20', true, '2026-09-03', 'ticked: 31 Aug + 3 = Thu 3 Sep'],
  ['iyuk-iptal-davasi', '2026-06-01', true, '2026-09-07', '60 gün: Fri 31 Jul; ticked: 31 Aug + 7 = Mon 7 Sep'],
  ['iyuk-istinaf', '2026-07-01', false, '2026-07-31', '30 gün: Fri 31 Jul, not ticked'],
  ['iik-odeme-emri-itiraz', '2026-07-20', true, '2026-07-27', 'İİK: the recess never extends'],
  ['hmk-cevap', '2026-08-17', true, '2026-09-07', 'Mon 31 Aug is in the recess: ticked → 7 Sep'],
  ['hmk-cevap', '2026-08-18', true, '2026-09-01', 'Tue 1 Sep is after the recess'],
  ['iik-mal-beyani', '2026-08-23', false, '2026-08-31', 'Sun 30 Aug Zafer → Mon 31 Aug'],
  ['hmk-istinaf', '2026-10-14', false, '2026-10-28', 'Wed 28 Oct arefe: half day, stays'],
  ['hmk-istinaf', '2026-10-15', false, '2026-10-30', 'Thu 29 Oct → Fri 30'],
  ['vergi-odeme-emri-dava', '2026-10-16', false, '2026-11-02', '15 gün: Sat 31 Oct → Mon 2 Nov'],
  ['aym-bireysel-basvuru', '2026-09-29', false, '2026-10-29', '30 gün: Thu 29 Oct holiday, never moved'],
  ['aihm-bireysel-basvuru', '2026-02-07', false, '2026-06-07', '4 ay: Sun 7 Jun, never moved'],
  ['kvkk-kurul-sikayet-mutlak', '2026-11-02', false, '2027-01-01', '60 gün: Fri 1 Jan 2027, never moved'],
  ['hmk-yenileme', '2026-11-30', false, '2027-03-01', '3 ay: 30 Feb missing → Sun 28 Feb → Mon 1 Mar'],
  ['iik-itirazin-kaldirilmasi', '2026-08-31', false, '2027-03-01', '6 ay: 31 Feb missing → Sun 28 Feb → Mon 1 Mar'],
  ['iik-haciz-isteme', '2026-03-20', false, '2027-03-22', '12 ay: Sat 20 Mar 2027 → Mon 22'],
  ['iik-satis-isteme', '2026-05-16', false, '2027-05-20', '12 ay: Sun 16 May Kurban 1 … Wed 19 → Thu 20'],
  ['hmk-yenileme', '2026-12-08', false, '2027-03-08', '3 ay: Mon 8 Mar 2027 arefe, half day, stays'],
  ['cmk-yct-itiraz', '2026-12-31', false, '2027-02-01', '1 ay: Sun 31 Jan 2027 → Mon 1 Feb (CMK m.39/4)'],
  ['hmk-yargılamanın-yenilenmesi', '2026-12-09', false, '2027-03-12', '3 ay: Tue 9 Mar Ramazan 1 … Thu 11 → Fri 12'],
  ['hmk-cevap', '2026-12-18', false, '2027-01-04', 'Fri 1 Jan → Sat, Sun → Mon 4'],
  ['hmk-karar-duzeltme', '2027-03-24', false, '2027-04-08', '15 gün: Thu 8 Apr'],
  ['iik-ilamlı-icra-odeme', '2027-04-16', false, '2027-04-26', '7 gün: Fri 23 Apr → Sat, Sun → Mon 26'],
  ['hmk-kanun-yolu-harc', '2027-04-24', false, '2027-05-03', '1 hafta: Sat 1 May → Sun → Mon 3'],
  ['hmk-istinaf', '2027-05-01', false, '2027-05-20', 'Sat 15 May (arefe on a Saturday) … Wed 19 → Thu 20'],
  ['hmk-istinaf', '2027-07-01', false, '2027-07-16', 'Thu 15 Jul → Fri 16'],
  ['hmk-istinaf', '2027-07-06', true, '2027-09-07', 'Tue 20 Jul in recess, ticked: Tue 7 Sep'],
  ['cmk-temyiz', '2027-08-17', true, '2027-09-03', 'Tue 31 Aug, ticked: 31 Aug + 3 = Fri 3 Sep'],
  ['iyuk-temyiz', '2027-08-02', true, '2027-09-01', '30 gün: Wed 1 Sep, outside the recess'],
  ['iyuk-istinaf', '2027-07-31', true, '2027-09-07', '30 gün: Mon 30 Aug Zafer → Tue 31 Aug; ticked → Tue 7 Sep'],
  ['aihm-bireysel-basvuru', '2027-03-31', true, '2027-07-31', '4 ay: Sat 31 Jul, no move, recess does not extend'],
  ['hmk-istinaf', '2027-10-14', false, '2027-10-28', 'Thu 28 Oct arefe: half day, stays'],
  ['iyuk-iptal-davasi', '2027-08-30', false, '2027-11-01', '60 gün: Fri 29 Oct → Sat, Sun → Mon 1 Nov'],
  ['vergi-uzlasma', '2027-10-29', false, '2027-11-29', '30 gün: Sun 28 Nov → Mon 29 (VUK m.18)'],
  ['tuketici-hakem-itiraz', '2027-12-17', false, '2027-12-31', '2 hafta: Fri 31 Dec'],
  ['kvkk-veri-sorumlusu-cevap', '2027-12-02', false, '2028-01-01', '30 gün: Sat 1 Jan 2028, never moved'],
  ['aihm-bireysel-basvuru', '2027-10-31', false, '2028-02-29', '4 ay: 31 Feb missing → Tue 29 Feb 2028'],
];

describe('deadline ends for 2026 and 2027', () => {
  it.each(REAL_CASES)('%s from %s (recess ticked: %s) ends %s: %s', (id, start, ticked, expected) => {
    expect(end(id, start, ticked).endDate).toBe(expected);
  });
});

describe('deadline notes', () => {
  it('names the day a holiday end was moved from, with its provision', () => {
    const r = end('hmk-istinaf', '2026-05-16');
    expect(r).toMatchObject({ rawEnd: '2026-05-30', endDate: '2026-06-01', moved: true, totalCalendarDays: 16 });
    expect(r.notes).toEqual([
      'Takvime göre son gün 30.05.2026, Cumartesi, resmî tatil: Kurban Bayramı 4. gün. HMK m.93 uyarınca süre izleyen ilk iş günü olan 01.06.2026 günü biter.',
    ]);
  });

  it('offers the recess extension until the user confirms it', () => {
    const unticked = end('hmk-istinaf', '2026-07-10');
    expect(unticked.recessExtended).toBe(false);
    expect(unticked.notes).toEqual([
      'Son gün adli tatile rastlıyor. Dosya HMK m.103’te sayılan işlerden (ihtiyati tedbir ve haciz, nafaka, soybağı, velayet, işçi davaları, iflas ve konkordato, çekişmesiz yargı, ivedi işler gibi) değilse, süre HMK m.104 uyarınca 07.09.2026 tarihine uzar. Adli tatile tabi olduğundan emin değilseniz bu sonuçtaki tarihi esas alın.',
    ]);
    const ticked = end('hmk-istinaf', '2026-07-10', true);
    expect(ticked).toMatchObject({ endDate: '2026-09-07', recessExtended: true, totalCalendarDays: 59 });
    expect(ticked.notes).toEqual([
      'Son gün (24.07.2026) adli tatile rastladığı için HMK m.104 uyarınca tatilin bittiği 31 Ağustos’tan itibaren bir hafta uzatıldı: 07.09.2026.',
    ]);
  });

  it('warns when only the holiday move carried the end into the recess', () => {
    const r = end('hmk-istinaf', '2026-07-04', true);
    expect(r.notes[1]).toBe(
      'Son gün (20.07.2026) adli tatile rastladığı için HMK m.104 uyarınca tatilin bittiği 31 Ağustos’tan itibaren bir hafta uzatıldı: 07.09.2026.',
    );
    expect(r.notes[2]).toBe(
      'Dikkat: takvime göre son gün (18.07.2026) adli tatilden önceydi; tatil ötelemesiyle adli tatile girdiği için uzatma uygulandı. Temkinli davranmak için 20.07.2026 tarihini esas alın.',
    );
  });

  it('moves an extended end that falls on a weekend and says why', () => {
    // 2025: 31 August + 7 days = Sunday 7 September → Monday 8 September.
    const r = end('hmk-istinaf', '2025-07-14', true);
    expect(r.endDate).toBe('2025-09-08');
    expect(r.notes.some((n) => n.includes('uzatıldı: 08.09.2025 (07.09.2025, Pazar (hafta sonu) olduğundan izleyen ilk iş günü).'))).toBe(true);
  });

  it('tells that the recess does not extend an enforcement deadline', () => {
    const r = end('iik-odeme-emri-itiraz', '2026-07-20', true);
    expect(r.recessExtended).toBe(false);
    expect(r.notes).toContain(
      'Son gün adli tatile (20 Temmuz - 31 Ağustos) rastlıyor; adli tatil bu süreyi uzatmaz (uzatma yalnız HMK m.104, CMK m.331/4 ve İYUK m.8/3 sürelerinde öngörülür).',
    );
  });

  it('keeps a half-day eve as the last day with the 13.00 warning', () => {
    const r = end('hmk-istinaf', '2026-10-14');
    expect(r).toMatchObject({ endDate: '2026-10-28', halfDay: true, moved: false });
    expect(r.notes).toEqual([
      'Son gün Cumhuriyet Bayramı arefesi: tatil saat 13.00’te başlar (2429 sayılı Kanun). Yarım gün, süreyi ertesi iş gününe taşımaz kabulüyle hesaplandı; işlemi o gün saat 13.00’ten önce yapın.',
    ]);
  });

  it('does not move a deadline that forbids it and asks to act on the previous working day', () => {
    const r = end('aihm-bireysel-basvuru', '2026-02-07');
    expect(r).toMatchObject({ endDate: '2026-06-07', moved: false });
    expect(r.notes).toEqual([
      'Son gün 07.06.2026, Pazar (hafta sonu). Bu süre için tatil ötelemesi uygulanmadı; işlemi önceki iş gününe kadar yapın.',
    ]);
  });

  it('moves a tax deadline under VUK m.18', () => {
    expect(end('vergi-uzlasma', '2027-10-29').notes[0]).toContain('VUK m.18 uyarınca süre izleyen ilk iş günü olan 29.11.2027');
  });

  it('ends a month on its last day when the start day is missing, then moves it off the weekend', () => {
    const oneMonth: DeadlineRule = { ...rule('hmk-yenileme'), amount: 1 };
    const r = deadlineEnd(oneMonth, '2026-01-31', { calendar });
    expect(r).toMatchObject({ rawEnd: '2026-02-28', endDate: '2026-03-02', moved: true });
    expect(r?.notes[0]).toBe(
      'Başlangıç gününe karşılık gelen gün son ayda bulunmadığından süre ayın son günü (28.02.2026) biter (HMK m.92/2 ve benzeri hükümler).',
    );
    const fixed = deadlineEnd({ ...oneMonth, tatilOtelemesi: false }, '2028-01-31', { calendar });
    expect(fixed?.endDate).toBe('2028-02-29');
    // 31 March + 1 month: 31 April is missing → 30 April 2026 (Thursday, a working day).
    expect(deadlineEnd(oneMonth, '2026-03-31', { calendar })?.endDate).toBe('2026-04-30');
  });

  it('warns when the end lies beyond the holiday data', () => {
    expect(end('tuketici-ayipli-mal', '2026-02-28').notes).toContain(
      '2028 yılı için resmî tatil verisi yok; son günün dinî bayrama rastlayıp rastlamadığını ayrıca kontrol edin.',
    );
    expect(end('hmk-istinaf', '2027-12-01').notes).toEqual([]);
  });

  it('answers the retired working-day mode with a calendar-day result', () => {
    const r = deadlineEnd(rule('hmk-istinaf'), '2026-01-05', { calendar, mode: 'isgunu' });
    expect(r?.endDate).toBe('2026-01-19');
    expect(r?.notes[0]).toMatch(/^İş günü modu kaldırıldı/);
  });

  it('gives nothing for a rule without a fixed length or an invalid start', () => {
    expect(deadlineEnd(rule('hmk-islah'), '2026-01-05', { calendar })).toBeNull();
    expect(deadlineEnd(rule('hmk-istinaf'), '2026-02-30', { calendar })).toBeNull();
    expect(deadlineEnd(rule('hmk-istinaf'), '05.01.2026', { calendar })).toBeNull();
  });
});

describe('deadline lists and texts', () => {
  it('counts days left from today and leaves every rule open without a start day', () => {
    const rules = [rule('hmk-istinaf'), rule('hmk-islah'), rule('iik-odeme-emri-itiraz')];
    const list = deadlineEnds(rules, '2026-03-06', { calendar, today: '2026-03-10' });
    expect(list.map((d) => [d.rule.id, d.dueDate, d.daysLeft])).toEqual([
      ['hmk-istinaf', '2026-03-23', 13],
      ['hmk-islah', null, null],
      ['iik-odeme-emri-itiraz', '2026-03-13', 3],
    ]);
    expect(deadlineEnds(rules, null, { calendar }).every((d) => d.dueDate === null && d.daysLeft === null)).toBe(true);
  });

  it('writes the summary text of a rule', () => {
    expect(deadlineSummary('hmk-istinaf')).toBe('tebliğden itibaren 2 hafta (HMK m.345)');
    expect(deadlineSummary('iik-satis-isteme')).toBe('tebliğden itibaren 12 ay (İİK m.106, m.110)');
    expect(deadlineSummary('yok-boyle-kural')).toBe('');
  });

  it('holds all 44 rules, each with a note', () => {
    expect(DEADLINE_RULES).toHaveLength(44);
    expect(new Set(DEADLINE_RULES.map((r) => r.id)).size).toBe(44);
    expect(DEADLINE_RULES.filter((r) => !r.notes)).toEqual([]);
  });

  it('warns about a start day on a weekend, a holiday or in the recess', () => {
    expect(startDateWarnings('2026-05-30', calendar)).toEqual([
      'Başlangıç tarihi hafta sonuna denk geliyor.',
      'Başlangıç günü resmî tatil: Kurban Bayramı 4. gün.',
    ]);
    expect(startDateWarnings('2026-07-21', calendar)).toHaveLength(1);
    expect(startDateWarnings('2026-07-17', calendar)).toEqual([]);
  });
});

describe('deadline invariants over every start day of 2026 and 2027', () => {
  it('never ends a movable deadline on a closed day, never moves a fixed one, never ends early', () => {
    const faults: string[] = [];
    for (let start = '2026-01-01'; start <= '2027-12-31'; start = addDays(start, 1)) {
      for (const r of DEADLINE_RULES) {
        for (const recessApplies of [false, true]) {
          const result = deadlineEnd(r, start, { calendar, recessApplies });
          if (!result) continue;
          const where = `${r.id} ${start} ${recessApplies}`;
          if (result.endDate < result.rawEnd) faults.push(`${where}: ends before the calendar end`);
          if (r.tatilOtelemesi === false && result.endDate !== result.rawEnd) faults.push(`${where}: moved`);
          if (r.tatilOtelemesi !== false && !isWorkingDay(calendar, result.endDate)) faults.push(`${where}: closed day`);
          // An extension needs the tick and a regime, and lands just after 31 August.
          const extensionOk = recessApplies && r.adliTatil !== 'yok' && result.endDate.slice(5) >= '09-01' && result.endDate.slice(5) <= '09-10';
          if (result.recessExtended && !extensionOk) faults.push(`${where}: recess extension`);
          if (recessApplies && r.adliTatil !== 'yok' && isInJudicialRecess(result.endDate)) faults.push(`${where}: ends in the recess`);
        }
      }
    }
    expect(faults).toEqual([]);
  });
});
