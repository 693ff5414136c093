// Gross labour receivables on termination: severance, notice, unused leave, overtime and holiday work.
import type { CalcError } from './calcError';
import { daysBetween, daysInMonth, isIsoDate, parseIsoDate } from './dates';
import type { LaborConstants } from './legalDataTypes';
import { round2 } from './numbers';

export interface LabourInput {
  iseGiris: string;
  cikis: string;
  brutAylikUcret: number;
  kullanilmamisIzinGun: number;
  fazlaMesaiSaat: number;
  haftaTatiliSaat: number;
  genelTatilSaat: number;
}

export interface LabourResult {
  hizmet: { yil: number; ay: number; gun: number; toplamGun: number };
  gunlukBrut: number;
  saatlikBrut: number;
  kidemTavani: number;
  tavanUygulandi: boolean;
  kidemTazminati: number;
  ihbarHafta: number;
  ihbarTazminati: number;
  yillikIzinUcreti: number;
  fazlaMesai: number;
  haftaTatili: number;
  genelTatil: number;
  toplam: number;
  uyarilar: string[];
}

const SHORT_SERVICE_NOTE = 'Bir yıldan kısa hizmette kıdem tazminatı hakkı doğmaz (1475 sk. m.14); kıdem tazminatı hesaplanmadı.';

function nonNegative(value: number): number {
  return Number.isFinite(value) && value > 0 ? value : 0;
}

/** Years, months and days of service, borrowing from the month before the exit month. */
export function serviceLength(entry: string, exit: string): { yil: number; ay: number; gun: number; toplamGun: number } {
  const a = parseIsoDate(entry);
  const b = parseIsoDate(exit);
  if (!a || !b) throw new RangeError('Geçersiz tarih');
  let yil = b.y - a.y;
  let ay = b.m - a.m;
  let gun = b.d - a.d;
  if (gun < 0) {
    const prevMonth = b.m === 1 ? 12 : b.m - 1;
    const prevYear = b.m === 1 ? b.y - 1 : b.y;
    gun += daysInMonth(prevYear, prevMonth);
    ay -= 1;
  }
  if (ay < 0) {
    ay += 12;
    yil -= 1;
  }
  return { yil, ay, gun, toplamGun: daysBetween(entry, exit) };
}

/** The ceiling in force on the exit day, else the year's own value. */
export function severanceCeiling(constants: LaborConstants, exit: string): number {
  let ceiling: number | null = null;
  let latest = '';
  for (const p of constants.kidemTavaniDonemleri) {
    if (p.from <= exit && p.from >= latest) {
      latest = p.from;
      ceiling = p.value;
    }
  }
  return ceiling ?? constants.kidemTavani30Gun;
}

export function noticeWeeks(serviceMonths: number): number {
  if (serviceMonths < 6) return 2;
  if (serviceMonths < 18) return 4;
  if (serviceMonths < 36) return 6;
  return 8;
}

export function labourReceivables(input: LabourInput, constants: LaborConstants): LabourResult | CalcError {
  const gross = input.brutAylikUcret;
  if (!Number.isFinite(gross) || gross <= 0) {
    return { kod: 'GECERSIZ_GIRDI', mesaj: 'Brüt aylık ücret pozitif olmalı.' };
  }
  if (!isIsoDate(input.iseGiris) || !isIsoDate(input.cikis) || input.cikis <= input.iseGiris) {
    return { kod: 'GECERSIZ_GIRDI', mesaj: 'Çıkış tarihi giriş tarihinden sonra olmalı.' };
  }
  const hizmet = serviceLength(input.iseGiris, input.cikis);
  const daily = gross / 30;
  const hourly = gross / constants.aylikCalismaSaati;
  const uyarilar: string[] = [];

  const ceiling = severanceCeiling(constants, input.cikis);
  const unit = Math.min(gross, ceiling);
  let severance = 0;
  if (hizmet.yil >= 1) {
    severance = unit * hizmet.yil + (unit / 365) * (hizmet.toplamGun - hizmet.yil * 365);
  } else {
    uyarilar.push(SHORT_SERVICE_NOTE);
  }

  const weeks = noticeWeeks(hizmet.yil * 12 + hizmet.ay + hizmet.gun / 30);
  const notice = daily * weeks * 7;
  const leave = daily * nonNegative(input.kullanilmamisIzinGun);
  const overtime = hourly * (1 + constants.fazlaMesaiZamOrani) * nonNegative(input.fazlaMesaiSaat);
  const weeklyRest = hourly * (1 + constants.haftaTatiliZamOrani) * nonNegative(input.haftaTatiliSaat);
  const publicHoliday = hourly * constants.genelTatilZamOrani * nonNegative(input.genelTatilSaat);

  return {
    hizmet,
    gunlukBrut: round2(daily),
    saatlikBrut: round2(hourly),
    kidemTavani: ceiling,
    tavanUygulandi: gross > ceiling,
    kidemTazminati: round2(severance),
    ihbarHafta: weeks,
    ihbarTazminati: round2(notice),
    yillikIzinUcreti: round2(leave),
    fazlaMesai: round2(overtime),
    haftaTatili: round2(weeklyRest),
    genelTatil: round2(publicHoliday),
    toplam: round2(severance + notice + leave + overtime + weeklyRest + publicHoliday),
    uyarilar,
  };
}
