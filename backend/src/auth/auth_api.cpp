/*
 * Serves the /auth/v1 endpoints of a local sign-in service backed by PostgreSQL. handle_auth
 * strips the prefix, parses the JSON body and applies the captcha check to some POST routes, then
 * dispatches to one handler per route. Each handler leases a connection from gw.admin, works
 * directly on auth.users, auth.sessions, auth.refresh_tokens and auth.flow_state, and answers
 * through auth_ok or auth_error, both of which add the API-version header. Refresh tokens,
 * confirmation codes and link tokens are stored only as sha256_hex hashes and are matched by
 * hashing the presented value. Every handler that signs someone in ends in issue_session, which
 * creates or reuses a session row, stores a new refresh token and signs a one-hour access JWT.
 */
#include "auth/auth_api.h"

#include <chrono>
#include <iostream>

#include "auth/captcha.h"
#include "auth/mail.h"
#include "core/jwt.h"
#include "core/password.h"
#include "core/query_string.h"

namespace mizanet::backend {
namespace {

using nlohmann::json;

// Access-token lifetime in seconds. It is used for the exp claim, for expires_in and for
// expires_at.
constexpr int kAccessLifetime = 3600;
// This interval text is spliced into the SQL in confirm. Codes and links sent longer ago than this
// are refused.
constexpr const char* kOtpLifetime = "1 hour";

// Uses wall-clock Unix seconds, because the JWT exp and iat claims are compared against wall time.
std::int64_t now_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Auth errors in the shape of the hosted auth server (API version 2024-01-01).
HttpResponse auth_error(const std::string& code, const std::string& message, int status = 0) {
  // A status of 0 means the status comes from status_for_code(code). The code appears under both
  // "code" and "error_code".
  HttpResponse response =
      json_response(status ? status : status_for_code(code),
                    json{{"code", code}, {"error_code", code}, {"msg", message}});
  response.headers.emplace_back("X-Supabase-Api-Version", "2024-01-01");
  return response;
}

HttpResponse auth_ok(int status, const json& body) {
  HttpResponse response = json_response(status, body);
  response.headers.emplace_back("X-Supabase-Api-Version", "2024-01-01");
  return response;
}

// The SQLSTATE and message go only to stderr. The client sees a generic 500.
HttpResponse db_failure(const PgOutcome& outcome) {
  std::cerr << "[auth] " << outcome.error.sqlstate << " " << outcome.error.message << "\n";
  return auth_error("unexpected_failure", "Database error", 500);
}

// Reading a missing key through const operator[] is not allowed in nlohmann::json, so absent
// columns become JSON null here.
json null_or(const json& row, const char* key) {
  return row.contains(key) ? row[key] : json();
}

std::string normalize_email(std::string email) {
  std::string out;
  for (char c : email) {
    if (c == ' ' || c == '\t') continue;
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

bool plausible_email(const std::string& email) {
  const auto at = email.find('@');
  return at != std::string::npos && at > 0 && email.find('.', at) != std::string::npos &&
         email.back() != '.' && email.size() <= 254 && email.find('@', at + 1) == std::string::npos;
}

// A user as the client library reads it, from a row of auth.users (row_to_json).
json user_json(const json& row) {
  // Anonymous users get an empty identities list. Others get one email identity only when the
  // email column holds a string.
  const bool anonymous = row.value("is_anonymous", false);
  json identities = json::array();
  if (!anonymous && row["email"].is_string()) {
    identities.push_back({{"identity_id", row["id"]},
                          {"id", row["id"]},
                          {"user_id", row["id"]},
                          {"identity_data",
                           {{"email", row["email"]},
                            {"email_verified", !row["email_confirmed_at"].is_null()},
                            {"sub", row["id"]}}},
                          {"provider", "email"},
                          {"email", row["email"]},
                          {"last_sign_in_at", null_or(row, "last_sign_in_at")},
                          {"created_at", row["created_at"]},
                          {"updated_at", row["updated_at"]}});
  }
  // Stored app metadata is kept as is. provider and providers are filled in only when provider is
  // missing, as "anonymous" or "email".
  json app = row.value("raw_app_meta_data", json::object());
  if (!app.contains("provider")) {
    app["provider"] = anonymous ? "anonymous" : "email";
    app["providers"] = json::array({app["provider"]});
  }
  return {{"id", row["id"]},
          {"aud", "authenticated"},
          {"role", "authenticated"},
          {"email", row["email"].is_string() ? row["email"] : json("")},
          {"email_confirmed_at", null_or(row, "email_confirmed_at")},
          {"confirmed_at", null_or(row, "email_confirmed_at")},
          {"confirmation_sent_at", null_or(row, "confirmation_sent_at")},
          {"new_email", null_or(row, "email_change")},
          {"phone", ""},
          {"last_sign_in_at", null_or(row, "last_sign_in_at")},
          {"app_metadata", app},
          {"user_metadata", row.value("raw_user_meta_data", json::object())},
          {"identities", identities},
          {"created_at", row["created_at"]},
          {"updated_at", row["updated_at"]},
          {"is_anonymous", anonymous}};
}

// The whole row comes back as JSON text, so user_json can read the columns by name.
constexpr const char* kUserRow =
    "SELECT row_to_json(u)::text FROM auth.users u WHERE u.id = $1";

// Gives nullopt both on a query error and on an unknown id.
std::optional<json> load_user(PgConnection& conn, const std::string& id) {
  auto r = conn.exec(kUserRow, {id});
  if (!r.ok || r.rows.rows.empty()) return std::nullopt;
  return json::parse(*r.rows.at(0, 0));
}

// A new session for the user: its refresh token (stored only as a hash) and access token.
std::optional<json> issue_session(const Gateway& gw, PgConnection& conn, const std::string& user_id,
                                  const std::string& method, std::string session_id = {}) {
  // An empty session_id creates a new session row. refresh_grant passes the existing id instead,
  // so a refresh continues the same session.
  if (session_id.empty()) {
    auto s = conn.exec("INSERT INTO auth.sessions (user_id) VALUES ($1) RETURNING id", {user_id});
    if (!s.ok) return std::nullopt;
    session_id = *s.rows.at(0, 0);
  }
  // The plain refresh token is sent to the client in this response only. Only its sha256_hex is
  // stored, and refresh_grant looks tokens up by that hash.
  const std::string refresh = random_hex(20);
  auto t = conn.exec(
      "INSERT INTO auth.refresh_tokens (token_hash, user_id, session_id) VALUES ($1, $2, $3)",
      {sha256_hex(refresh), user_id, session_id});
  // Stamps last_sign_in_at and returns the updated row in one statement, so the user in the
  // response already shows this sign-in.
  auto u = conn.exec(
      "UPDATE auth.users SET last_sign_in_at = now() WHERE id = $1 "
      "RETURNING row_to_json(users)::text",
      {user_id});
  // Both statements have run before this check. A failure of either, or an update that matched no
  // user, gives nullopt.
  if (!t.ok || !u.ok || u.rows.rows.empty()) return std::nullopt;
  const json user = user_json(json::parse(*u.rows.at(0, 0)));
  const std::int64_t now = now_seconds();
  // exp is now plus kAccessLifetime, so now = 1000 gives exp 4600. The session_id claim is what
  // require_user later checks against auth.sessions. amr records the sign-in method and its time.
  const json claims{{"aud", "authenticated"},
                    {"exp", now + kAccessLifetime},
                    {"iat", now},
                    {"iss", gw.site_url + "/auth/v1"},
                    {"sub", user_id},
                    {"email", user["email"]},
                    {"phone", ""},
                    {"app_metadata", user["app_metadata"]},
                    {"user_metadata", user["user_metadata"]},
                    {"role", "authenticated"},
                    {"aal", "aal1"},
                    {"amr", json::array({{{"method", method}, {"timestamp", now}}})},
                    {"session_id", session_id},
                    {"is_anonymous", user["is_anonymous"]}};
  // Signed with gw.keys.jwt_secret, the same secret require_user passes to jwt_verify.
  return json{{"access_token", jwt_sign(claims, gw.keys.jwt_secret)},
              {"token_type", "bearer"},
              {"expires_in", kAccessLifetime},
              {"expires_at", now + kAccessLifetime},
              {"refresh_token", refresh},
              {"user", user}};
}

// An empty body becomes {}. With exceptions off, malformed JSON yields a value that is not an
// object. That value, like valid non-object JSON such as an array, is turned into null, which
// handle_auth answers with 400.
json parse_body(const HttpRequest& req) {
  if (req.body.empty()) return json::object();
  auto body = json::parse(req.body, nullptr, false);
  return body.is_object() ? body : json();
}

// A missing or non-string value reads as "", so callers test for emptiness only.
std::string body_text(const json& body, const char* key) {
  return body.contains(key) && body[key].is_string() ? body[key].get<std::string>() : "";
}

// Returns the first value for key. A query string that fails to parse reads the same as an absent
// key.
std::string query_value(const HttpRequest& req, const std::string& key) {
  auto params = parse_query_string(req.query);
  if (!params) return "";
  for (const auto& [k, v] : *params) {
    if (k == key) return v;
  }
  return "";
}

// Redirects go back only to this machine's own pages or the desktop program's scheme. The
// character after the host part is checked too, so "http://localhost:@elsewhere" is refused.
bool own_address(const std::string& wanted) {
  // The host part counts as ended at the end of the string or at '/', '?' or '#'.
  const auto ends_part = [&](std::size_t at) {
    return at == wanted.size() || wanted[at] == '/' || wanted[at] == '?' || wanted[at] == '#';
  };
  for (const std::string host : {"http://localhost:", "http://127.0.0.1:"}) {
    if (wanted.rfind(host, 0) != 0) continue;
    std::size_t at = host.size();
    while (at < wanted.size() && std::isdigit(static_cast<unsigned char>(wanted[at]))) ++at;
    return at > host.size() && ends_part(at);
  }
  for (const std::string exact : {"http://localhost", "http://127.0.0.1", "mizanet://callback"}) {
    if (wanted.rfind(exact, 0) == 0 && ends_part(exact.size())) return true;
  }
  return false;
}

// Any refused or empty target falls back to the site URL.
std::string safe_redirect(const Gateway& gw, const std::string& wanted) {
  return own_address(wanted) ? wanted : gw.site_url;
}

// Builds the verify link with the plain link token and mails it together with the code. The
// subject depends on whether type is "recovery". A failed send is only logged, so callers still go
// on as if the mail went out.
void send_confirmation(const Gateway& gw, const std::string& email, const std::string& code,
                       const std::string& link_token, const std::string& redirect_to,
                       const std::string& type) {
  std::string link = gw.site_url + "/auth/v1/verify?type=" + type + "&token=" + link_token;
  if (!redirect_to.empty()) {
    std::string encoded;
    for (unsigned char c : redirect_to) {
      // Keeps the unreserved characters letters, digits, '-', '_', '.' and '~'. Every other byte
      // is percent-encoded, with c >> 4 and c & 15 picking the two hex digits. For example, ':'
      // (0x3A) becomes "%3A".
      if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
        encoded.push_back(static_cast<char>(c));
      } else {
        static const char* hex = "0123456789ABCDEF";
        encoded += {'%', hex[c >> 4], hex[c & 15]};
      }
    }
    link += "&redirect_to=" + encoded;
  }
  const Mail mail{email, type == "recovery" ? "Mizanet AI şifre yenileme kodu" : "Mizanet AI e-posta doğrulama kodu",
                  "Doğrulama kodunuz: " + code + "\n\nYa da bu bağlantıyı açın:\n" + link +
                      "\n\nBu isteği siz yapmadıysanız bu iletiyi yok sayabilirsiniz.\n"};
  auto sent = send_mail(gw.settings.smtp, gw.layout.outbox(), mail);
  if (!sent) std::cerr << "[auth] " << sent.error() << "\n";
}

// Stores a fresh confirmation code and link token for the user and mails them.
bool start_confirmation(const Gateway& gw, PgConnection& conn, const std::string& user_id,
                        const std::string& email, const std::string& redirect_to,
                        const std::string& type) {
  // A new code and link replace any earlier pair, the attempt count returns to 0, and
  // confirmation_sent_at restarts the expiry window. Only hashes are stored. The result is false
  // only when the update fails.
  const std::string code = random_digits(6);
  const std::string link = random_hex(20);
  auto r = conn.exec(
      "UPDATE auth.users SET confirmation_code_hash = $2, confirmation_link_hash = $3, "
      "confirmation_sent_at = now(), confirmation_attempts = 0 WHERE id = $1",
      {user_id, sha256_hex(code), sha256_hex(link)});
  if (!r.ok) return false;
  send_confirmation(gw, email, code, link, redirect_to, type);
  return true;
}

// The hosted service answers a sign-up for a taken address with a look-alike user that has
// no identities, so the answer does not reveal whether the account exists.
json obfuscated_user(const std::string& email) {
  // Lays the random hex out in 8-4-4-4-12 groups, forcing a 4 at the start of the third group and
  // an 'a' at the start of the fourth, so it reads like a random UUID. A new id is made on every
  // call.
  auto id = random_hex(16);
  id = id.substr(0, 8) + "-" + id.substr(8, 4) + "-4" + id.substr(13, 3) + "-a" + id.substr(17, 3) +
       "-" + id.substr(20, 12);
  return {{"id", id},
          {"aud", "authenticated"},
          {"role", "authenticated"},
          {"email", email},
          {"phone", ""},
          {"confirmation_sent_at", nullptr},
          {"app_metadata", {{"provider", "email"}, {"providers", {"email"}}}},
          {"user_metadata", json::object()},
          {"identities", json::array()},
          {"created_at", nullptr},
          {"updated_at", nullptr},
          {"is_anonymous", false}};
}

// When email and password are both empty, creates an anonymous user and answers with a session.
// Otherwise it validates, answers a look-alike user for a known address, and inserts a new user.
// With autoconfirm on, the new user gets a session at once. With it off, a PKCE challenge is
// stored if one was given, a code is mailed, and only the user is returned.
HttpResponse signup(const Gateway& gw, const HttpRequest& req, const json& body) {
  const std::string email = normalize_email(body_text(body, "email"));
  const std::string password = body_text(body, "password");
  const json data = body.contains("data") && body["data"].is_object() ? body["data"] : json::object();
  auto lease = gw.admin->acquire();
  if (!lease) return internal_error("auth", lease.error());
  // conn refers into the lease, so it is used only while lease is alive in this function.
  PgConnection& conn = *lease.value().operator->();

  // Only both fields empty means anonymous. An empty email with a password fails the email check
  // below.
  if (email.empty() && password.empty()) {  // anonymous sign-in
    auto r = conn.exec(
        "INSERT INTO auth.users (is_anonymous, email_confirmed_at, raw_user_meta_data) "
        "VALUES (true, NULL, $1::jsonb) RETURNING id",
        {data.dump()});
    if (!r.ok) return db_failure(r);
    auto session = issue_session(gw, conn, *r.rows.at(0, 0), "anonymous");
    if (!session) return auth_error("unexpected_failure", "Database error", 500);
    return auth_ok(200, *session);
  }
  if (!plausible_email(email)) {
    return auth_error("email_address_invalid", "Unable to validate email address: invalid format");
  }
  // size() counts bytes, so a password with multi-byte characters passes with fewer than six
  // characters.
  if (password.size() < 6) {
    HttpResponse r = auth_error("weak_password", "Password should be at least 6 characters.");
    // Re-parses the standard error body to add the weak_password reasons field that clients read.
    auto b = json::parse(r.body);
    b["weak_password"] = {{"reasons", {"length"}}};
    r.body = b.dump();
    return r;
  }
  auto existing = conn.exec("SELECT id, email_confirmed_at IS NOT NULL FROM auth.users WHERE email = $1",
                            {email});
  if (!existing.ok) return db_failure(existing);
  if (!existing.rows.rows.empty()) {
    // An unconfirmed account gets a fresh code, as a repeated sign-up does on the hosted service.
    if (*existing.rows.at(0, 1) == "f" && !gw.settings.autoconfirm) {
      start_confirmation(gw, conn, *existing.rows.at(0, 0), email, query_value(req, "redirect_to"),
                         "signup");
    }
    return auth_ok(200, obfuscated_user(email));
  }
  const auto hash = password_hash(password);
  if (!hash) return auth_error("unexpected_failure", "Password hashing failed", 500);
  // If a concurrent sign-up inserted the same address after the check above, ON CONFLICT inserts
  // nothing and the result is empty. $4 arrives as text "true" or "false", and the CASE stamps
  // confirmation only for true.
  auto r = conn.exec(
      "INSERT INTO auth.users (email, encrypted_password, raw_user_meta_data, email_confirmed_at) "
      "VALUES ($1, $2, $3::jsonb, CASE WHEN $4 THEN now() END) "
      "ON CONFLICT DO NOTHING RETURNING id",
      {email, *hash, data.dump(), gw.settings.autoconfirm ? "true" : "false"});
  if (!r.ok) return db_failure(r);
  if (r.rows.rows.empty()) return auth_ok(200, obfuscated_user(email));  // lost a race
  const std::string user_id = *r.rows.at(0, 0);
  if (gw.settings.autoconfirm) {
    auto session = issue_session(gw, conn, user_id, "password");
    if (!session) return auth_error("unexpected_failure", "Database error", 500);
    return auth_ok(200, *session);
  }
  // The stored challenge later receives an auth_code in the link branch of verify, and pkce_grant
  // exchanges that code. The insert's result is not checked.
  const std::string challenge = body_text(body, "code_challenge");
  if (!challenge.empty()) {
    conn.exec(
        "INSERT INTO auth.flow_state (user_id, code_challenge, code_challenge_method, "
        "authentication_method) VALUES ($1, $2, $3, 'email/signup')",
        {user_id, challenge, body_text(body, "code_challenge_method")});
  }
  if (!start_confirmation(gw, conn, user_id, email, query_value(req, "redirect_to"), "signup")) {
    return auth_error("unexpected_failure", "Error sending confirmation email", 500);
  }
  // No session is issued here, because the address is not yet confirmed.
  auto user = load_user(conn, user_id);
  if (!user) return auth_error("unexpected_failure", "Database error", 500);
  return auth_ok(200, user_json(*user));
}

constexpr int kSignInAttempts = 10;

HttpResponse password_grant(const Gateway& gw, const json& body) {
  const std::string email = normalize_email(body_text(body, "email"));
  const std::string password = body_text(body, "password");
  auto lease = gw.admin->acquire();
  if (!lease) return internal_error("auth", lease.error());
  PgConnection& conn = *lease.value().operator->();
  // Column 4 is true when there are at least 10 failures and the last one was under 15 minutes
  // ago. banned_until NULL counts as not banned. An unknown address and a NULL encrypted_password
  // both count as not found.
  auto r = conn.exec(
      "SELECT id, encrypted_password, email_confirmed_at IS NOT NULL, "
      "coalesce(banned_until > now(), false), "
      "failed_sign_ins >= $2::int AND last_failed_sign_in_at > now() - interval '15 minutes' "
      "FROM auth.users WHERE email = $1",
      {email, std::to_string(kSignInAttempts)});
  if (!r.ok) return db_failure(r);
  const bool found = !r.rows.rows.empty() && r.rows.at(0, 1).has_value();
  // Ten wrong passwords in a row pause the account's password sign-in for a quarter hour.
  if (found && *r.rows.at(0, 4) == "t") {
    return auth_error("over_request_rate_limit",
                      "For security purposes, sign-in is paused after too many failed attempts. "
                      "Try again in 15 minutes.",
                      429);
  }
  // Hash even when there is no such user, so timing does not tell the two apart.
  static const std::string dummy = password_hash("mizanet-dummy").value_or("");
  // password_matches runs before found is tested, so a hash comparison happens on every path.
  // found afterwards keeps an unknown address from ever matching.
  const bool matches = password_matches(found ? *r.rows.at(0, 1) : dummy, password) && found;
  if (!matches) {
    if (found) {
      // Within 15 minutes of the last failure the count grows, and otherwise it restarts at 1. For
      // example, 9 failures with the last one 3 minutes ago becomes 10, and the next attempt is
      // paused.
      conn.exec(
          "UPDATE auth.users SET failed_sign_ins = CASE WHEN last_failed_sign_in_at > now() - "
          "interval '15 minutes' THEN failed_sign_ins + 1 ELSE 1 END, "
          "last_failed_sign_in_at = now() WHERE id = $1",
          {*r.rows.at(0, 0)});
    }
    // An unknown address and a wrong password get the same answer.
    return auth_error("invalid_credentials", "Invalid login credentials");
  }
  // The ban and confirmation checks run only after a correct password, so only the holder of that
  // password learns these states.
  if (*r.rows.at(0, 3) == "t") return auth_error("user_banned", "User is banned", 400);
  if (*r.rows.at(0, 2) != "t") return auth_error("email_not_confirmed", "Email not confirmed");
  // A successful password resets the failure count.
  conn.exec("UPDATE auth.users SET failed_sign_ins = 0 WHERE id = $1", {*r.rows.at(0, 0)});
  auto session = issue_session(gw, conn, *r.rows.at(0, 0), "password");
  if (!session) return auth_error("unexpected_failure", "Database error", 500);
  return auth_ok(200, *session);
}

// Rotates a refresh token inside one transaction, so each token can be exchanged only once.
HttpResponse refresh_grant(const Gateway& gw, const json& body) {
  const std::string token = body_text(body, "refresh_token");
  if (token.empty()) return auth_error("validation_failed", "Refresh token is required");
  auto lease = gw.admin->acquire();
  if (!lease) return internal_error("auth", lease.error());
  PgConnection& conn = *lease.value().operator->();
  std::optional<json> session;
  // Refusals are reported through refusal, not through the returned outcome. A non-empty refusal
  // body is answered in place of anything else.
  HttpResponse refusal;
  auto outcome = in_transaction(conn, [&](PgConnection& c) {
    // FOR UPDATE OF r locks the token row, so two concurrent refreshes of one token run one after
    // the other, and the second sees revoked = t.
    auto r = c.exec(
        "SELECT r.user_id, r.session_id, r.revoked, coalesce(u.banned_until > now(), false) "
        "FROM auth.refresh_tokens r JOIN auth.users u ON u.id = r.user_id "
        "WHERE r.token_hash = $1 FOR UPDATE OF r",
        {sha256_hex(token)});
    if (!r.ok) return r;
    if (r.rows.rows.empty()) {
      refusal = auth_error("refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found");
      return r;
    }
    const std::string user_id = *r.rows.at(0, 0);
    const std::string session_id = *r.rows.at(0, 1);
    // Presenting a revoked token deletes its whole session, and the request is then refused.
    if (*r.rows.at(0, 2) == "t") {
      // A used token presented again: someone may hold a copy, so the session ends.
      auto end = c.exec("DELETE FROM auth.sessions WHERE id = $1", {session_id});
      refusal = auth_error("refresh_token_already_used", "Invalid Refresh Token: Already Used");
      return end;
    }
    if (*r.rows.at(0, 3) == "t") {
      refusal = auth_error("user_banned", "User is banned", 400);
      return r;
    }
    // Revokes the presented token, then issues a new refresh token and access token on the same
    // session_id.
    auto revoke = c.exec("UPDATE auth.refresh_tokens SET revoked = true, updated_at = now() "
                         "WHERE token_hash = $1",
                         {sha256_hex(token)});
    if (!revoke.ok) return revoke;
    session = issue_session(gw, c, user_id, "token_refresh", session_id);
    // If issue_session fails, clearing ok makes the returned outcome a failure, so the caller
    // answers 500.
    if (!session) revoke.ok = false;
    return revoke;
  });
  if (!refusal.body.empty()) return refusal;
  if (!outcome.ok || !session) return db_failure(outcome);
  return auth_ok(200, *session);
}

// Exchanges an auth_code no more than 10 minutes old for a session. Method "plain" compares the
// verifier as is. Any other method compares sha256_base64url of the verifier, and a NULL challenge
// compares as "".
HttpResponse pkce_grant(const Gateway& gw, const json& body) {
  const std::string code = body_text(body, "auth_code");
  const std::string verifier = body_text(body, "code_verifier");
  if (code.empty() || verifier.empty()) {
    return auth_error("validation_failed", "invalid request: both auth code and code verifier should be non-empty");
  }
  auto lease = gw.admin->acquire();
  if (!lease) return internal_error("auth", lease.error());
  PgConnection& conn = *lease.value().operator->();
  auto r = conn.exec(
      "SELECT user_id, code_challenge, code_challenge_method, id FROM auth.flow_state "
      "WHERE auth_code = $1 AND created_at > now() - interval '10 minutes'",
      {code});
  if (!r.ok) return db_failure(r);
  if (r.rows.rows.empty()) {
    return auth_error("flow_state_not_found", "invalid flow state, no valid flow state found");
  }
  const std::string challenge = r.rows.at(0, 1).value_or("");
  const std::string method = r.rows.at(0, 2).value_or("");
  const std::string computed = method == "plain" ? verifier : sha256_base64url(verifier);
  if (computed != challenge) {
    return auth_error("bad_code_verifier", "code challenge does not match previously saved code verifier");
  }
  // Used once: a second exchange of the same code finds nothing.
  auto used = conn.exec("DELETE FROM auth.flow_state WHERE id = $1 RETURNING id", {*r.rows.at(0, 3)});
  if (!used.ok) return db_failure(used);
  if (used.rows.rows.empty()) {
    return auth_error("flow_state_not_found", "invalid flow state, no valid flow state found");
  }
  auto session = issue_session(gw, conn, *r.rows.at(0, 0), "email/signup");
  if (!session) return auth_error("unexpected_failure", "Database error", 500);
  return auth_ok(200, *session);
}

// Confirms by code (POST, answers a session) or by link (GET, redirects back to the page).
std::optional<std::string> confirm(PgConnection& conn, const std::string& column,
                                   const std::string& secret, const std::string& email) {
  // "code" checks the code hash column, and any other value checks the link hash column.
  const std::string match = column == "code" ? "confirmation_code_hash" : "confirmation_link_hash";
  // One UPDATE both confirms and consumes. The first confirmation time is kept, a pending
  // email_change is applied, and anonymity is cleared only when an address change is applied. Both
  // hashes are cleared, so neither the code nor the link works again.
  std::string sql =
      "UPDATE auth.users SET email_confirmed_at = coalesce(email_confirmed_at, now()), "
      "email = coalesce(email_change, email), email_change = NULL, "
      "is_anonymous = CASE WHEN email_change IS NOT NULL THEN false ELSE is_anonymous END, "
      "confirmation_code_hash = NULL, confirmation_link_hash = NULL, updated_at = now() "
      "WHERE " + match + " = $1 AND confirmation_sent_at > now() - interval '" + kOtpLifetime + "'";
  std::vector<std::string> params{sha256_hex(secret)};
  // A code must also belong to the given address, either current or pending. A link is matched by
  // its hash alone.
  if (!email.empty()) {
    sql += " AND (email = $2 OR email_change = $2)";
    params.push_back(email);
  }
  auto r = conn.exec(sql + " RETURNING id", params);
  // Succeeds only when exactly one user row was updated.
  if (r.ok && r.rows.rows.size() == 1) return *r.rows.at(0, 0);
  // Six digits are guessable: after five wrong codes for an address the code is void and
  // a new one must be asked for.
  if (column == "code" && !email.empty()) {
    // Counts only against a live code. The CASE reads the old count, so 4 becomes 5 and the code
    // hash is set to NULL. start_confirmation sets the count back to 0.
    conn.exec(
        "UPDATE auth.users SET confirmation_attempts = confirmation_attempts + 1, "
        "confirmation_code_hash = CASE WHEN confirmation_attempts + 1 >= 5 THEN NULL "
        "ELSE confirmation_code_hash END WHERE (email = $1 OR email_change = $1) "
        "AND confirmation_code_hash IS NOT NULL",
        {email});
  }
  return std::nullopt;
}

// POST prefers token_hash (a link token) over token plus email (a code) and answers with a
// session. GET confirms the link token from the query string and answers 303 to the checked
// redirect target.
HttpResponse verify(const Gateway& gw, const HttpRequest& req, const json& body) {
  auto lease = gw.admin->acquire();
  if (!lease) return internal_error("auth", lease.error());
  PgConnection& conn = *lease.value().operator->();
  if (req.method == "POST") {
    const std::string token = body_text(body, "token");
    const std::string token_hash = body_text(body, "token_hash");
    const std::string email = normalize_email(body_text(body, "email"));
    std::optional<std::string> user;
    if (!token_hash.empty()) {
      user = confirm(conn, "link", token_hash, "");
    } else if (!token.empty() && !email.empty()) {
      user = confirm(conn, "code", token, email);
    }
    // Any other mix of fields, like a wrong or expired secret, gets otp_expired.
    if (!user) return auth_error("otp_expired", "Token has expired or is invalid");
    auto session = issue_session(gw, conn, *user, "otp");
    if (!session) return auth_error("unexpected_failure", "Database error", 500);
    return auth_ok(200, *session);
  }
  // The target is checked before confirming, so failures also redirect only to allowed addresses.
  const std::string target = safe_redirect(gw, query_value(req, "redirect_to"));
  HttpResponse response;
  response.status = 303;
  const auto user = confirm(conn, "link", query_value(req, "token"), "");
  if (!user) {
    response.headers.emplace_back(
        "Location", target + "#error=access_denied&error_code=otp_expired&error_description=" +
                        "Email+link+is+invalid+or+has+expired");
    return response;
  }
  // After a PKCE sign-up, the newest flow_state row without a code gets a fresh code and a new
  // created_at, which starts its 10-minute window. The redirect then carries it as ?code= or
  // &code=, depending on whether the target already has a query.
  const std::string code = random_hex(16);
  auto flow = conn.exec(
      "UPDATE auth.flow_state SET auth_code = $2, created_at = now() WHERE id = "
      "(SELECT id FROM auth.flow_state WHERE user_id = $1 AND auth_code IS NULL "
      "ORDER BY created_at DESC LIMIT 1) RETURNING id",
      {*user, code});
  if (flow.ok && !flow.rows.rows.empty()) {
    response.headers.emplace_back("Location", target + (target.find('?') == std::string::npos ? "?" : "&") +
                                                  "code=" + code);
    return response;
  }
  // Without a PKCE flow, the tokens go in the URL fragment.
  auto session = issue_session(gw, conn, *user, "email/signup");
  if (!session) return auth_error("unexpected_failure", "Database error", 500);
  response.headers.emplace_back(
      "Location", target + "#access_token=" + (*session)["access_token"].get<std::string>() +
                      "&expires_at=" + std::to_string((*session)["expires_at"].get<long long>()) +
                      "&expires_in=" + std::to_string(kAccessLifetime) +
                      "&refresh_token=" + (*session)["refresh_token"].get<std::string>() +
                      "&token_type=bearer&type=signup");
  return response;
}

// Sends a new code only to an unconfirmed current address, and ignores whether sending worked.
HttpResponse resend(const Gateway& gw, const HttpRequest& req, const json& body) {
  const std::string email = normalize_email(body_text(body, "email"));
  auto lease = gw.admin->acquire();
  if (!lease) return internal_error("auth", lease.error());
  PgConnection& conn = *lease.value().operator->();
  auto r = conn.exec(
      "SELECT id FROM auth.users WHERE email = $1 AND email_confirmed_at IS NULL", {email});
  if (!r.ok) return db_failure(r);
  // Same answer whether or not the address is known.
  if (!r.rows.rows.empty()) {
    start_confirmation(gw, conn, *r.rows.at(0, 0), email, query_value(req, "redirect_to"), "signup");
  }
  return auth_ok(200, json{{"message_id", nullptr}});
}

// Password reset: a 6-digit code by mail, exchanged for a session through verify (type
// "recovery"); the client then sets the new password. Same answer for unknown addresses.
HttpResponse recover(const Gateway& gw, const HttpRequest& req, const json& body) {
  const std::string email = normalize_email(body_text(body, "email"));
  auto lease = gw.admin->acquire();
  if (!lease) return internal_error("auth", lease.error());
  PgConnection& conn = *lease.value().operator->();
  // Anonymous users are excluded. The "recovery" type picks the reset subject and is carried in
  // the link.
  auto r = conn.exec("SELECT id FROM auth.users WHERE email = $1 AND NOT is_anonymous", {email});
  if (!r.ok) return db_failure(r);
  if (!r.rows.rows.empty()) {
    start_confirmation(gw, conn, *r.rows.at(0, 0), email, query_value(req, "redirect_to"), "recovery");
  }
  return auth_ok(200, json::object());
}

// The signed-in caller: verified token with a live session.
struct Caller {
  // Filled by require_user from the token's sub and session_id claims.
  std::string user_id;
  std::string session_id;
};

// Returns the response to send when refused, or nullopt after filling caller. The token must
// verify at the current time, carry role authenticated and a sub, and name a session that still
// exists, so deleted sessions invalidate unexpired tokens. The text casts make a malformed or
// missing session_id simply match nothing.
std::optional<HttpResponse> require_user(const Gateway& gw, const HttpRequest& req,
                                         PgConnection& conn, Caller& caller) {
  const std::string authorization = req.header("authorization");
  if (authorization.rfind("Bearer ", 0) != 0) {
    return auth_error("no_authorization", "This endpoint requires a valid Bearer token");
  }
  auto claims = jwt_verify(authorization.substr(7), gw.keys.jwt_secret, now_seconds());
  if (!claims || claims.value().value("role", "") != "authenticated" ||
      !claims.value().contains("sub")) {
    return auth_error("bad_jwt", "invalid JWT: unable to parse or verify signature, token is invalid or expired");
  }
  caller.user_id = claims.value()["sub"].get<std::string>();
  caller.session_id = claims.value().value("session_id", "");
  auto s = conn.exec("SELECT 1 FROM auth.sessions WHERE id::text = $1 AND user_id::text = $2",
                     {caller.session_id, caller.user_id});
  if (!s.ok) return db_failure(s);
  if (s.rows.rows.empty()) {
    return auth_error("session_not_found", "Session from session_id claim in JWT does not exist");
  }
  return std::nullopt;
}

// GET returns the caller. PUT applies, in this order, a data merge (jsonb || replaces top-level
// keys), a new password, and an email change, each as its own statement, so a later refusal keeps
// earlier changes.
HttpResponse user_route(const Gateway& gw, const HttpRequest& req, const json& body) {
  auto lease = gw.admin->acquire();
  if (!lease) return internal_error("auth", lease.error());
  PgConnection& conn = *lease.value().operator->();
  Caller caller;
  if (auto refused = require_user(gw, req, conn, caller)) return *refused;
  if (req.method == "PUT") {
    if (body.contains("data")) {
      if (!body["data"].is_object()) return auth_error("validation_failed", "data must be an object");
      auto r = conn.exec(
          "UPDATE auth.users SET raw_user_meta_data = raw_user_meta_data || $2::jsonb, "
          "updated_at = now() WHERE id = $1",
          {caller.user_id, body["data"].dump()});
      if (!r.ok) return db_failure(r);
    }
    const std::string password = body_text(body, "password");
    if (!password.empty()) {
      if (password.size() < 6) {
        return auth_error("weak_password", "Password should be at least 6 characters.");
      }
      const auto hash = password_hash(password);
      if (!hash) return auth_error("unexpected_failure", "Password hashing failed", 500);
      auto r = conn.exec(
          "UPDATE auth.users SET encrypted_password = $2, updated_at = now() WHERE id = $1",
          {caller.user_id, *hash});
      if (!r.ok) return db_failure(r);
    }
    const std::string email = normalize_email(body_text(body, "email"));
    if (!email.empty()) {
      if (!plausible_email(email)) {
        return auth_error("email_address_invalid", "Unable to validate email address: invalid format");
      }
      auto taken = conn.exec("SELECT 1 FROM auth.users WHERE email = $1 AND id <> $2",
                             {email, caller.user_id});
      if (!taken.ok) return db_failure(taken);
      if (!taken.rows.rows.empty()) {
        return auth_error("email_exists", "A user with this email address has already been registered", 422);
      }
      // With autoconfirm on, the address is set and confirmed at once, which also ends anonymity.
      // Otherwise it waits in email_change until confirm matches the code mailed to the new
      // address.
      if (gw.settings.autoconfirm) {
        auto r = conn.exec(
            "UPDATE auth.users SET email = $2, email_confirmed_at = now(), is_anonymous = false, "
            "updated_at = now() WHERE id = $1",
            {caller.user_id, email});
        if (!r.ok) return db_failure(r);
      } else {
        auto r = conn.exec("UPDATE auth.users SET email_change = $2 WHERE id = $1",
                           {caller.user_id, email});
        if (!r.ok) return db_failure(r);
        start_confirmation(gw, conn, caller.user_id, email, query_value(req, "redirect_to"),
                           "email_change");
      }
    }
  }
  // The user is reloaded after any updates, so the answer shows them.
  auto user = load_user(conn, caller.user_id);
  if (!user) return auth_error("user_not_found", "User from sub claim in JWT does not exist");
  return auth_ok(200, user_json(*user));
}

// scope "local" ends this session and "others" ends every other one. Any other value, including
// none, ends all of the caller's sessions. Success is 204 with no body.
HttpResponse logout(const Gateway& gw, const HttpRequest& req) {
  auto lease = gw.admin->acquire();
  if (!lease) return internal_error("auth", lease.error());
  PgConnection& conn = *lease.value().operator->();
  Caller caller;
  if (auto refused = require_user(gw, req, conn, caller)) return *refused;
  const std::string scope = query_value(req, "scope");
  PgOutcome r;
  if (scope == "local") {
    r = conn.exec("DELETE FROM auth.sessions WHERE id = $1", {caller.session_id});
  } else if (scope == "others") {
    r = conn.exec("DELETE FROM auth.sessions WHERE user_id = $1 AND id <> $2",
                  {caller.user_id, caller.session_id});
  } else {
    r = conn.exec("DELETE FROM auth.sessions WHERE user_id = $1", {caller.user_id});
  }
  if (!r.ok) return db_failure(r);
  HttpResponse response;
  response.status = 204;
  return response;
}

}  // namespace

HttpResponse handle_auth(const Gateway& gw, const HttpRequest& req) {
  // Assumes the path starts with /auth/v1 and keeps the rest.
  const std::string path = req.path.substr(std::string("/auth/v1").size());
  const json body = parse_body(req);
  // An unparsable body is refused before any route, including GET routes.
  if (body.is_null()) return auth_error("validation_failed", "Could not parse request body as JSON", 400);
  if (path == "/health" && req.method == "GET") {
    return auth_ok(200, {{"name", "mizanet-auth"}, {"description", "Mizanet yerel kimlik hizmeti"}});
  }
  if (path == "/settings" && req.method == "GET") {
    return auth_ok(200, {{"external", {{"email", true}, {"anonymous_users", true}, {"phone", false}}},
                         {"disable_signup", false},
                         {"mailer_autoconfirm", gw.settings.autoconfirm},
                         {"phone_autoconfirm", false}});
  }
  // The captcha applies only to these POSTs. For /token it applies only to the password grant, so
  // refresh and pkce exchanges skip it.
  const bool guarded = req.method == "POST" &&
                       (path == "/signup" || path == "/resend" || path == "/recover" || path == "/otp" ||
                        (path == "/token" && query_value(req, "grant_type") == "password"));
  if (guarded && !captcha_passes(gw.settings.captcha, body)) {
    return auth_error("captcha_failed", "captcha protection: request disallowed (captcha_verification_failed)");
  }
  if (path == "/signup" && req.method == "POST") return signup(gw, req, body);
  if (path == "/token" && req.method == "POST") {
    // The grant type comes from the query string, not the body.
    const std::string grant = query_value(req, "grant_type");
    if (grant == "password") return password_grant(gw, body);
    if (grant == "refresh_token") return refresh_grant(gw, body);
    if (grant == "pkce") return pkce_grant(gw, body);
    return auth_error("unsupported_grant_type", "unsupported_grant_type");
  }
  if (path == "/verify" && (req.method == "POST" || req.method == "GET")) return verify(gw, req, body);
  if (path == "/resend" && req.method == "POST") return resend(gw, req, body);
  if (path == "/recover" && req.method == "POST") return recover(gw, req, body);
  if (path == "/user" && (req.method == "GET" || req.method == "PUT")) return user_route(gw, req, body);
  if (path == "/logout" && req.method == "POST") return logout(gw, req);
  // Any other path or method is answered 404, with the path in the message.
  return auth_error("not_found", "Böyle bir kimlik adresi yok: " + path, 404);
}

}  // namespace mizanet::backend
