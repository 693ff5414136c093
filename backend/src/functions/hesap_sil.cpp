// adlix-hesap-sil: deletes the caller's account and everything that hangs on it.
#include <iostream>

#include "functions/builtin.h"
#include "storage/storage_api.h"

namespace mizanet::backend {

FunctionReply hesap_sil(const FunctionCall& call) {
  const auto& body = call.body;
  if (!body.contains("confirm") || body["confirm"] != "HESABIMI SİL") {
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
    // Every table that belongs to a user refers to auth.users with ON DELETE CASCADE.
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
