// Turkish number input and money output.

/** Rounds to cents, halves away from zero for positives (1.005 → 1.01) despite binary floats. */
export function round2(value: number): number {
  if (!Number.isFinite(value)) return value;
  const cents = Number((value * 100).toPrecision(15));
  return Math.round(cents) / 100 || 0; // no "-0,00" on screen
}

/**
 * Reads an amount typed in Turkish or plain form: "150.000,50", "150000.5", "1 250,00".
 * A final comma with one or two digits is the decimal mark; otherwise a point or comma
 * before exactly three digits separates thousands. Unreadable text counts as 0.
 */
export function parseTurkishNumber(text: string): number {
  let s = String(text ?? '').replace(/\s+/g, '');
  if (s === '') return 0;
  if (/,\d{1,2}$/.test(s)) {
    s = s.replace(/\./g, '').replace(',', '.');
  } else {
    s = s.replace(/[.,](?=\d{3}(?!\d))/g, '').replace(',', '.');
  }
  const n = Number(s);
  return Number.isFinite(n) ? n : 0;
}

const tlFormat = new Intl.NumberFormat('tr-TR', {
  style: 'currency',
  currency: 'TRY',
  maximumFractionDigits: 2,
});

/** "₺1.234.567,50" */
export function formatTL(value: number): string {
  return tlFormat.format(round2(value));
}

const amountFormat = new Intl.NumberFormat('tr-TR', {
  minimumFractionDigits: 2,
  maximumFractionDigits: 2,
});

/** "1.234.567,50": exactly two decimals, for texts that append "TL" themselves. */
export function formatAmount(value: number): string {
  return amountFormat.format(round2(value));
}

/** A number shown for editing with a decimal comma: 1234.5 → "1234,5". */
export function toInputText(value: number): string {
  return String(value).replace('.', ',');
}
