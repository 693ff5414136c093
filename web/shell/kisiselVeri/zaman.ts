// Times as the lawyer reads them: Turkish words, Istanbul clock.
const TARIH_SAAT = new Intl.DateTimeFormat('tr-TR', {
  day: 'numeric',
  month: 'long',
  year: 'numeric',
  hour: '2-digit',
  minute: '2-digit',
  timeZone: 'Europe/Istanbul',
});

export function tarihSaat(deger: string | Date | null | undefined): string {
  if (!deger) return '';
  const d = deger instanceof Date ? deger : new Date(deger);
  return Number.isNaN(d.getTime()) ? '' : TARIH_SAAT.format(d);
}

// The legal day in Istanbul as YYYY-MM-DD.
export function istanbulGunu(d: Date): string {
  return new Intl.DateTimeFormat('en-CA', { timeZone: 'Europe/Istanbul', year: 'numeric', month: '2-digit', day: '2-digit' }).format(d);
}
