// OKUBENI.txt: what the package holds, how many of each, and what was left out.
import { tarihSaat } from './zaman';

export interface PaketSayilari {
  sohbet: number;
  belge: number;
  hatirlatici: number;
  // Left out because the package reached its size limit.
  sinirdaKalan: string[];
  // Failed to download.
  inmeyen: string[];
  // Set when the list of stored documents could not be read at all.
  belgeListesiHatasi: string | null;
}

export function okubeniMetni(s: PaketSayilari, hazirlanma: Date, sinirMiB: number): string {
  const atlanan = s.sinirdaKalan.length + s.inmeyen.length;
  const satirlar = [
    'MİZANET AI — KİŞİSEL VERİ PAKETİ',
    '',
    `Hazırlanma zamanı: ${tarihSaat(hazirlanma)} (İstanbul saati)`,
    '',
    'UYARI: Bu paket hesabınızdaki kayıtların tamamını içerir ve müvekkil bilgileri gibi kişisel veriler barındırabilir.',
    'Paketi güvenli bir yerde saklayın; başkalarıyla paylaşırken dikkatli olun.',
    '',
    'İÇİNDEKİLER',
    '',
    `- veriler.json: Hesap bilgileriniz ve her tablodaki kayıtlarınız, makinece okunabilir JSON olarak.`,
    `- sohbetler/ (${s.sohbet} sohbet): Her sohbet, tarayıcıda açılabilen ayrı bir HTML sayfası.`,
    `- belgeler/ (${s.belge} belge): Dosyalarınıza yüklediğiniz belgeler, dosya adına göre klasörlerde.`,
    `- Pakete alınamayan belgeler: ${atlanan}`,
    `- takvim.ics (${s.hatirlatici} hatırlatıcı): Takvim uygulamanıza aktarabileceğiniz hatırlatıcılar${s.hatirlatici ? '.' : ' (hatırlatıcı olmadığı için dosya yok).'}`,
    '- OKUBENI.txt: Bu açıklama.',
  ];
  if (s.belgeListesiHatasi) {
    satirlar.push('', `Belge listesi alınamadı (${s.belgeListesiHatasi}); belgeler bu pakette yok. Paketi daha sonra yeniden indirin.`);
  }
  if (s.sinirdaKalan.length) {
    satirlar.push(
      '',
      `Paket ${sinirMiB} MB sınırına ulaştığı için şu ${s.sinirdaKalan.length} belge eklenmedi; bunları uygulamadan tek tek indirebilirsiniz:`,
      ...s.sinirdaKalan.map((ad) => `  ${ad}`),
    );
  }
  if (s.inmeyen.length) {
    satirlar.push('', `Şu ${s.inmeyen.length} belge indirilemedi; paketi daha sonra yeniden indirmeyi deneyin:`, ...s.inmeyen.map((ad) => `  ${ad}`));
  }
  return satirlar.join('\r\n') + '\r\n';
}
