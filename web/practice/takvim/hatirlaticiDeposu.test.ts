import { describe, expect, it, vi } from 'vitest';
import type { Reminder } from './hatirlatici';
import { createReminderStore, type ReminderStoreDeps } from './hatirlaticiDeposu';

function store(insert: ReminderStoreDeps['insert']) {
  let n = 0;
  const deps = {
    insert: vi.fn(insert),
    usage: vi.fn(),
    log: vi.fn(),
    uuid: () => `id-${++n}`,
    now: () => new Date('2026-05-16T07:30:00Z'),
    changed: vi.fn(),
  };
  return { deps, s: createReminderStore(deps) };
}

describe('addReminder', () => {
  it('fills the defaults, keeps the list in due order and writes the row', async () => {
    const { deps, s } = store(async () => undefined);
    const seen: string[][] = [];
    s.subscribe((list) => seen.push(list.map((r) => r.dueDate)));
    s.addReminder({ dueDate: '2026-09-07', label: 'Temyiz' });
    const { reminder, saved } = s.addReminder({ dueDate: '2026-06-01', label: 'İstinaf', ruleId: 'hmk-istinaf', mode: 'takvim' });
    await saved;
    expect(reminder).toEqual<Reminder>({
      id: 'id-2',
      caseFileId: null,
      kind: 'sure',
      label: 'İstinaf',
      note: null,
      dueDate: '2026-06-01',
      dueTime: null,
      remindDaysBefore: 3,
      ruleId: 'hmk-istinaf',
      ruleName: null,
      category: null,
      legalRef: null,
      startDate: null,
      mode: 'takvim',
      doneAt: null,
      source: 'app',
      createdAt: '2026-05-16T07:30:00.000Z',
    });
    expect(seen).toEqual([[], ['2026-09-07'], ['2026-06-01', '2026-09-07']]);
    expect(deps.insert).toHaveBeenLastCalledWith(reminder);
    expect(deps.usage).toHaveBeenLastCalledWith('reminder_add', { kind: 'sure', source: 'app', case_file: false });
    expect(deps.changed).toHaveBeenCalledTimes(2);
  });

  it('keeps given values over the defaults', () => {
    const { s } = store(async () => undefined);
    const { reminder } = s.addReminder({ dueDate: '2026-06-01', kind: 'hatirlatici', remindDaysBefore: 0, source: 'sohbet', caseFileId: 'dosya-1' });
    expect([reminder.kind, reminder.remindDaysBefore, reminder.source, reminder.caseFileId]).toEqual(['hatirlatici', 0, 'sohbet', 'dosya-1']);
  });

  it('takes the reminder back and logs when the write fails', async () => {
    const { deps, s } = store(async () => {
      throw new Error('permission denied for table reminders');
    });
    const kept = s.addReminder;
    const { saved } = kept({ dueDate: '2026-06-01' });
    expect(s.list()).toHaveLength(1);
    await expect(saved).rejects.toThrow('permission denied');
    expect(s.list()).toEqual([]);
    expect(deps.log).toHaveBeenCalledWith('hatırlatıcı kaydedilemedi: permission denied for table reminders');
    expect(deps.changed).toHaveBeenCalledTimes(2);
  });
});
