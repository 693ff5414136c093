// The page's reminder store: every screen shares one list; writes are optimistic and roll back.
import { byDueDate, newReminder, type Reminder, type ReminderFields } from './hatirlatici';

export interface ReminderStoreDeps {
  /** Inserts the row; rejects with the backend's message. */
  insert: (row: Reminder) => Promise<void>;
  usage: (event: string, props: Record<string, unknown>) => void;
  log: (message: string) => void;
  uuid: () => string;
  now: () => Date;
  /** Told of every change after the listeners (the page fires its window event here). */
  changed?: () => void;
}

export interface AddedReminder {
  reminder: Reminder;
  /** Resolves once the row is stored; rejects after the reminder was taken back. */
  saved: Promise<void>;
}

export interface ReminderStore {
  list(): readonly Reminder[];
  subscribe(listener: (list: readonly Reminder[]) => void): () => void;
  addReminder(fields: ReminderFields): AddedReminder;
}

export function createReminderStore(deps: ReminderStoreDeps): ReminderStore {
  let items: Reminder[] = [];
  const listeners = new Set<(list: readonly Reminder[]) => void>();

  function publish(next: Reminder[]) {
    items = next;
    for (const l of listeners) l(items);
    deps.changed?.();
  }

  function addReminder(fields: ReminderFields): AddedReminder {
    const reminder = newReminder(fields, deps.uuid(), deps.now());
    publish([...items, reminder].sort(byDueDate));
    deps.usage('reminder_add', { kind: reminder.kind, source: reminder.source, case_file: reminder.caseFileId !== null });
    const saved = deps.insert(reminder).catch((error: unknown) => {
      deps.log(`hatırlatıcı kaydedilemedi: ${error instanceof Error ? error.message : String(error)}`);
      publish(items.filter((r) => r.id !== reminder.id));
      throw error;
    });
    return { reminder, saved };
  }

  return {
    list: () => items,
    subscribe(listener) {
      listeners.add(listener);
      listener(items);
      return () => listeners.delete(listener);
    },
    addReminder,
  };
}
