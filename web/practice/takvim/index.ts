// The calendar's reminders: one store per page, written to the `reminders` table.
import { arkaUc } from '../../shell/arkauc';
import { logEvent } from '../../shell/kullanim';
import { reminderRow } from './hatirlatici';
import { createReminderStore } from './hatirlaticiDeposu';

export type { Reminder, ReminderFields, ReminderKind, ReminderSource } from './hatirlatici';
export type { AddedReminder, ReminderStore } from './hatirlaticiDeposu';

export const hatirlaticilar = createReminderStore({
  insert: async (r) => {
    const { error } = await arkaUc().from('reminders').insert(reminderRow(r));
    if (error) throw new Error(error.message);
  },
  usage: (event, props) => logEvent(event, props),
  log: (message) => console.warn('[takvim]', message),
  uuid: () => crypto.randomUUID(),
  now: () => new Date(),
  changed: () => window.dispatchEvent(new CustomEvent('adlix:deadlines-changed')),
});

export const addReminder = hatirlaticilar.addReminder;
