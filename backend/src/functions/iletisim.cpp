// adlix-iletisim: the contact form. The message is kept and forwarded to support by mail.
#include <iostream>

#include "auth/mail.h"
#include "functions/builtin.h"

namespace mizanet::backend {
FunctionReply iletisim(const FunctionCall& call) {
  const std::string name = body_text(call.body, "name");
  const std::string email = body_text(call.body, "email");
  const std::string subject = body_text(call.body, "subject");
  const std::string message = body_text(call.body, "message");
  // The honeypot field: people leave it empty; a filled one is answered as sent and dropped.
  if (!body_text(call.body, "website").empty()) return {200, {{"ok", true}}};
  if (message.empty() || message.size() > 5000 * 4) {
    return function_error(400, "invalid", "Mesaj boş olamaz ve 5000 karakteri aşamaz.");
  }
  if (email.find('@') == std::string::npos || email.size() > 254) {
    return function_error(400, "invalid_email", "Geçerli bir e-posta adresi yazın.");
  }
  auto lease = call.gw.admin->acquire();
  if (!lease) return function_error(500, "internal", "Mesaj gönderilemedi, lütfen tekrar deneyin.");
  auto stored = lease.value()->exec(
      "INSERT INTO public.iletisim_mesajlari (user_id, ad, email, konu, mesaj) "
      "VALUES (nullif($1, '')::uuid, left($2, 200), left($3, 254), left($4, 100), $5)",
      {call.user_id, name, email, subject, message});
  if (!stored.ok) {
    std::cerr << "[iletisim] " << stored.error.message << "\n";
    return function_error(500, "internal", "Mesaj gönderilemedi, lütfen tekrar deneyin.");
  }
  auto mailed = send_mail(
      call.gw.settings.smtp, call.gw.layout.outbox(),
      {call.gw.settings.support_email, "İletişim formu: " + subject,
       "Gönderen: " + name + " <" + email + ">\n\n" + message + "\n"});
  if (!mailed) std::cerr << "[iletisim] " << mailed.error() << "\n";
  return {200, {{"ok", true}}};
}

}  // namespace mizanet::backend
