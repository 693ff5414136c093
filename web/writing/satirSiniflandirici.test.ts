import { davaDilekcesi } from './test-fixtures/ornekler';
import { describe, expect, it } from 'vitest';
import { satirlaraAyir, type SatirTuru } from './index';

const turler = (metin: string): SatirTuru[] => satirlaraAyir(metin).map((s) => s.tur);

const KIMLIKTE = 'DAVACI: Ali Veli\n';
const GOVDEDE = 'DAVACI: Ali Veli\nAÇIKLAMALAR\n';

describe('satirlaraAyir', () => {
  it('classifies every line of a claim petition', () => {
    const metin = davaDilekcesi();
    expect(turler(metin)).toEqual([
      'mahkeme', 'bos',
      'etiket', 'kimlik', 'etiket', 'kimlik', 'etiket', 'etiket', 'etiket', 'bos',
      'bolum', 'bos',
      'madde', 'madde', 'madde', 'madde', 'madde', 'govde', 'govde', 'bos', 'bos',
      'etiket', 'etiket', 'bos',
      'bolum', 'govde', 'imza', 'imza', 'imza',
      'bolum', 'madde', 'madde', 'madde', 'bos',
    ]);
  });

  it.each<[string, string, SatirTuru[]]>([
    ['court lines at the top', "T.C.\nANKARA 3. İŞ MAHKEMESİ'NE", ['mahkeme', 'mahkeme']],
    ['a sentence at the top is body text', 'Bu dilekçe ile mahkemenize aşağıdaki hususları saygıyla bildiririz.', ['govde']],
    ['a short sentence at the top is still a heading', 'Mahkemenize aşağıdaki hususları bildiririz.', ['mahkeme']],
    ['known labels in any case, dotted or dotless', 'Davacı : A\nDAVACİ: B\nDavalilar: C\nŞÜPHELİ LER: D', ['etiket', 'etiket', 'etiket', 'etiket']],
    ['identity number label, points and spaces optional', 'TC Kimlik No : 1\nT.C.KİMLİK NO: 2', ['etiket', 'etiket']],
    ['an upper-case label of up to five words', `${KIMLIKTE}İHTARNAME KONUSU VE TALEP: x`, ['etiket', 'etiket']],
    ['six words are no label', `${KIMLIKTE}BU ÇOK UZUN BİR ETİKET ADI: x`, ['etiket', 'kimlik']],
    ['a colon followed by a slash is no label', `${KIMLIKTE}KAYIT:/2024`, ['etiket', 'kimlik']],
    ['indented label under a party', `${KIMLIKTE}   T.C. Kimlik No: 12345678901`, ['etiket', 'kimlik']],
    ['unindented free line under a party', `${KIMLIKTE}Ankara Cad. No 5`, ['etiket', 'kimlik']],
    ['section headings with or without colon', `${KIMLIKTE}Açıklamalar :\nHUKUKİ DELİLLER`, ['etiket', 'bolum', 'bolum']],
    ['Roman-numbered headings, lower case too', `${KIMLIKTE}I. OLAYLAR\nii. hukuki değerlendirme`, ['etiket', 'bolum', 'bolum']],
    ['a heading with a value is a label line', `${KIMLIKTE}I. OLAYLAR: anlatılacaktır`, ['etiket', 'etiket']],
    ['item forms', `${GOVDEDE}1. a\n12) b\n3- c\nb) d\n- e\n• f`, ['etiket', 'bolum', 'madde', 'madde', 'madde', 'madde', 'madde', 'madde']],
    ['not items', `${GOVDEDE}123. a\n1.b\nB) c`, ['etiket', 'bolum', 'govde', 'govde', 'govde']],
    ['short upper-case line is a heading unless it ends a sentence', `${GOVDEDE}TALEPLERİMİZ\nBU NEDENLE DAVA AÇILMIŞTIR.`, ['etiket', 'bolum', 'bolum', 'govde']],
    ['upper-case line over 90 characters is body', `${GOVDEDE}${'A'.repeat(91)}`, ['etiket', 'bolum', 'govde']],
    ['closing line, then signature', `${GOVDEDE}Saygılarımla arz ederim.\n15.03.2026\nAv. X`, ['etiket', 'bolum', 'govde', 'imza', 'imza']],
    ['attachments only after the signature', `${GOVDEDE}Gereğini arz ederim.\nAv. X\nEKLER:\nVekaletname`, ['etiket', 'bolum', 'govde', 'imza', 'bolum', 'madde']],
    ['"EK" straight after the closing line', `${GOVDEDE}Talep ederim.\nEK-1 Vekaletname\nDekont`, ['etiket', 'bolum', 'govde', 'bolum', 'madde']],
    ['a month name is not an attachment heading', `${GOVDEDE}Talep ederim.\nEkim 2026\nAv. X`, ['etiket', 'bolum', 'govde', 'imza', 'imza']],
    ['no closing: no signature, attachments are plain lines', `${GOVDEDE}EKLER:\nVekaletname`, ['etiket', 'bolum', 'bolum', 'govde']],
    ['Windows and old Mac line ends', 'A\r\nB\rC', ['mahkeme', 'mahkeme', 'mahkeme']],
  ])('%s', (_ad, metin, beklenen) => {
    expect(turler(metin)).toEqual(beklenen);
  });

  it('keeps each line as written and marks the end of the label', () => {
    const [satir] = satirlaraAyir('DAVACI      : Ali: Veli\r\n');
    expect(satir).toEqual({ tur: 'etiket', metin: 'DAVACI      : Ali: Veli', etiketSonu: 13 });
  });
});
