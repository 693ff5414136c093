// Sentence execution for adults: conditional release, supervised release, the early supervised
// release of the 31/7/2023 transition, and the end of a fixed-term sentence.
import type { CalcError } from './calcError';
import { addDays, addMonths, daysBetween, formatDmy, type IsoDate, isIsoDate, maxDate } from './dates';
import {
  findInfazCategory,
  maxRatio,
  type Ratio,
  ratioEquals,
  ratioText,
  THREE_QUARTERS,
  TWO_THIRDS,
  HALF,
} from './infazCategories';

export type CezaTuru = 'sureli' | 'muebbet' | 'agir_muebbet';
export type Tekerrur = 'yok' | 'ilk' | 'ikinci';
export type OzelDurum = 'yok' | 'kadin_0_6' | 'agir_hasta' | 'yas70' | 'yas65_agir_hasta';

export interface InfazInput {
  sucTuru: string;
  cezaTuru: CezaTuru;
  cezaYil: number;
  cezaAy: number;
  cezaGun: number;
  birdenFazlaCeza: boolean;
  /** First custody or arrest day for this file, or the day of entering prison. */
  hapisBaslangic: string;
  mahsupGun: number;
  /** Date of the offence; empty when unknown. */
  sucTarihi: string | null;
  orgutFaaliyeti: boolean;
  tekerrur: Tekerrur;
  ozelDurum: OzelDurum;
}

export interface ConditionalRelease {
  tarih: IsoDate;
  gun: number;
  yazi: string;
  dayanak: string;
}

export interface SupervisedRelease {
  tarih: IsoDate;
  /** Months before conditional release; null when the whole time is supervised. */
  kapiAy: number | null;
  dayanak: string;
  aciklama: string;
}

export interface EarlySupervisedRelease {
  tarih: IsoDate;
  kapiAy: number;
  dayanak: string;
  kosul: string;
}

export interface InfazResult {
  baslangic: IsoDate;
  cezaBitis: IsoDate | null;
  toplamGun: number | null;
  ks: ConditionalRelease | null;
  ds: SupervisedRelease | null;
  dsErken: EarlySupervisedRelease | null;
  uygulananlar: string[];
  uyarilar: string[];
}

interface Gate {
  months: number;
  basis: string;
  description: string;
}

const T2014 = '2014-06-28';
const T2020 = '2020-03-30';
const T2023 = '2023-07-31';
const T2025 = '2025-06-04';

function invalid(mesaj: string): CalcError {
  return { kod: 'GECERSIZ_GIRDI', mesaj };
}

/** "3 yıl 2 ay 5 gün" with 365-day years and 30-day months; zero parts left out. */
export function dayCountText(days: number): string {
  const y = Math.floor(days / 365);
  const rest = days - y * 365;
  const m = Math.floor(rest / 30);
  const d = rest - m * 30;
  const parts = [y ? `${y} yıl` : '', m ? `${m} ay` : '', d ? `${d} gün` : ''].filter(Boolean);
  return parts.length ? parts.join(' ') : '0 gün';
}

function whole(value: number): number {
  return Number.isFinite(value) ? Math.floor(value) : 0;
}

