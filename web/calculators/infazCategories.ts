// Offence categories of the sentence-execution calculator, with their ratios and exclusions.

export interface Ratio {
  n: number;
  d: number;
}

export interface InfazCategory {
  id: string;
  grup: string;
  label: string;
  /** Share of a fixed-term sentence to serve before conditional release. */
  oran: Ratio;
  oranDayanak: string;
  cocugaKarsiOlabilir?: boolean;
  /** The pre-28/6/2014 transitional rate of 2/3 applies. */
  gec9_4?: boolean;
  /** Treated like recidivism for life sentences. */
  m108_9?: boolean;
  /** State-security offence: no conditional release for an organised aggravated life sentence. */
  m107_16?: boolean;
  teror?: boolean;
  gec6_1Haric?: boolean;
  gec6_2Haric?: boolean;
  gec10_6Haric?: boolean;
  not?: string;
}

export const INFAZ_GROUPS = [
  'Genel',
  'Hayata ve vücut bütünlüğüne karşı',
  'Cinsel suçlar',
  'Diğer ağır suçlar',
  'Devlet güvenliği ve terör',
] as const;

export const HALF: Ratio = { n: 1, d: 2 };
export const TWO_THIRDS: Ratio = { n: 2, d: 3 };
export const THREE_QUARTERS: Ratio = { n: 3, d: 4 };

const EXCL_ALL = { gec6_1Haric: true, gec6_2Haric: true, gec10_6Haric: true } as const;
const SEXUAL_LIFE = { gec9_4: true, m108_9: true, ...EXCL_ALL } as const;

