#pragma once
// /functions/v1/<name>: a registry of C++ handlers. A handler answers JSON, or streams events
// that the gateway frames; either way errors reach the client as {error, code}.
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "gateway.h"

namespace mizanet::backend {

struct FunctionCall {
  const Gateway& gw;
  nlohmann::json claims;
  std::string user_id;  // empty for the public key or an anonymous caller without a user
  nlohmann::json body;
};

struct FunctionReply {
  int status = 200;
  nlohmann::json body;
};

// Sends one event; false once the client has gone away, after which the handler stops work
// that only the client would see (and still writes its recovery record).
using EventSink = std::function<bool(const nlohmann::json& event)>;

struct EdgeFunction {
  bool requires_user = true;
  std::function<FunctionReply(const FunctionCall&)> answer;          // plain JSON
  std::function<void(const FunctionCall&, const EventSink&)> stream;  // streamed
};

using FunctionRegistry = std::map<std::string, EdgeFunction>;

FunctionReply function_error(int status, const std::string& code, const std::string& message);

// A text field of the body; empty when missing or not a string (bodies are caller input).
std::string body_text(const nlohmann::json& body, const char* key);

// Writes (or replaces) the recovery row of a streamed answer. Runs on its own connection,
// so it lands even when the client that asked has disconnected.
bool write_recovery(const Gateway& gw, const std::string& user_id, const std::string& key,
                    const std::string& text, const nlohmann::json& data);

// Runs one statement in a transaction as the caller (role and claims set), so row policies
// and procedures see the same user a table request would.
PgOutcome run_as_caller(const FunctionCall& call, const std::string& sql,
                        const std::vector<std::string>& params);

HttpResponse handle_function(const Gateway& gw, const FunctionRegistry& registry,
                             const HttpRequest& req);

}  // namespace mizanet::backend
