// The legal documents shown in the consent reader. The full texts live on the web site; the
// reader shows the summary that the user approves, with a link to the page.

export interface Belge {
  id: 'kullanim-kosullari' | 'yasal-uyari' | 'gizlilik' | 'kvkk';
  ad: string;
  yol: string;
  yururluk: string;
  guncelleme: string;
  paragraflar: string[];
}

export const BELGELER: Record<Belge['id'], Belge> = {
  'kullanim-kosullari': {
    id: 'kullanim-kosullari',
    ad: 'Kullanım Koşulları',
    yol: '/kullanim-kosullari',
    yururluk: '23 Eylül 2026',
    guncelleme: '23 Eylül 2026',
    paragraflar: [
      'Mizanet AI, avukatların ve büro çalışanlarının araştırma ve taslak hazırlama işlerini hızlandıran bir yazılım hizmetidir. Hizmeti kullanan kişi, hesabını yalnızca kendisi kullanır ve giriş bilgilerini kimseyle paylaşmaz.',
      'Hizmet bir hukuk bürosu değildir; avukatlık ya da hukuki danışmanlık hizmeti sunmaz. Yapay zeka çıktıları hata içerebilir. Çıktıları mahkemeye, müvekkile ya da bir kuruma sunmadan önce kaynağından doğrulamak kullanıcının sorumluluğundadır.',
      'Kullanıcı, hizmete yüklediği belgeler üzerinde gerekli yetkiye sahip olduğunu ve müvekkil sırrını korumak için gerekli özeni göstereceğini kabul eder.',
      'Hizmetin kötüye kullanılması, otomatik toplu sorgu, başkasının hesabına erişim ya da hukuka aykırı içerik üretme girişimi hesabın askıya alınmasına veya kapatılmasına yol açabilir. Kapatılan hesaplardaki veriler 30 gün içinde indirilebilir, sonra kalıcı olarak silinir.',
      'Koşullar değiştiğinde yeni sürüm uygulamada ve web sitesinde yayımlanır; önemli değişiklikler için yeniden onay istenir.',
    ],
  },
  'yasal-uyari': {
    id: 'yasal-uyari',
    ad: 'Yasal Uyarı',
    yol: '/yasal-uyari',
    yururluk: '23 Eylül 2026',
    guncelleme: '23 Eylül 2026',
    paragraflar: [
      'Mizanet AI tarafından üretilen yanıtlar, özetler, dilekçe taslakları ve süre hesapları yalnızca bilgi amaçlıdır ve bir avukatın mesleki değerlendirmesinin yerini tutmaz.',
      'Kararlar, mevzuat ve Resmî Gazete içerikleri kamuya açık kaynaklardan derlenir; eksik, gecikmeli ya da hatalı olabilir. Hak düşürücü süreler başta olmak üzere her sonucu resmî kaynaktan teyit edin.',
      'Hizmetin kullanımından doğan zararlardan, yürürlükteki mevzuatın izin verdiği ölçüde sorumluluk kabul edilmez.',
    ],
  },
  gizlilik: {
    id: 'gizlilik',
    ad: 'Gizlilik Politikası',
    yol: '/gizlilik',
    yururluk: '23 Eylül 2026',
    guncelleme: '23 Eylül 2026',
    paragraflar: [
      'Hesabınız için adınızı, e-posta adresinizi ve kullanım kayıtlarınızı işleriz. Yüklediğiniz belgeler yalnızca sizin ve yetki verdiğiniz büro üyelerinin erişebileceği biçimde saklanır.',
      'Yapay zekaya gönderilen metinlerdeki kişisel veriler, gönderilmeden önce cihazınızda maskelenir ve yanıt ekranınıza gelirken geri yerleştirilir.',
      'Verilerinizi reklam amacıyla satmayız ve üçüncü kişilerle paylaşmayız; yalnızca hizmeti sunmak için gerekli altyapı sağlayıcılarıyla sözleşmeler çerçevesinde paylaşılır.',
      'Ayarlar bölümünden verilerinizin tamamını indirebilir, hesabınızın silinmesini isteyebilirsiniz.',
    ],
  },
  kvkk: {
    id: 'kvkk',
    ad: 'KVKK Aydınlatma Metni',
    yol: '/kvkk',
    yururluk: '23 Eylül 2026',
    guncelleme: '23 Eylül 2026',
    paragraflar: [
      '6698 sayılı Kişisel Verilerin Korunması Kanunu uyarınca veri sorumlusu sıfatıyla, kimlik ve iletişim verilerinizi, işlem güvenliği verilerinizi ve kullanım kayıtlarınızı; üyelik sözleşmesinin kurulması ve ifası, bilgi güvenliğinin sağlanması ve yasal yükümlülüklerin yerine getirilmesi amaçlarıyla işliyoruz.',
      'Verileriniz, Kanun’un 5. maddesinin 2. fıkrasının (c), (ç) ve (f) bentlerindeki hukuki sebeplere dayanılarak elektronik ortamda toplanır.',
      'Kanun’un 11. maddesi kapsamındaki haklarınızı kullanmak için destek adresimize yazabilirsiniz. Başvurularınız en geç 30 gün içinde sonuçlandırılır.',
    ],
  },
};

export const GRUPLAR = {
  terms: ['kullanim-kosullari', 'yasal-uyari', 'gizlilik'] as Belge['id'][],
  kvkkNotice: ['kvkk'] as Belge['id'][],
};
