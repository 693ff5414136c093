import { describe, expect, it } from 'vitest';
import { hataCevir } from './hatalar';

describe('backend error mapping', () => {
  it.each([
    [403, '{"error":"Bu işlem için yetkiniz yok.","code":"forbidden"}', 'Bu işlem için yetkiniz yok.', 'forbidden'],
    [409, '{"error":"Zaten paylaşıldı","code":"already_shared"}', 'Zaten paylaşıldı', 'already_shared'],
    [401, '{"error":"login","code":"login_required"}', 'Oturumunuz yenilendi, lütfen işlemi tekrar deneyin.', 'login_required'],
    [403, '{"error":"Hesap kapalı","code":"banned"}', 'Hesap kapalı', 'banned'],
    [500, '{"error":"","code":"x"}', 'Sunucuda bir sorun oluştu, lütfen tekrar deneyin. (kod 500)', 'x'],
    [502, '<html>Bad gateway</html>', 'Sunucuda bir sorun oluştu, lütfen tekrar deneyin. (kod 502)', null],
    [500, '', 'Sunucuda bir sorun oluştu, lütfen tekrar deneyin. (kod 500)', null],
    [400, '{"message":"Geçersiz istek","code":"PGRST100"}', 'Geçersiz istek', 'PGRST100'],
    [400, '{"error":{"message":"iç içe"},"code":"role"}', 'iç içe', 'role'],
  ])('status %i body %s', (status, body, message, code) => {
    expect(hataCevir(status, body)).toEqual({ message, code });
  });
});
