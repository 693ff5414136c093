// takvim.ics: the reminders as an iCalendar file any calendar application imports.

export interface HatirlaticiSatiri {
  id?: unknown;
  label?: unknown;
  rule_name?: unknown;
  note?: unknown;
  legal_ref?: unknown;
  due_date?: unknown;
  due_time?: unknown;
  done_at?: unknown;
}

const metin = (v: unknown) => (typeof v === 'string' ? v : '');

// Text values escape backslash, ";", "," and line breaks.
export function icsKacis(deger: string): string {
  return deger.replace(/\\/g, '\\\\').replace(/;/g, '\\;').replace(/,/g, '\\,').replace(/\r\n|\r|\n/g, '\\n');
}

// Lines longer than 75 octets continue on the next line after a blank, never inside a character.
export function katla(satir: string): string {
  const enc = new TextEncoder();
  const parcalar: string[] = [];
  let simdiki = '';
  let bayt = 0;
  for (const ch of satir) {
    const n = enc.encode(ch).length;
    const sinir = parcalar.length === 0 ? 75 : 74;
    if (bayt + n > sinir) {
      parcalar.push(simdiki);
      simdiki = '';
      bayt = 0;
    }
    simdiki += ch;
    bayt += n;
  }
  parcalar.push(simdiki);
  return parcalar.join('\r\n ');
}

const utcDamga = (d: Date) => d.toISOString().replace(/[-:]/g, '').replace(/\.\d{3}Z$/, 'Z');

export function takvimMetni(hatirlaticilar: readonly HatirlaticiSatiri[], alanAdi: string, simdi: Date): string {
  const satirlar = [
    'BEGIN:VCALENDAR',
    'VERSION:2.0',
    'PRODID:-//Mizanet AI//Veri Paketi//TR',
    'CALSCALE:GREGORIAN',
    'BEGIN:VTIMEZONE',
    'TZID:Europe/Istanbul',
    'BEGIN:STANDARD',
    'DTSTART:19700101T000000',
    'TZOFFSETFROM:+0300',
    'TZOFFSETTO:+0300',
    'TZNAME:+03',
    'END:STANDARD',
    'END:VTIMEZONE',
  ];
  const damga = utcDamga(simdi);
  for (const h of hatirlaticilar) {
    const gun = metin(h.due_date).replace(/-/g, '');
    if (!/^\d{8}$/.test(gun)) continue;
    const saat = /^(\d{2}):(\d{2})/.exec(metin(h.due_time));
    const aciklama = [
      metin(h.note).trim(),
      metin(h.legal_ref).trim() ? `Dayanak: ${metin(h.legal_ref).trim()}` : '',
      h.done_at ? 'Tamamlandı' : '',
    ].filter(Boolean);
    satirlar.push(
      'BEGIN:VEVENT',
      `UID:${icsKacis(String(h.id ?? ''))}@${alanAdi}`,
      `DTSTAMP:${damga}`,
      saat ? `DTSTART;TZID=Europe/Istanbul:${gun}T${saat[1]}${saat[2]}00` : `DTSTART;VALUE=DATE:${gun}`,
      `SUMMARY:${icsKacis(metin(h.label).trim() || metin(h.rule_name).trim() || 'Hatırlatıcı')}`,
    );
    if (aciklama.length) satirlar.push(`DESCRIPTION:${icsKacis(aciklama.join('\n'))}`);
    satirlar.push('END:VEVENT');
  }
  satirlar.push('END:VCALENDAR');
  return satirlar.map(katla).join('\r\n') + '\r\n';
}
