// The procedural deadline rules: length, start event, provision and judicial-recess regime.

export type DeadlineUnit = 'gun' | 'hafta' | 'ay';
export type RecessRegimeId = 'hmk' | 'cmk' | 'iyuk' | 'yok';
export type DeadlineCategory = 'HMK' | 'CMK' | 'İİK' | 'İYUK' | 'Vergi' | 'AYM' | 'AİHM' | 'KVKK' | 'Tüketici';

export interface DeadlineRule {
  id: string;
  category: DeadlineCategory;
  name: string;
  unit: DeadlineUnit;
  /** 0 when the deadline has no fixed length. */
  amount: number;
  startEvent: string;
  legalRef: string;
  adliTatil: RecessRegimeId;
  /** false: the end is never moved off a holiday. */
  tatilOtelemesi?: boolean;
  /** The provision that moves the end off a holiday; the category's default when absent. */
  tatilDayanagi?: string;
  /** Shown under the rule's title. */
  notes: string;
}

export const DEADLINE_CATEGORIES: readonly DeadlineCategory[] = [
  'HMK', 'CMK', 'İİK', 'İYUK', 'Vergi', 'AYM', 'AİHM', 'KVKK', 'Tüketici',
];

const HOLIDAY_MOVE_BY_CATEGORY: Record<DeadlineCategory, string> = {
  HMK: 'HMK m.93',
  CMK: 'CMK m.39/4',
  İİK: 'İİK m.19',
  İYUK: 'İYUK m.8/2',
  Vergi: 'İYUK m.8/2',
  AYM: 'HMK m.93',
  AİHM: 'HMK m.93',
  KVKK: 'HMK m.93',
  Tüketici: 'HMK m.93',
};

export function holidayMoveProvision(rule: DeadlineRule): string {
  return rule.tatilDayanagi ?? HOLIDAY_MOVE_BY_CATEGORY[rule.category];
}

export function movesOffHolidays(rule: DeadlineRule): boolean {
  return rule.tatilOtelemesi !== false;
}

export interface RecessRegime {
  id: Exclude<RecessRegimeId, 'yok'>;
  extraDays: number;
  provision: string;
  lengthText: string;
  /** Shown when the user has not confirmed that the recess applies. */
  conditionText: string;
  /** The tick box that confirms it. */
  question: string;
}

export const RECESS_REGIMES: Readonly<Record<RecessRegime['id'], RecessRegime>> = {
  hmk: {
    id: 'hmk',
    extraDays: 7,
    provision: 'HMK m.104',
    lengthText: 'bir hafta',
    conditionText:
      'HMK m.103’te sayılan işlerden (ihtiyati tedbir ve haciz, nafaka, soybağı, velayet, işçi davaları, iflas ve konkordato, çekişmesiz yargı, ivedi işler gibi) değilse',
    question: 'Dosya adli tatile tabi (HMK m.103 istisnalarından değil)',
  },
  cmk: {
    id: 'cmk',
    extraDays: 3,
    provision: 'CMK m.331/4',
    lengthText: 'üç gün',
    conditionText: 'tutuklu işlerden ve ivedi sayılan işlerden değilse',
    question: 'Dosya adli tatile tabi (tutuklu veya ivedi iş değil)',
  },
  iyuk: {
    id: 'iyuk',
    extraDays: 7,
    provision: 'İYUK m.8/3',
    lengthText: 'yedi gün',
    conditionText:
      'görülen mahkeme adli tatilde çalışmaya ara veriyorsa (İYUK m.61: il merkezi dışında tek idare veya vergi mahkemesi olan yerler ara vermez)',
    question: 'Mahkeme adli tatilde çalışmaya ara veriyor (İYUK m.61)',
  },
};

export function recessRegime(rule: DeadlineRule): RecessRegime | null {
  return rule.adliTatil === 'yok' ? null : RECESS_REGIMES[rule.adliTatil];
}