export const INFAZ_CATEGORIES: readonly InfazCategory[] = [
  {
    id: 'genel', grup: 'Genel', label: 'Diğer suçlar (genel kural)', oran: HALF, oranDayanak: 'm.107/2',
    not: 'Hırsızlık, dolandırıcılık, yağma, tehdit, aile dışı kasten yaralama gibi listede ayrıca sayılmayan suçlar.',
  },
  {
    id: 'kasten_oldurme', grup: 'Hayata ve vücut bütünlüğüne karşı', label: 'Kasten öldürme (TCK 81, 82 diğer bentler, 83)',
    oran: TWO_THIRDS, oranDayanak: 'm.107/2-a', cocugaKarsiOlabilir: true, gec6_1Haric: true, gec6_2Haric: true,
  },
  {
    id: 'kasten_oldurme_82_def', grup: 'Hayata ve vücut bütünlüğüne karşı',
    label: 'Kasten öldürme: üstsoy, altsoy, eş, kardeş; çocuk veya kendini savunamayan; gebe kadın (TCK 82/1-d, e, f)',
    oran: TWO_THIRDS, oranDayanak: 'm.107/2-a', cocugaKarsiOlabilir: true, ...EXCL_ALL,
  },
  {
    id: 'deprem_oldurme_olasi', grup: 'Hayata ve vücut bütünlüğüne karşı',
    label: 'Deprem kaynaklı yapı çökmesiyle öldürme, olası kast (TCK 81, 21/2)',
    oran: TWO_THIRDS, oranDayanak: 'm.107/2-a', ...EXCL_ALL,
  },
  {
    id: 'deprem_oldurme_taksir', grup: 'Hayata ve vücut bütünlüğüne karşı',
    label: 'Deprem kaynaklı yapı çökmesiyle öldürme, taksir (TCK 85)', oran: HALF, oranDayanak: 'm.107/2', gec10_6Haric: true,
  },
  {
    id: 'yaralama_yakin', grup: 'Hayata ve vücut bütünlüğüne karşı',
    label: 'Kasten yaralama: üstsoy, altsoy, eş, kardeş veya kendini savunamayan kişiye', oran: HALF, oranDayanak: 'm.107/2',
    gec6_1Haric: true,
  },
  {
    id: 'yaralama_87_2d', grup: 'Hayata ve vücut bütünlüğüne karşı', label: 'Neticesi sebebiyle ağırlaşmış yaralama (TCK 87/2-d)',
    oran: TWO_THIRDS, oranDayanak: 'm.107/2-b', gec6_1Haric: true,
  },
  {
    id: 'iskence_eziyet', grup: 'Hayata ve vücut bütünlüğüne karşı', label: 'İşkence ve eziyet (TCK 94, 95, 96)',
    oran: TWO_THIRDS, oranDayanak: 'm.107/2-c', gec6_1Haric: true,
  },
  {
    id: 'cinsel_saldiri_102_1', grup: 'Cinsel suçlar', label: 'Cinsel saldırı, temel hâl (TCK 102/1)',
    oran: TWO_THIRDS, oranDayanak: 'm.107/2-d', gec9_4: true, ...EXCL_ALL,
  },
  {
    id: 'cinsel_saldiri_102_2', grup: 'Cinsel suçlar', label: 'Nitelikli cinsel saldırı (TCK 102/2)',
    oran: THREE_QUARTERS, oranDayanak: 'm.108/9', ...SEXUAL_LIFE,
  },
  {
    id: 'cocuk_istismari_103', grup: 'Cinsel suçlar', label: 'Çocukların cinsel istismarı (TCK 103)',
    oran: THREE_QUARTERS, oranDayanak: 'm.108/9', ...SEXUAL_LIFE,
  },
  {
    id: 'resit_olmayan_104_2_3', grup: 'Cinsel suçlar', label: 'Reşit olmayanla cinsel ilişki, nitelikli (TCK 104/2-3)',
    oran: THREE_QUARTERS, oranDayanak: 'm.108/9', ...SEXUAL_LIFE,
  },
  {
    id: 'cinsel_104_1_105', grup: 'Cinsel suçlar',
    label: 'Reşit olmayanla cinsel ilişki temel hâl (TCK 104/1) ve cinsel taciz (TCK 105)',
    oran: TWO_THIRDS, oranDayanak: 'm.107/2-d', gec9_4: true, gec6_1Haric: true, gec6_2Haric: true,
  },
  {
    id: 'ozel_hayat', grup: 'Diğer ağır suçlar', label: 'Özel hayata ve hayatın gizli alanına karşı suçlar (TCK 132-138)',
    oran: TWO_THIRDS, oranDayanak: 'm.107/2-f', gec6_1Haric: true, gec6_2Haric: true,
  },
  {
    id: 'uyusturucu_188', grup: 'Diğer ağır suçlar', label: 'Uyuşturucu veya uyarıcı madde imal ve ticareti (TCK 188)',
    oran: THREE_QUARTERS, oranDayanak: 'm.108/9', gec9_4: true, m108_9: true, gec6_1Haric: true,
    not: 'Kullanmak için bulundurma (TCK 191) bu kategoriye girmez; genel kurala tabidir.',
  },
  {
    id: 'devlet_guvenligi', grup: 'Devlet güvenliği ve terör',
    label: 'Devletin güvenliğine, anayasal düzene, millî savunmaya karşı suçlar (TCK 302-325)',
    oran: HALF, oranDayanak: 'm.107/2', m107_16: true, ...EXCL_ALL,
    not: 'Örgüt faaliyeti çerçevesinde işlendiyse aşağıdaki örgüt kutusunu işaretleyin (oran en az 2/3; ağırlaştırılmış müebbette koşullu salıverilme yok).',
  },
  {
    id: 'casusluk_326_339', grup: 'Devlet güvenliği ve terör', label: 'Devlet sırlarına karşı suçlar ve casusluk (TCK 326-339)',
    oran: TWO_THIRDS, oranDayanak: 'm.107/2-h', ...EXCL_ALL,
  },
  {
    id: 'teror', grup: 'Devlet güvenliği ve terör', label: 'Terör suçları (3713 sayılı Kanun kapsamı)',
    oran: THREE_QUARTERS, oranDayanak: '3713 sk. m.17', teror: true, ...EXCL_ALL,
  },
];

export function findInfazCategory(id: string): InfazCategory | null {
  return INFAZ_CATEGORIES.find((c) => c.id === id) ?? null;
}

/** a/b ≥ c/d by cross-multiplication. */
export function ratioAtLeast(a: Ratio, b: Ratio): boolean {
  return a.n * b.d >= b.n * a.d;
}

export function ratioEquals(a: Ratio, b: Ratio): boolean {
  return a.n * b.d === b.n * a.d;
}

export function maxRatio(a: Ratio, b: Ratio): Ratio {
  return ratioAtLeast(a, b) ? a : b;
}

export function ratioText(r: Ratio): string {
  return `${r.n}/${r.d}`;
}
