// adlix-iletisim: the contact form. The message is kept and forwarded to support by mail.
#include <iostream>
#include <regex>

#include "auth/mail.h"
#include "functions/builtin.h"

namespace mizanet::backend {
namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Characters, not bytes: the form counts what the user sees.
std::size_t characters(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// The form's own rule, so a message the form accepts is never refused here.
bool plausible_email(const std::string& email) {
  static const std::regex shape(R"(^[^\s@]+@[^\s@]+\.[^\s@]{2,}$)");
  return email.size() <= 254 && std::regex_match(email, shape);
}

}  // namespace

FunctionReply iletisim(const FunctionCall& call) {
  const std::string name = body_text(call.body, "name");
  const std::string email = body_text(call.body, "email");
  const std::string subject = body_text(call.body, "subject");
  const std::string message = body_text(call.body, "message");
  // The honeypot field: people leave it empty; a filled one is answered as sent and dropped.
  if (!body_text(call.body, "website").empty()) return {200, {{"ok", true}}};
  if (characters(trimmed(name)) < 2) return function_error(400, "invalid", "Lütfen adınızı girin.");
  if (!plausible_email(trimmed(email))) {
    return function_error(400, "invalid_email", "Geçerli bir e-posta adresi girin.");
  }
  if (characters(trimmed(message)) < 10) {
    return function_error(400, "invalid", "Mesajınız en az 10 karakter olmalı.");
  }
  if (characters(message) > 5000) {
    return function_error(400, "invalid", "Mesajınız en çok 5000 karakter olabilir.");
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
