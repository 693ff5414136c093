// Time to classify a petition, write it as Word and UDF, and read a long UDF back.
// Run: npx vitest bench --run writing/dilekceCiktilari.bench.ts
import { bench, describe } from 'vitest';
import { buildUdfBytes, extractUdfText } from '../practice/udf';
import { buildDocxBytes, satirlaraAyir } from './index';

// Measured through LibreOffice: about 2,200 characters of this text fill one page of the court layout.
const SAYFA_BASINA_KARAKTER = 2200;

const PARAGRAF =
  'Davalı şirket, müvekkile ait çağrı merkezinde çalışan işçilerin ücretlerini ödememiş; ödeme günü geçmesine ' +
  'rağmen ihtarname gönderilmiş, buna karşın ödeme yapılmamıştır. Bu nedenle ödenmeyen bedelin faiziyle tahsili gerekmiştir.';

function dilekce(sayfa: number): string {
  const bas = [
    "İSTANBUL ANADOLU NÖBETÇİ ASLİYE TİCARET MAHKEMESİ'NE", '',
    'DAVACI          : Çağlar ÖZTÜRK', '                  Bağdat Caddesi No:15/3 Kadıköy/İSTANBUL',
    'DAVALI          : [DAVALI_UNVANI]', 'KONU            : Alacak', '', 'AÇIKLAMALAR:', '',
  ];
  const govde: string[] = [];
  for (let n = 1, uzunluk = 0; uzunluk < sayfa * SAYFA_BASINA_KARAKTER; n++) {
    const satir = n % 5 === 0 ? `${n % 90}.\tMadde ${n}: ${PARAGRAF}` : n % 7 === 0 ? `${'ARA BAŞLIK'} ${n}` : PARAGRAF;
    govde.push(satir);
    uzunluk += satir.length + 1;
  }
  const son = ['Saygılarımla arz ve talep ederim.', '                                        15.03.2026', '                                        Av. Şule IŞIK', 'EKLER:', '1. Vekâletname'];
  return [...bas, ...govde, ...son].join('\n');
}

const elliSayfa = dilekce(50);
const ikiYuzSayfaUdf = buildUdfBytes(dilekce(200));

describe(`50 sayfalık dilekçe (${elliSayfa.length.toLocaleString('tr-TR')} karakter)`, () => {
  bench('satırları sınıflandır', () => {
    satirlaraAyir(elliSayfa);
  });
  bench('DOCX yaz', async () => {
    await buildDocxBytes(elliSayfa, 'dilekce.docx');
  }, { time: 3000 });
  bench('UDF yaz', () => {
    buildUdfBytes(elliSayfa);
  });
});

describe(`200 sayfalık UDF (${ikiYuzSayfaUdf.length.toLocaleString('tr-TR')} bayt)`, () => {
  bench('UDF oku', () => {
    const sonuc = extractUdfText(ikiYuzSayfaUdf);
    if (!sonuc.tamam) throw new Error(sonuc.hata);
  });
});
