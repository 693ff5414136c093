// adlix-hesap-sil: deletes the caller's account and everything that hangs on it.
#include <iostream>
#include <string_view>

#include "functions/builtin.h"
#include "storage/storage_api.h"

namespace mizanet::backend {
namespace {

// The form enables the button on the trimmed phrase but sends what was typed.
bool confirmed(const std::string& typed) {
  std::string_view text = typed;
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text == "HESABIMI SİL";
}

}  // namespace

FunctionReply hesap_sil(const FunctionCall& call) {
  const auto& body = call.body;
  if (!confirmed(body_text(body, "confirm"))) {
    return function_error(400, "confirm", "Onay metni eksik: \"HESABIMI SİL\" yazılmalı.");
  }
  const std::string reason = body_text(body, "sebep");
  if (body.contains("sebep") && !body["sebep"].is_string() && !body["sebep"].is_null()) {
    return function_error(400, "invalid", "Silme nedeni tanınmıyor.");
  }
  static const char* kReasons[] = {"", "yetersiz", "gizlilik", "kullanmiyorum", "baska_arac", "diger"};
  bool known = false;
  for (const char* r : kReasons) known = known || reason == r;
  if (!known) return function_error(400, "invalid", "Silme nedeni tanınmıyor.");
  const std::string note = body_text(body, "sebep_not");
  auto lease = call.gw.admin->acquire();
  if (!lease) return function_error(500, "internal", "Hesap silinemedi.");
  std::vector<std::string> files;
  auto outcome = in_transaction(*lease.value().operator->(), [&](PgConnection& c) {
    auto owned = c.exec("SELECT id FROM storage.objects WHERE owner = $1", {call.user_id});
    if (!owned.ok) return owned;
    for (const auto& row : owned.rows.rows) files.push_back(*row[0]);
    // The reason is kept without anything that names the person.
    auto noted = c.exec(
        "INSERT INTO public.hesap_silme_nedenleri (sebep, sebep_not) VALUES ($1, left($2, 2000))",
        {reason, note});
    if (!noted.ok) return noted;
    // Colleagues keep an office whose owner leaves.
    auto handed = c.exec("SELECT public.org_owner_departs($1::uuid)", {call.user_id});
    if (!handed.ok) return handed;
    // Contact messages name the sender; their link to the account alone would only be cut.
    auto messages = c.exec("DELETE FROM public.iletisim_mesajlari WHERE user_id = $1", {call.user_id});
    if (!messages.ok) return messages;
    // Every other table that belongs to a user refers to auth.users with ON DELETE CASCADE.
    return c.exec("DELETE FROM auth.users WHERE id = $1", {call.user_id});
  });
  if (!outcome.ok) {
    std::cerr << "[hesap-sil] " << outcome.error.message << "\n";
    return function_error(500, "internal", "Hesap silinemedi.");
  }
  // The rows went with the account; their bytes go now.
  remove_object_files(call.gw, files);
  return {200, {{"ok", true}}};
}

}  // namespace mizanet::backend
