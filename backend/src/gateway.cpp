/*
 * Turns each HTTP request into an answer. `route` picks a handler by method and path prefix, and
 * every answer then gets the same CORS headers. The shared helpers build JSON bodies, the
 * table-and-procedure error shape and logged internal failures. `caller_claims` works out which
 * token a request carries and verifies it against the gateway's secret at the current time, so the
 * per-area handlers receive an already checked role.
 */
#include "gateway.h"

#include <chrono>
#include <iostream>

#include "auth/auth_api.h"
#include "core/jwt.h"
#include "functions/registry.h"
#include "realtime/hub.h"
#include "rest/rest_api.h"
#include "storage/storage_api.h"

namespace mizanet::backend {
namespace {

// `route` calls this after every branch, so preflight, error and not-found answers carry it too.
// The expose list lets browser scripts read those response headers, which they could not otherwise
// read.
void add_cors(HttpResponse& response) {
  // Tokens travel in headers, never in cookies, so any origin may call.
  response.headers.emplace_back("Access-Control-Allow-Origin", "*");
  response.headers.emplace_back(
      "Access-Control-Expose-Headers",
      "Content-Range, Content-Location, X-Supabase-Api-Version, Preference-Applied");
}

// Seconds since the Unix epoch; this is the clock `jwt_verify` uses for expiry checks.
std::int64_t now_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

HttpResponse json_response(int status, const nlohmann::json& body) {
  HttpResponse response;
  response.status = status;
  response.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
  // `dump()` without an indent gives compact JSON with no whitespace.
  response.body = body.dump();
  return response;
}

HttpResponse rest_error(const ApiError& error) {
  // An empty details or hint becomes JSON null rather than "", so all four keys are always
  // present, e.g. {"code":"PGRST301","details":null,"hint":null,"message":"..."}.
  nlohmann::json body{{"code", error.code},
                      {"message", error.message},
                      {"details", error.details.empty() ? nlohmann::json() : nlohmann::json(error.details)},
                      {"hint", error.hint.empty() ? nlohmann::json() : nlohmann::json(error.hint)}};
  return json_response(error.status, body);
}

// The cause goes only to stderr; the client sees the fixed sentence, so internal detail stays out
// of the answer.
HttpResponse internal_error(const std::string& where, const std::string& cause) {
  std::cerr << "[" << where << "] " << cause << "\n";
  return rest_error(api_error("unexpected_failure", "Sunucuda beklenmeyen bir sorun oluştu."));
}

Checked<nlohmann::json> caller_claims(const Gateway& gw, const HttpRequest& req) {
  const std::string apikey = req.header("apikey");
  std::string authorization = req.header("authorization");
  std::string token;
  // Only the exact prefixes "Bearer " and "bearer " are accepted, and something must follow them.
  // "Bearer " alone (7 characters) or "BEARER x" falls into the format error below.
  if (authorization.size() > 7 &&
      (authorization.compare(0, 7, "Bearer ") == 0 || authorization.compare(0, 7, "bearer ") == 0)) {
    token = authorization.substr(7);
  } else if (!authorization.empty()) {
    return api_error("PGRST301", "Authorization başlığı 'Bearer <anahtar>' biçiminde olmalı");
  } else {
    // With no Authorization header, the apikey itself is the token.
    token = apikey;
  }
  if (token.empty()) {
    ApiError e = api_error("PGRST301", "İstekte API anahtarı yok (No API key found in request)");
    return e;
  }
  // When both headers are present and differ, the apikey must still verify, but its claims are
  // discarded and the role comes from the bearer token. When they are equal, the single check
  // below covers both.
  if (!apikey.empty() && apikey != token) {
    auto key = jwt_verify(apikey, gw.keys.jwt_secret, now_seconds());
    if (!key) return api_error("PGRST301", "API anahtarı geçersiz (Invalid API key)");
  }
  auto claims = jwt_verify(token, gw.keys.jwt_secret, now_seconds());
  // A verification failure passes through unchanged as the `Checked` result.
  if (!claims) return claims;
  // A missing role reads as "", which fails the check below with an empty role in the message.
  const std::string role = claims.value().value("role", "");
  if (role != "anon" && role != "authenticated" && role != "service_role") {
    return api_error("PGRST302", "Oturum anahtarındaki rol kabul edilmiyor: " + role);
  }
  return claims;
}

HttpResponse route(const Gateway& gw, const HttpRequest& req) {
  HttpResponse response;
  // rfind with position 0 only looks for `prefix` at the start, so this is a starts-with test.
  const auto starts = [&](const char* prefix) { return req.path.rfind(prefix, 0) == 0; };
  // A preflight is answered here for any path, with status 204 and no body. It echoes the headers
  // the browser asked for, else a default list. Max-Age 86400 lets the browser cache the preflight
  // for a day.
  if (req.method == "OPTIONS") {
    response.status = 204;
    response.headers.emplace_back("Access-Control-Allow-Methods",
                                  "GET, HEAD, POST, PATCH, PUT, DELETE, OPTIONS");
    response.headers.emplace_back("Access-Control-Allow-Headers",
                                  req.header("access-control-request-headers").empty()
                                      ? "authorization, apikey, content-type, x-client-info"
                                      : req.header("access-control-request-headers"));
    response.headers.emplace_back("Access-Control-Max-Age", "86400");
  } else if (starts("/auth/v1/")) {
    response = handle_auth(gw, req);
  } else if (starts("/rest/v1/") || req.path == "/rest/v1") {
    response = handle_rest(gw, req);
  } else if (starts("/storage/v1/")) {
    response = handle_storage(gw, req);
  } else if (starts("/realtime/v1/api/broadcast") && req.method == "POST" && gw.realtime) {
    response = handle_http_broadcast(gw, *gw.realtime, req);
  } else if (starts("/functions/v1/")) {
    response = handle_function(gw, *gw.functions, req);
  } else {
    response = rest_error(api_error("not_found", "Böyle bir adres yok: " + req.path));
  }
  // Added once here, after whichever branch ran, rather than in each handler.
  add_cors(response);
  return response;
}

}  // namespace mizanet::backend
