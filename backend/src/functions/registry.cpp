/*
 * Serves POST /functions/v1/<name>. handle_function checks, in order, that the name exists, that
 * the method is POST, that the caller's claims are valid and that a user is present where one is
 * required. It then parses the body and returns either the handler's JSON or a stream that frames
 * each event. Handlers reach the database two ways: run_as_caller uses the api pool under the
 * caller's role and claims, and write_recovery uses the admin pool directly.
 */
#include "functions/registry.h"

#include <iostream>

#include "functions/frames.h"

namespace mizanet::backend {

FunctionReply function_error(int status, const std::string& code, const std::string& message) {
  return {status, {{"error", message}, {"code", code}}};
}

std::string body_text(const nlohmann::json& body, const char* key) {
  return body.contains(key) && body[key].is_string() ? body[key].get<std::string>() : "";
}

bool write_recovery(const Gateway& gw, const std::string& user_id, const std::string& key,
                    const std::string& text, const nlohmann::json& data) {
  auto lease = gw.admin->acquire();
  if (!lease) {
    std::cerr << "[kurtarma] " << lease.error() << "\n";
    return false;
  }
  // An upsert keyed on mesaj_id. If the existing row belongs to another user, the WHERE skips the
  // update and the statement still succeeds, so the function returns true.
  auto r = lease.value()->exec(
      "INSERT INTO public.sohbet_kurtarma (mesaj_id, user_id, metin, veri) "
      "VALUES ($1, $2, $3, $4::jsonb) ON CONFLICT (mesaj_id) DO UPDATE "
      "SET metin = EXCLUDED.metin, veri = EXCLUDED.veri, created_at = now() "
      "WHERE sohbet_kurtarma.user_id = EXCLUDED.user_id",
      {key, user_id, text, data.dump()});
  if (!r.ok) std::cerr << "[kurtarma] " << r.error.message << "\n";
  return r.ok;
}

PgOutcome run_as_caller(const FunctionCall& call, const std::string& sql,
                        const std::vector<std::string>& params) {
  auto lease = call.gw.api->acquire();
  if (!lease) {
    PgOutcome failed;
    // A failed lease is reported as SQLSTATE 08006 (connection failure), so callers handle it like
    // any other PgOutcome error.
    failed.error = {"08006", lease.error(), "", ""};
    return failed;
  }
  return in_transaction(*lease.value().operator->(), [&](PgConnection& c) {
    // Passing true to set_config limits the role and claims to this transaction, so they do not
    // carry over to the next user of the pooled connection. Claims without a role run as "anon".
    auto setup = c.exec(
        "SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true)",
        {call.claims.value("role", "anon"), call.claims.dump()});
    if (!setup.ok) return setup;
    return c.exec(sql, params);
  });
}

HttpResponse handle_function(const Gateway& gw, const FunctionRegistry& registry,
                             const HttpRequest& req) {
  const auto answer = [](const FunctionReply& reply) { return json_response(reply.status, reply.body); };
  const std::string name = req.path.substr(std::string("/functions/v1/").size());
  const auto found = registry.find(name);
  if (found == registry.end()) {
    return answer(function_error(404, "not_found", "Böyle bir işlev yok: " + name));
  }
  if (req.method != "POST") {
    return answer(function_error(405, "method_not_allowed", "İşlevler yalnızca POST ile çağrılır."));
  }
  auto claims = caller_claims(gw, req);
  if (!claims) {
    return answer(function_error(401, "login_required", "Oturumunuz geçersiz ya da süresi dolmuş."));
  }
  const EdgeFunction& function = found->second;
  std::string user_id;
  // A user id is taken only from an "authenticated" role with a string sub. Other callers keep it
  // empty.
  if (claims.value().value("role", "") == "authenticated" && claims.value().contains("sub") &&
      claims.value()["sub"].is_string()) {
    user_id = claims.value()["sub"].get<std::string>();
  }
  if (function.requires_user && user_id.empty()) {
    return answer(function_error(401, "login_required", "Bu işlem için oturum açmanız gerekiyor."));
  }
  // An empty body counts as {}. Parsing with exceptions off turns bad JSON into a discarded value,
  // which fails the object check below, as an array would.
  nlohmann::json body = req.body.empty() ? nlohmann::json::object()
                                          : nlohmann::json::parse(req.body, nullptr, false);
  if (!body.is_object()) {
    return answer(function_error(400, "bad_request", "İstek gövdesi bir JSON nesnesi olmalı."));
  }
  FunctionCall call{gw, claims.value(), user_id, std::move(body)};
  if (function.answer) return answer(function.answer(call));

  HttpResponse response;
  response.headers.emplace_back("Content-Type", "text/event-stream; charset=utf-8");
  response.headers.emplace_back("Cache-Control", "no-cache");
  // The call is moved into the stream so that it outlives this function. The function is held by
  // reference, so the registry must outlive the response. The sink returns the writer's result, so
  // false tells the handler that the client has gone.
  response.stream = [call = std::move(call), &function](const ChunkWriter& write) {
    function.stream(call, [&](const nlohmann::json& event) { return write(event_frame(event)); });
  };
  return response;
}

}  // namespace mizanet::backend