export function sentenceExecution(input: InfazInput): InfazResult | CalcError {
  const cat = findInfazCategory(input.sucTuru);
  if (!cat) return invalid('Suç türü seçin.');
  if (!isIsoDate(input.hapisBaslangic)) return invalid('Cezaevine giriş tarihi geçersiz.');
  const suc = input.sucTarihi ? input.sucTarihi : null;
  if (suc !== null && !isIsoDate(suc)) return invalid('Suç tarihi geçersiz.');
  const life = input.cezaTuru !== 'sureli';
  const aggravated = input.cezaTuru === 'agir_muebbet';
  const years = whole(input.cezaYil);
  const months = whole(input.cezaAy);
  const days = whole(input.cezaGun);
  if (!life && (years < 0 || months < 0 || days < 0 || years + months + days === 0)) {
    return invalid('Ceza süresi pozitif olmalı.');
  }

  const applied: string[] = [];
  const warnings: string[] = [];

  // 1. Earlier custody is deducted from the counting start.
  const deduction = Math.max(0, whole(input.mahsupGun));
  const c = addDays(input.hapisBaslangic, -deduction);
  if (deduction > 0) {
    applied.push(`${deduction} günlük önceki gözaltı/tutukluluk mahsup edildi (TCK m.63); hesap ${formatDmy(c)} tarihinden başlıyor.`);
  }

  // 2. Transitional provisions turn on the offence date; without one none of them applies.
  const before = (x: string) => suc !== null && suc < x;
  const onOrBefore = (x: string) => suc !== null && suc <= x;
  if (suc !== null && suc > input.hapisBaslangic) {
    warnings.push('Suç tarihi cezaevine giriş tarihinden sonra görünüyor; tarihleri kontrol edin.');
  }
  if (suc === null) {
    warnings.push(
      'Suç tarihi girilmedi: geçiş hükümleri (geç. m.6, m.9/4, m.10/6) uygulanmadı ve 4/6/2025 sonrası kurallar esas alındı. Suç tarihini girerseniz sonuç lehe değişebilir.',
    );
  }

  // 3.
  const organised = input.orgutFaaliyeti || cat.teror === true;
  const recidivist = input.tekerrur !== 'yok';

  let cezaBitis: IsoDate | null = null;
  let toplamGun: number | null = null;
  let ks: ConditionalRelease | null = null;

  if (!life) {
    // 4a. Calendar months and 30-day months can differ; the later count is the safe one.
    const g = daysBetween(c, addDays(addMonths(c, years * 12 + months).date, days));
    const x = daysBetween(c, addMonths(c, years * 12).date) + months * 30 + days;
    const total = Math.max(g, x);
    if (g !== x) {
      warnings.push(
        `Ay kısmı takvim ayıyla ${g}, 30 günlük ayla ${x} gün ediyor; araç geç olanı esas aldı. Müddetnamedeki tarih birkaç gün farklı olabilir.`,
      );
    }
    toplamGun = total;
    cezaBitis = addDays(c, total);

    // 4b–f. The ratio and its bases.
    let r: Ratio = cat.oran;
    const bases = [cat.oranDayanak];
    const raiseTo = (floor: Ratio, basis: string) => {
      const next = maxRatio(r, floor);
      if (!ratioEquals(next, r)) bases.push(basis);
      r = next;
    };
    if (cat.gec9_4 && before(T2014) && !ratioEquals(r, TWO_THIRDS)) {
      r = TWO_THIRDS;
      bases.push('geç. m.9/4');
      applied.push('Suç 28/6/2014’ten önce işlendiği için oran 2/3 (geç. m.9/4).');
    }
    if (organised && !cat.teror) {
      raiseTo(TWO_THIRDS, 'm.107/4');
      applied.push('Örgüt faaliyeti: oran en az 2/3 (m.107/4).');
    }
    if (cat.teror) {
      applied.push('Terör suçu: süreli hapiste oran 3/4 (3713 sk. m.17, m.107/4 yollamasıyla).');
    }
    if (input.tekerrur === 'ilk') {
      raiseTo(TWO_THIRDS, 'm.108/1-d');
      applied.push('Tekerrür: oran en az 2/3 (m.108/1-d).');
    } else if (input.tekerrur === 'ikinci') {
      raiseTo(THREE_QUARTERS, 'm.108/3');
      applied.push('İkinci defa tekerrür: oran 3/4 (m.108/3).');
      if (suc === null || before(T2025)) {
        warnings.push(
          'İkinci tekerrürde 3/4 oranı 4/6/2025’te (7550 sayılı Kanun) eklendi; daha önce işlenen suçlarda uygulanıp uygulanmayacağı tartışmalıdır. Araç temkinli olarak 3/4 ile hesapladı.',
        );
      }
    }

    // 4g–h.
    let n = Math.ceil((total * r.n) / r.d);
    if (input.birdenFazlaCeza) {
      const cap = organised || recidivist || cat.m108_9 ? 32 : 28;
      const capDays = daysBetween(c, addMonths(c, cap * 12).date);
      if (n > capDays) {
        n = capDays;
        bases.push(cap === 32 ? 'm.107/4-e / m.108/1-c' : 'm.107/3-e');
        applied.push(
          `Birden fazla süreli cezada koşullu salıverilme için cezaevinde geçirilecek süre en fazla ${cap} yıl; üst sınır uygulandı.`,
        );
      }
    }

    // 4i.
    const share = ratioText(r);
    ks = {
      tarih: addDays(c, n),
      gun: n,
      yazi: ratioEquals(r, HALF) ? `Cezanın ${share}’si` : `Cezanın ${share}’ü`,
      dayanak: bases.join(', '),
    };
  } else if (cat.teror && aggravated) {
    // 5a.
    warnings.push(
      '3713 sayılı Kanun m.17: ağırlaştırılmış müebbet hapse mahkûm terör hükümlüleri koşullu salıverilmeden yararlanamaz; ceza ölünceye kadar sürer.',
    );
  } else if (cat.m107_16 && aggravated && input.orgutFaaliyeti) {
    // 5b.
    warnings.push(
      'Devletin güvenliğine, anayasal düzene veya millî savunmaya karşı suçun örgüt faaliyeti çerçevesinde işlenmesi nedeniyle ağırlaştırılmış müebbet hapiste koşullu salıverilme hükümleri uygulanmaz (m.107/16).',
    );
  } else {
    // 5c. Fixed years of a life sentence.
    let lifeYears: number;
    let basis: string;
    if (recidivist || cat.m108_9) {
      lifeYears = aggravated ? 39 : 33;
      basis = cat.m108_9 && !recidivist ? 'm.108/9 yollamasıyla m.108/1' : 'm.108/1';
    } else if (organised) {
      lifeYears = aggravated ? 36 : 30;
      basis = cat.teror ? 'm.107/4, 3713 sk. m.17' : 'm.107/4';
    } else {
      lifeYears = aggravated ? 30 : 24;
      basis = 'm.107/2';
    }
    if (input.birdenFazlaCeza) {
      const maximum = organised ? (aggravated ? 40 : 34) : aggravated ? 36 : 30;
      if (maximum > lifeYears) {
        lifeYears = maximum;
        basis += organised ? ', m.107/4 üst sınır' : ', m.107/3 üst sınır';
      }
      warnings.push('Başka cezalarla birlikte infazda kanunun üst sınırı esas alındı; gerçek süre cezaların içtimasına göre daha kısa olabilir.');
    }
    if (!recidivist && !cat.m108_9) {
      if (cat.cocugaKarsiOlabilir) {
        warnings.push(`Suç çocuğa karşı işlendiyse süre ${aggravated ? 39 : 33} yıldır (m.108/8); bu durumda sonuç geç olur.`);
      }
      if (cat.m107_16 && aggravated) {
        warnings.push(
          'Suç bir örgütün faaliyeti çerçevesinde işlendiyse ağırlaştırılmış müebbette koşullu salıverilme hiç uygulanmaz (m.107/16).',
        );
      }
    }
    const tarih = addMonths(c, lifeYears * 12).date;
    ks = { tarih, gun: daysBetween(c, tarih), yazi: `${lifeYears} yıl (sabit süre)`, dayanak: basis };
  }

  let ds: SupervisedRelease | null = null;
  let dsErken: EarlySupervisedRelease | null = null;
  if (ks) {
    // 6a–b. Gates: months before conditional release from which supervision may begin.
    const gates: Gate[] = [{ months: 12, basis: 'm.105/A/1', description: 'Koşullu salıverilmeye 1 yıl kala' }];
    if (input.ozelDurum === 'kadin_0_6') {
      gates.push({ months: 24, basis: 'm.105/A/3-a', description: '0-6 yaş çocuklu kadın: koşullu salıverilmeye 2 yıl kala' });
    }
    if (input.ozelDurum === 'agir_hasta' || input.ozelDurum === 'yas65_agir_hasta') {
      gates.push({
        months: 36,
        basis: 'm.105/A/3-b',
        description: 'Ağır hasta, engelli veya kocama: koşullu salıverilmeye 3 yıl kala',
      });
    }
    const t2020 = onOrBefore(T2020);
    if (suc === T2020) {
      warnings.push(
        'Suç 30/3/2020 tarihinde işlenmiş; geç. m.6 “30/3/2020 tarihine kadar” dediği için bu gün kapsamda sayıldı, infaz savcılığıyla teyit edin.',
      );
    }
    if (t2020 && !cat.gec6_1Haric) {
      gates.push({ months: 36, basis: 'geç. m.6/1', description: '30/3/2020’ye kadar işlenen suç: koşullu salıverilmeye 3 yıl kala' });
    }
    const gate48 = t2020 && !cat.gec6_2Haric && (input.ozelDurum === 'kadin_0_6' || input.ozelDurum === 'yas70');
    if (gate48) {
      gates.push({
        months: 48,
        basis: 'geç. m.6/2-a',
        description: '30/3/2020’ye kadar işlenen suç, 0-6 yaş çocuklu kadın veya 70 yaş: koşullu salıverilmeye 4 yıl kala',
      });
    }
    if (input.ozelDurum === 'yas70' && !gate48) {
      warnings.push(
        '70 yaş hükmü yalnız 30/3/2020’ye kadar işlenen ve geç. m.6/2 istisnalarına girmeyen suçlarda uygulanır; bu dosyada etkisi yok.',
      );
    }

    // 6c.
    const winner = gates.reduce((best, g) => (g.months > best.months ? g : best));
    const wholeTime = t2020 && !cat.gec6_2Haric && input.ozelDurum === 'yas65_agir_hasta';
    if (wholeTime) {
      ds = {
        tarih: c,
        kapiAy: null,
        dayanak: 'geç. m.6/2-b',
        aciklama: '65 yaş ve ağır hasta: koşullu salıverilmeye kadar tamamı denetimli serbestlikle',
      };
    } else {
      ds = {
        tarih: maxDate(c, addMonths(ks.tarih, -winner.months).date),
        kapiAy: winner.months,
        dayanak: winner.basis,
        aciklama: winner.description,
      };
    }
    applied.push(`Denetimli serbestlik: ${ds.aciklama} (${ds.dayanak}).`);

    // 6d. Minimum stay for offences from 4/6/2025 on (or with no offence date).
    if (suc === null || suc >= T2025) {
      const o = Math.max(5, Math.ceil(ks.gun / 10));
      applied.push(
        `4/6/2025 ve sonrası suçlarda koşullu salıverilmeye kadar cezaevinde geçirilecek sürenin en az onda biri, en az 5 gün cezaevinde geçirilmelidir (m.105/A/1, 7550): ${o} gün.`,
      );
      const earliest = addDays(c, o);
      if (earliest > ds.tarih) {
        ds = { ...ds, tarih: earliest, dayanak: `${ds.dayanak}, m.105/A/1 onda bir` };
      }
    }

    // 6e. Early supervised release of the 31/7/2023 transition.
    if (onOrBefore(T2023)) {
      if (cat.gec10_6Haric || organised) {
        warnings.push('Bu suç türü geç. m.10/6’daki 3 yıl erken denetimli serbestlikten yararlanamaz (istisna listesi).');
      } else if (!wholeTime) {
        const gate = winner.months + 36;
        const tenYears = daysBetween(c, addMonths(c, 120).date);
        const k = life || (toplamGun ?? 0) >= tenYears ? 3 : 1;
        const tarih = [c, addMonths(c, k + 3).date, addMonths(ks.tarih, -gate).date].reduce(maxDate);
        if (tarih < ds.tarih) {
          dsErken = {
            tarih,
            kapiAy: gate,
            dayanak: 'geç. m.10/6',
            kosul: `31/7/2023 ve öncesinde işlenen suç: talep hâlinde ve en az 3 ay açık ceza infaz kurumunda kalmış olmak şartıyla denetimli serbestlikten 3 yıl erken yararlanılır. Kapalı kurumdaki hükümlü ${k} ayını geçirip açığa ayrılmasına 3 yıl veya daha az kalmışsa açığa ayrılabilir. Tarih, bu en kısa sürelerle hesaplandı.`,
          };
        }
      }
    }
  }

  // 7.
  if (cat.teror) {
    warnings.push(
      'Tutuklu veya hükümlüyken firar/ayaklanmadan mahkûm olan, üç defa hücre hapsi alan ya da kesinleşmeden sonra yeniden terör suçu işleyen terör hükümlüleri koşullu salıverilmeden yararlanamaz (3713 sk. m.17).',
    );
  }

  return { baslangic: c, cezaBitis, toplamGun, ks, ds, dsErken, uygulananlar: applied, uyarilar: warnings };
}