export const DEADLINE_RULES: readonly DeadlineRule[] = [
  {
    id: 'hmk-cevap', category: 'HMK', name: 'Cevap dilekçesi süresi', unit: 'hafta', amount: 2,
    startEvent: 'Dava dilekçesinin tebliğinden', legalRef: 'HMK m.127', adliTatil: 'hmk',
    notes: 'Mahkeme, cevap hazırlamanın çok güç olduğu hâllerde talep üzerine bir defaya mahsus ve bir ayı geçmemek üzere ek süre verebilir.',
  },
  {
    id: 'hmk-bilirkisi-itiraz', category: 'HMK', name: 'Bilirkişi raporuna itiraz süresi', unit: 'hafta', amount: 2,
    startEvent: 'Bilirkişi raporunun tebliğinden', legalRef: 'HMK m.281', adliTatil: 'hmk',
    notes: 'Raporda eksik görülen hususların tamamlattırılması, belirsiz hususların açıklattırılması veya yeni bilirkişi atanması bu süre içinde istenir.',
  },
  {
    id: 'hmk-gider-avansi', category: 'HMK', name: 'Gider avansını tamamlama süresi', unit: 'hafta', amount: 2,
    startEvent: 'Eksikliği bildiren muhtıranın tebliğinden', legalRef: 'HMK m.120/2', adliTatil: 'hmk',
    notes: 'Süre kesindir; avans süresinde tamamlanmazsa dava usulden reddedilir.',
  },
  {
    id: 'hmk-kanun-yolu-harc', category: 'HMK', name: 'Kanun yolu harç ve giderlerini tamamlama süresi', unit: 'hafta', amount: 1,
    startEvent: 'Eksikliği bildiren muhtıranın tebliğinden', legalRef: 'HMK m.344, temyizde m.366', adliTatil: 'hmk',
    notes: 'Süre kesindir; eksiklik süresinde tamamlanmazsa kanun yolu başvurusundan vazgeçilmiş sayılır.',
  },
  {
    id: 'hmk-cevaba-cevap', category: 'HMK', name: 'Cevaba cevap (replik) süresi', unit: 'hafta', amount: 2,
    startEvent: 'Cevap dilekçesinin tebliğinden', legalRef: 'HMK m.136', adliTatil: 'hmk',
    notes: 'Basit yargılama usulüne tabi davalarda cevaba cevap ve ikinci cevap dilekçesi verilmez.',
  },
  {
    id: 'hmk-ikinci-cevap', category: 'HMK', name: 'İkinci cevap (düplik) süresi', unit: 'hafta', amount: 2,
    startEvent: 'Cevaba cevap dilekçesinin tebliğinden', legalRef: 'HMK m.136', adliTatil: 'hmk',
    notes: 'İkinci cevap dilekçesiyle dilekçeler aşaması tamamlanır; sonrasında iddia ve savunma kural olarak genişletilemez.',
  },
  {
    id: 'hmk-istinaf', category: 'HMK', name: 'İstinaf süresi', unit: 'hafta', amount: 2,
    startEvent: 'Kararın tebliğinden', legalRef: 'HMK m.345', adliTatil: 'hmk',
    notes: 'Süre, ilamın taraflardan her birine usulen tebliğiyle ayrı ayrı işlemeye başlar. Özel kanunlardaki farklı süreler saklıdır.',
  },
  {
    id: 'hmk-istinaf-cevap', category: 'HMK', name: 'İstinaf cevap dilekçesi süresi', unit: 'hafta', amount: 2,
    startEvent: 'İstinaf dilekçesinin tebliğinden', legalRef: 'HMK m.347', adliTatil: 'hmk',
    notes: 'Karşı taraf bu süre içinde cevap dilekçesiyle katılma yoluyla istinaf başvurusunda da bulunabilir (HMK m.348).',
  },
  {
    id: 'hmk-temyiz', category: 'HMK', name: 'Temyiz süresi', unit: 'hafta', amount: 2,
    startEvent: 'Bölge adliye mahkemesi kararının tebliğinden', legalRef: 'HMK m.361', adliTatil: 'hmk',
    notes: 'Kesin olan kararlar (HMK m.362) temyiz edilemez; temyiz sınırını karar tarihindeki tutara göre kontrol edin.',
  },
  {
    id: 'hmk-temyiz-cevap', category: 'HMK', name: 'Temyiz cevap dilekçesi süresi', unit: 'hafta', amount: 2,
    startEvent: 'Temyiz dilekçesinin tebliğinden', legalRef: 'HMK m.366 yollamasıyla m.347', adliTatil: 'hmk',
    notes: 'Karşı taraf bu süre içinde cevap dilekçesiyle katılma yoluyla temyiz başvurusunda da bulunabilir.',
  },
  {
    id: 'hmk-karar-duzeltme', category: 'HMK', name: 'Karar düzeltme (eski hukuk)', unit: 'gun', amount: 15,
    startEvent: 'Yargıtay kararının tebliğinden', legalRef: '1086 sk. HUMK m.440 (HMK geçici m.3)', adliTatil: 'hmk',
    notes: 'Yalnız bölge adliye mahkemelerinin göreve başladığı 20 Temmuz 2016’dan önce verilmiş ve geçiş hükmü kapsamında kalan kararlar için uygulanır.',
  },
  {
    id: 'hmk-yargılamanın-yenilenmesi', category: 'HMK', name: 'Yargılamanın yenilenmesi süresi', unit: 'ay', amount: 3,
    startEvent: 'Yenileme sebebinin öğrenilmesinden', legalRef: 'HMK m.377', adliTatil: 'hmk',
    notes: 'Başvuru her hâlde kararın kesinleşmesinden itibaren on yıl içinde yapılmalıdır; Avrupa İnsan Hakları Mahkemesi kararına dayanan yenilemede süre o kararın kesinleşmesinden itibaren üç aydır.',
  },
  {
    id: 'hmk-islah', category: 'HMK', name: 'Islah süresi', unit: 'gun', amount: 0,
    startEvent: 'Tahkikatın sona ermesine kadar', legalRef: 'HMK m.177', adliTatil: 'hmk',
    notes: 'Islah tahkikat sona erinceye kadar yapılabilir; aynı davada taraflardan her biri ancak bir kez ıslah yoluna başvurabilir (HMK m.176).',
  },
  {
    id: 'hmk-yenileme', category: 'HMK', name: 'Dosyanın yenilenmesi (işlemden kaldırma sonrası)', unit: 'ay', amount: 3,
    startEvent: 'İşlemden kaldırılma tarihinden', legalRef: 'HMK m.150', adliTatil: 'hmk',
    notes: 'Süresinde yenilenmeyen dava açılmamış sayılır; işlemden kaldırılan dava ancak bir kez yenilenebilir.',
  },
  {
    id: 'cmk-itiraz', category: 'CMK', name: 'İtiraz süresi', unit: 'hafta', amount: 2,
    startEvent: 'Kararın öğrenilmesinden', legalRef: 'CMK m.268', adliTatil: 'cmk',
    notes: 'İtiraz, kararı veren mercie dilekçeyle ya da tutanağa geçirilmek üzere zabıt kâtibine beyanla yapılır.',
  },
  {
    id: 'cmk-istinaf', category: 'CMK', name: 'İstinaf süresi', unit: 'hafta', amount: 2,
    startEvent: 'Hükmün gerekçesiyle birlikte tebliğinden', legalRef: 'CMK m.273', adliTatil: 'cmk',
    notes: 'İstinaf dilekçesi hükmü veren mahkemeye verilir veya tutanağa geçirilmek üzere zabıt kâtibine beyan edilir.',
  },
  {
    id: 'cmk-temyiz', category: 'CMK', name: 'Temyiz süresi', unit: 'hafta', amount: 2,
    startEvent: 'Hükmün gerekçesiyle birlikte tebliğinden', legalRef: 'CMK m.291', adliTatil: 'cmk',
    notes: 'Temyiz eden, hükmün hangi sebeplerle bozulmasını istediğini dilekçesinde veya ayrı bir layihada açıkça göstermelidir (CMK m.294).',
  },
  {
    // CMK m.308/1 as amended by Law 7499 (in force since 1.6.2024): one month.
    id: 'cmk-yct-itiraz', category: 'CMK', name: 'Yargıtay C. Başsavcılığının itiraz süresi', unit: 'ay', amount: 1,
    startEvent: 'Dosyanın Başsavcılığa teslim tarihinden', legalRef: 'CMK m.308', adliTatil: 'cmk',
    notes: 'Sanık lehine itiraz süreye bağlı değildir.',
  },
  {
    id: 'cmk-eski-hale-getirme', category: 'CMK', name: 'Eski hâle getirme talebi', unit: 'hafta', amount: 2,
    startEvent: 'Engelin kalkmasından', legalRef: 'CMK m.41', adliTatil: 'cmk',
    notes: 'Talep, engeli gösteren belgelerle birlikte sunulur ve süresinde yapılamayan işlem de bu süre içinde yapılır.',
  },
  {
    id: 'iik-odeme-emri-itiraz', category: 'İİK', name: 'Ödeme emrine itiraz (ilamsız)', unit: 'gun', amount: 7,
    startEvent: 'Ödeme emrinin tebliğinden', legalRef: 'İİK m.62', adliTatil: 'yok',
    notes: 'İtiraz sebepleriyle birlikte icra dairesine bildirilir; imzaya itiraz ayrıca ve açıkça yapılmalıdır. Kambiyo senetlerine dayalı takipte süre beş gündür (İİK m.168).',
  },
  {
    id: 'iik-satis-isteme', category: 'İİK', name: 'Haczedilen malın satışını isteme süresi', unit: 'ay', amount: 12,
    startEvent: 'Hacizden itibaren', legalRef: 'İİK m.106, m.110', adliTatil: 'yok',
    notes: 'Süresinde satış istenmezse o mal üzerindeki haciz kalkar (İİK m.110).',
  },
  {
    id: 'iik-haciz-isteme', category: 'İİK', name: 'Haciz isteme süresi', unit: 'ay', amount: 12,
    startEvent: 'Ödeme emrinin tebliğinden', legalRef: 'İİK m.78/2', adliTatil: 'yok',
    notes: 'İtiraz veya dava nedeniyle geçen süre bu bir yıllık sürede hesaba katılmaz.',
  },
  {
    id: 'iik-mal-beyani', category: 'İİK', name: 'Mal beyanı süresi', unit: 'gun', amount: 7,
    startEvent: 'Ödeme emrinin tebliğinden', legalRef: 'İİK m.60/4, m.74', adliTatil: 'yok',
    notes: 'Mal beyanında bulunmamak ve gerçeğe aykırı beyanda bulunmak İİK m.337 ve m.338 uyarınca yaptırıma bağlıdır.',
  },
  {
    id: 'iik-itirazin-iptali', category: 'İİK', name: 'İtirazın iptali davası', unit: 'ay', amount: 12,
    startEvent: 'İtirazın alacaklıya tebliğinden', legalRef: 'İİK m.67', adliTatil: 'yok',
    notes: 'Arabuluculuğun dava şartı olduğu hâllerde arabulucuya başvurudan son tutanağa kadar geçen süre bu bir yıllık sürede hesaba katılmaz.',
  },
  {
    id: 'iik-itirazin-kaldirilmasi', category: 'İİK', name: 'İtirazın kaldırılması talebi', unit: 'ay', amount: 6,
    startEvent: 'İtirazın alacaklıya tebliğinden', legalRef: 'İİK m.68', adliTatil: 'yok',
    notes: 'İtirazın kaldırılması, alacak İİK m.68’de sayılan belgelerden birine dayanıyorsa icra mahkemesinden istenir.',
  },
  {
    id: 'iik-ilamlı-icra-odeme', category: 'İİK', name: 'İlamlı icrada ödeme süresi', unit: 'gun', amount: 7,
    startEvent: 'İcra emrinin tebliğinden', legalRef: 'İİK m.32', adliTatil: 'yok',
    notes: 'İcranın geri bırakılması için icra mahkemesine itiraz (İİK m.33) da kural olarak bu süre içinde yapılır.',
  },
  {
    id: 'iik-istihkak-itiraz', category: 'İİK', name: 'İstihkak iddiasına itiraz', unit: 'gun', amount: 3,
    startEvent: 'İstihkak iddiasının bildirilmesinden', legalRef: 'İİK m.96', adliTatil: 'yok',
    notes: 'Süresinde itiraz edilmezse istihkak iddiası o takip bakımından kabul edilmiş sayılır.',
  },
  {
    id: 'iik-icra-mahkemesi-sikayet', category: 'İİK', name: 'İcra mahkemesine şikâyet', unit: 'gun', amount: 7,
    startEvent: 'Şikâyet konusu işlemin öğrenilmesinden', legalRef: 'İİK m.16', adliTatil: 'yok',
    notes: 'Bir hakkın yerine getirilmemesi veya sebepsiz sürüncemede bırakılması hâlinde şikâyet süreye bağlı değildir (İİK m.16/2).',
  },
  {
    id: 'iyuk-iptal-davasi', category: 'İYUK', name: 'İptal davası açma süresi', unit: 'gun', amount: 60,
    startEvent: 'İdari işlemin yazılı bildiriminden veya ilanından', legalRef: 'İYUK m.7', adliTatil: 'iyuk',
    notes: 'İşlemin kaldırılması, geri alınması veya değiştirilmesi için idareye başvurmak dava açma süresini durdurur (İYUK m.11). Özel kanunlardaki farklı süreler saklıdır.',
  },
  {
    id: 'iyuk-tam-yargi', category: 'İYUK', name: 'Tam yargı davası süresi', unit: 'gun', amount: 60,
    startEvent: 'İdareye başvurunun reddinin tebliğinden veya 30 günlük cevap süresinin dolmasından', legalRef: 'İYUK m.12, m.13', adliTatil: 'iyuk',
    notes: 'İdari eylemden doğan zararda idareye, eylemin öğrenilmesinden itibaren bir yıl ve her hâlde eylemden itibaren beş yıl içinde başvurulmalıdır (İYUK m.13).',
  },
  {
    id: 'iyuk-istinaf', category: 'İYUK', name: 'İstinaf süresi', unit: 'gun', amount: 30,
    startEvent: 'Kararın tebliğinden', legalRef: 'İYUK m.45', adliTatil: 'iyuk',
    notes: 'Özel kanunlardaki ve ivedi yargılama usulündeki (İYUK m.20/A) farklı süreler saklıdır.',
  },
  {
    id: 'iyuk-temyiz', category: 'İYUK', name: 'Temyiz süresi', unit: 'gun', amount: 30,
    startEvent: 'Kararın tebliğinden', legalRef: 'İYUK m.46', adliTatil: 'iyuk',
    notes: 'Temyiz edilebilecek kararlar İYUK m.46’da sayılmıştır; özel kanunlardaki ve ivedi yargılama usulündeki farklı süreler saklıdır.',
  },
  {
    id: 'iyuk-yd-itiraz', category: 'İYUK', name: 'Yürütmenin durdurulması kararına itiraz', unit: 'gun', amount: 7,
    startEvent: 'Kararın tebliğinden', legalRef: 'İYUK m.27', adliTatil: 'iyuk',
    notes: 'İtiraz bir defaya mahsus yapılabilir; itiraz üzerine verilen karar kesindir.',
  },
  {
    id: 'vergi-dava-acma', category: 'Vergi', name: 'Vergi davası açma süresi (ihbarname)', unit: 'gun', amount: 30,
    startEvent: 'Vergi/ceza ihbarnamesinin tebliğinden', legalRef: 'İYUK m.7', adliTatil: 'iyuk',
    notes: 'Tarhiyat sonrası uzlaşma veya cezalarda indirim başvurusu dava açma süresini etkiler; bu başvurulardan sonra süreyi ayrıca kontrol edin.',
  },
  {
    id: 'vergi-odeme-emri-dava', category: 'Vergi', name: 'Ödeme emrine karşı dava süresi', unit: 'gun', amount: 15,
    startEvent: 'Ödeme emrinin tebliğinden', legalRef: '6183 sk. m.58', adliTatil: 'iyuk',
    notes: 'Dava, borcun bulunmadığı, kısmen ödendiği veya zamanaşımına uğradığı iddiasıyla açılabilir.',
  },
  {
    id: 'vergi-uzlasma', category: 'Vergi', name: 'Tarhiyat sonrası uzlaşma talebi', unit: 'gun', amount: 30,
    startEvent: 'İhbarnamenin tebliğinden', legalRef: 'VUK ek m.1 ve Uzlaşma Yönetmeliği', adliTatil: 'yok',
    tatilDayanagi: 'VUK m.18',
    notes: 'Uzlaşma talebi dava açma süresini etkiler; uzlaşma sağlanamazsa dava açma süresini ayrıca hesaplayın.',
  },
  {
    id: 'vergi-cezalarda-indirim', category: 'Vergi', name: 'Cezalarda indirim başvurusu', unit: 'gun', amount: 30,
    startEvent: 'İhbarnamenin tebliğinden', legalRef: 'VUK m.376', adliTatil: 'yok',
    tatilDayanagi: 'VUK m.18',
    notes: 'İndirimden yararlanmak için dava açılmamalı ve kalan vergi ile ceza kanuni sürede ödenmeli ya da teminat gösterilmelidir.',
  },
  {
    id: 'aym-bireysel-basvuru', category: 'AYM', name: 'Bireysel başvuru süresi', unit: 'gun', amount: 30,
    startEvent: 'Başvuru yollarının tüketilmesinden (yol yoksa ihlalin öğrenilmesinden)', legalRef: '6216 sk. m.47/5', adliTatil: 'yok',
    tatilOtelemesi: false,
    notes: 'Haklı mazeret nedeniyle süresinde başvuramayanlar, mazeretin kalktığı tarihten itibaren on beş gün içinde mazeretlerini belgeleyerek başvurabilir.',
  },
  {
    id: 'aihm-bireysel-basvuru', category: 'AİHM', name: 'Bireysel başvuru süresi', unit: 'ay', amount: 4,
    startEvent: 'İç hukuktaki nihai kararın tarihinden (tebliğ edilmişse tebliğinden)', legalRef: 'AİHS m.35/1 (15 No.lu Protokol)', adliTatil: 'yok',
    tatilOtelemesi: false,
    notes: '15 No.lu Protokolle süre altı aydan dört aya indirildi; 1 Şubat 2022’den sonra kesinleşen kararlarda dört ay uygulanır.',
  },
  {
    id: 'kvkk-veri-sorumlusu-cevap', category: 'KVKK', name: 'Veri sorumlusunun başvuruya cevap süresi', unit: 'gun', amount: 30,
    startEvent: 'Başvurunun veri sorumlusuna ulaşmasından', legalRef: 'KVKK m.13', adliTatil: 'yok',
    tatilOtelemesi: false,
    notes: 'Veri sorumlusu talebi en kısa sürede ve en geç otuz gün içinde ücretsiz sonuçlandırır; işlem ayrıca maliyet gerektiriyorsa Kurulun belirlediği ücret alınabilir.',
  },
  {
    id: 'kvkk-kurul-sikayet', category: 'KVKK', name: 'Kurul’a şikâyet (cevaptan itibaren)', unit: 'gun', amount: 30,
    startEvent: 'Veri sorumlusunun cevabının öğrenilmesinden', legalRef: 'KVKK m.14/1', adliTatil: 'yok',
    tatilOtelemesi: false,
    notes: 'Veri sorumlusuna başvuru yolu tüketilmeden şikâyet yoluna gidilemez (KVKK m.14/2). Başvurudan itibaren 60 günlük en son gün ayrıca geçerlidir.',
  },
  {
    id: 'kvkk-kurul-sikayet-mutlak', category: 'KVKK', name: 'Kurul’a şikâyet (başvurudan itibaren, en son gün)', unit: 'gun', amount: 60,
    startEvent: 'Veri sorumlusuna başvuru tarihinden', legalRef: 'KVKK m.14/1', adliTatil: 'yok',
    tatilOtelemesi: false,
    notes: 'Cevap gelmese ya da geç gelse de şikâyet, başvuru tarihinden itibaren en geç altmış gün içinde yapılmalıdır.',
  },
  {
    id: 'tuketici-hakem-itiraz', category: 'Tüketici', name: 'Tüketici hakem heyeti kararına itiraz', unit: 'hafta', amount: 2,
    startEvent: 'Kararın tebliğinden', legalRef: '6502 sk. m.70/3', adliTatil: 'yok',
    notes: 'İtiraz tüketici mahkemesine yapılır; itiraz, hakem heyeti kararının icrasını kendiliğinden durdurmaz.',
  },
  {
    id: 'tuketici-ayipli-mal', category: 'Tüketici', name: 'Ayıplı maldan sorumluluk (zamanaşımı)', unit: 'ay', amount: 24,
    startEvent: 'Malın tüketiciye tesliminden', legalRef: '6502 sk. m.12', adliTatil: 'yok',
    tatilOtelemesi: false,
    notes: 'Konut veya tatil amaçlı taşınmazlarda süre beş yıldır; ayıp ağır kusur veya hileyle gizlenmişse zamanaşımı uygulanmaz.',
  },
];

const RULES_BY_ID = new Map(DEADLINE_RULES.map((r) => [r.id, r]));

export function findDeadlineRule(id: string): DeadlineRule | null {
  return RULES_BY_ID.get(id) ?? null;
}

export function rulesOfCategory(category: DeadlineCategory): DeadlineRule[] {
  return DEADLINE_RULES.filter((r) => r.category === category);
}

const UNIT_TEXT: Record<DeadlineUnit, string> = { gun: 'gün', hafta: 'hafta', ay: 'ay' };

/** "2 hafta", or "Belirli bir gün/hafta yok" for a rule without a fixed length. */
export function ruleLengthText(rule: DeadlineRule): string {
  return rule.amount > 0 ? `${rule.amount} ${UNIT_TEXT[rule.unit]}` : 'Belirli bir gün/hafta yok';
}

/** "tebliğden itibaren 2 hafta (HMK m.345)"; "" for an unknown id. */
export function deadlineSummary(ruleId: string): string {
  const rule = findDeadlineRule(ruleId);
  if (!rule) return '';
  return `tebliğden itibaren ${rule.amount} ${UNIT_TEXT[rule.unit]} (${rule.legalRef})`;
}
