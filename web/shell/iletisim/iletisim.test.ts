import { describe, expect, it } from 'vitest';
import { formHatasi, type IletisimFormu } from './iletisim';

const gecerli: IletisimFormu = { name: 'Ayşe', email: 'ayse@ornek.com.tr', subject: 'Genel soru', message: 'Merhaba, bir sorum var.', website: '' };

describe('contact form checks', () => {
  it.each([
    [{}, null],
    [{ name: ' A ' }, 'Lütfen adınızı girin.'],
    [{ email: 'ayse ornek@ornek.com' }, 'Geçerli bir e-posta adresi girin.'],
    [{ email: 'ayse@ornek' }, 'Geçerli bir e-posta adresi girin.'],
    [{ email: 'ayse@ornek.c' }, 'Geçerli bir e-posta adresi girin.'],
    [{ email: 'ayse@@ornek.com' }, 'Geçerli bir e-posta adresi girin.'],
    [{ email: ' ayse@ornek.av.tr ' }, null],
    [{ message: '  kısa     ' }, 'Mesajınız en az 10 karakter olmalı.'],
    [{ message: '1234567890' }, null],
    // The first failing check speaks.
    [{ name: '', email: 'x', message: '' }, 'Lütfen adınızı girin.'],
  ])('%j', (degisiklik, beklenen) => {
    expect(formHatasi({ ...gecerli, ...degisiklik })).toBe(beklenen);
  });
});
