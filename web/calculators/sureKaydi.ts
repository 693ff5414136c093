// The reminder a computed deadline becomes when the lawyer saves it to the calendar.
import { formatDmy } from './dates';
import type { DeadlineResult } from './deadlineEngine';
import type { DeadlineRule } from './deadlineRules';

export interface DeadlineReminderFields {
  label: string;
  note: string | null;
  ruleId: string;
  ruleName: string;
  category: string;
  legalRef: string;
  startDate: string;
  dueDate: string;
  mode: 'takvim';
}

/** The typed label, else "<rule name>, <end date>"; an empty note is none. */
export function sureHatirlaticisi(rule: DeadlineRule, result: DeadlineResult, etiket: string, not: string): DeadlineReminderFields {
  return {
    label: etiket.trim() || `${rule.name}, ${formatDmy(result.endDate)}`,
    note: not.trim() || null,
    ruleId: rule.id,
    ruleName: rule.name,
    category: rule.category,
    legalRef: rule.legalRef,
    startDate: result.startDate,
    dueDate: result.endDate,
    mode: 'takvim',
  };
}
