// One reminder (a `reminders` row): a legal deadline, a hearing or a free reminder.

export type ReminderKind = 'sure' | 'hatirlatici';
export type ReminderSource = 'app' | 'mcp' | 'uyap' | 'sohbet';

export interface Reminder {
  id: string;
  caseFileId: string | null;
  kind: ReminderKind;
  label: string;
  note: string | null;
  dueDate: string;
  /** HH:MM, or null for an all-day item. */
  dueTime: string | null;
  remindDaysBefore: number;
  ruleId: string | null;
  ruleName: string | null;
  category: string | null;
  legalRef: string | null;
  startDate: string | null;
  mode: 'takvim' | 'is-gunu' | null;
  doneAt: string | null;
  source: ReminderSource;
  createdAt: string;
}

/** What a caller gives; everything but the due day has a default. */
export type ReminderFields = Partial<Omit<Reminder, 'id' | 'createdAt' | 'dueDate'>> & { dueDate: string };

/** A new reminder with the defaults: a deadline, warned 3 days ahead, made in the app. */
export function newReminder(fields: ReminderFields, id: string, now: Date): Reminder {
  return {
    caseFileId: null,
    label: '',
    note: null,
    dueTime: null,
    ruleId: null,
    ruleName: null,
    category: null,
    legalRef: null,
    startDate: null,
    mode: null,
    doneAt: null,
    ...fields,
    kind: fields.kind ?? 'sure',
    remindDaysBefore: fields.remindDaysBefore ?? 3,
    source: fields.source ?? 'app',
    id,
    createdAt: now.toISOString(),
  };
}

export function reminderRow(r: Reminder): Record<string, unknown> {
  return {
    id: r.id,
    case_file_id: r.caseFileId,
    kind: r.kind,
    label: r.label,
    note: r.note,
    due_date: r.dueDate,
    due_time: r.dueTime,
    remind_days_before: r.remindDaysBefore,
    rule_id: r.ruleId,
    rule_name: r.ruleName,
    category: r.category,
    legal_ref: r.legalRef,
    start_date: r.startDate,
    mode: r.mode,
    done_at: r.doneAt,
    source: r.source,
    created_at: r.createdAt,
  };
}

/** By due day; items of one day keep their order. */
export function byDueDate(a: Reminder, b: Reminder): number {
  return a.dueDate < b.dueDate ? -1 : a.dueDate > b.dueDate ? 1 : 0;
}
