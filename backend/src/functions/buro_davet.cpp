// adlix-buro-davet: office invitations. "katil" asks to join through a link, "yanit" answers
// a join request, "link" mails the office's invitation link. The office procedures decide,
// running as the caller; their code words become the statuses the client expects.
#include <iostream>

#include "auth/mail.h"
#include "functions/builtin.h"

namespace mizanet::backend {
namespace {

// Matches on substrings of the procedure's message, checked in order, so a message holding both
// login_required and invalid_link gets 401. P0001 is a PostgreSQL raised exception, whose text is
// shown to the user; 22P02 covers a malformed uuid. Anything else is logged, and the client gets
// only a generic 500.
FunctionReply refusal(const PgError& error) {
  const std::string& text = error.message;
  const auto has = [&](const char* word) { return text.find(word) != std::string::npos; };
  if (has("login_required")) return {401, {{"error", text}, {"code", "login_required"}}};
  if (has("invalid_link")) return {404, {{"error", text}, {"code", "invalid_link"}}};
  if (has("already_in_org")) {
    return {409, {{"error", "Zaten bir büroya bağlısınız. Önce mevcut bürodan ayrılın."}, {"code", "already_in_org"}}};
  }
  if (error.sqlstate == "P0001") return {400, {{"error", text}}};
  if (error.sqlstate == "22P02") return {400, {{"error", "İstek kimliği geçersiz."}}};
  std::cerr << "[buro-davet] " << error.sqlstate << " " << text << "\n";
  return {500, {{"error", "İşlem tamamlanamadı."}}};
}

// Percent-encodes every byte outside letters, digits and "-_.~". For example, a space (0x20)
// becomes "%20", and byte 0xC4 becomes "%C4": the high nibble 12 gives 'C' and the low nibble 4
// gives '4'.
std::string url_encode(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      static const char* hex = "0123456789ABCDEF";
      out += {'%', hex[c >> 4], hex[c & 15]};
    }
  }
  return out;
}

}  // namespace

// Dispatches on "action". Any other value, including a missing one, gets a 400 that names it.
FunctionReply buro_davet(const FunctionCall& call) {
  const std::string action = body_text(call.body, "action");
  if (action == "katil") {
    const std::string token = body_text(call.body, "token");
    auto r = run_as_caller(call, "SELECT public.org_join_request($1)::text", {token});
    if (!r.ok) return refusal(r.error);
    // The procedure's JSON comes back as text and is parsed, so the client receives its object
    // unchanged.
    return {200, nlohmann::json::parse(*r.rows.at(0, 0))};
  }
  if (action == "yanit") {
    // The id must be a JSON string. Text that is not a uuid then fails the ::uuid cast with 22P02,
    // which refusal turns into a 400.
    if (!call.body.contains("id") || !call.body["id"].is_string()) {
      return {400, {{"error", "İstek kimliği eksik."}}};
    }
    // Only a boolean true accepts. A missing field, or the string "true", declines.
    const bool accept = call.body.contains("accept") && call.body["accept"] == true;
    // An absent, empty or non-string role falls back to "uye".
    const std::string role = body_text(call.body, "role").empty() ? "uye" : body_text(call.body, "role");
    auto r = run_as_caller(call, "SELECT public.org_answer_request($1::uuid, $2::boolean, $3)",
                           {call.body["id"].get<std::string>(), accept ? "true" : "false", role});
    if (!r.ok) return refusal(r.error);
    return {200, {{"ok", true}}};
  }
  if (action == "link") {
    const std::string email = body_text(call.body, "email");
    // One address: anything that could turn it into a list or a second header is refused.
    const bool single = email.find_first_of(" \t\r\n<>,;\"") == std::string::npos;
    if (email.find('@') == std::string::npos || email.size() > 254 || !single) {
      return {400, {{"error", "invalid_email: geçerli bir e-posta adresi girin"}}};
    }
    // The token procedure also runs as the caller. Its JSON carries the "token" and "org_name"
    // used below.
    auto r = run_as_caller(call, "SELECT public.org_invite_token()::text", {});
    if (!r.ok) return refusal(r.error);
    const auto invite = nlohmann::json::parse(*r.rows.at(0, 0));
    const std::string link = call.gw.settings.site_url +
                             "/agent/?davet=" + url_encode(invite["token"].get<std::string>());
    auto mailed = send_mail(
        call.gw.settings.smtp, call.gw.layout.outbox(),
        {email, invite["org_name"].get<std::string>() + " sizi Mizanet AI bürosuna davet ediyor",
         "Büroya katılmak için bağlantıyı açın:\n" + link + "\n"});
    // A failed mail is logged, not raised: the reply still has status 200, with "mailed": false.
    if (!mailed) std::cerr << "[buro-davet] " << mailed.error() << "\n";
    return {200, {{"email", email}, {"mailed", mailed.ok()}}};
  }
  return {400, {{"error", "Bilinmeyen işlem: " + action}}};
}

}  // namespace mizanet::backend
