#pragma once
// What every route needs: the data folder, keys, schema and the two connection pools, plus
// the helpers that turn errors and JSON into answers.
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "auth/mail.h"
#include "core/api_error.h"
#include "db/pg.h"
#include "http/server.h"
#include "launch/data_folder.h"
#include "launch/keys.h"
#include "rest/schema.h"

namespace mizanet::backend {

class RealtimeHub;

struct Gateway {
  DataLayout layout;
  Keys keys;
  rest::Schema schema;
  PgPool* admin = nullptr;  // the cluster's superuser: auth tables, storage bookkeeping
  PgPool* api = nullptr;    // `authenticator`: switches to the caller's role per request
  Settings settings;
  std::string site_url;     // http://127.0.0.1:<port>
  const std::map<std::string, struct EdgeFunction>* functions = nullptr;
  RealtimeHub* realtime = nullptr;  // for broadcasts sent over HTTP
};

HttpResponse json_response(int status, const nlohmann::json& body);
// The table and procedure error shape: {code, details, hint, message}.
HttpResponse rest_error(const ApiError& error);
// Logs the internal cause and answers a fixed sentence.
HttpResponse internal_error(const std::string& where, const std::string& cause);

// The caller's verified claims: the bearer token, else the apikey header. Refuses forged,
// wrongly signed and expired tokens, and roles other than anon, authenticated, service_role.
Checked<nlohmann::json> caller_claims(const Gateway& gw, const HttpRequest& req);

HttpResponse route(const Gateway& gw, const HttpRequest& req);

}  // namespace mizanet::backend
