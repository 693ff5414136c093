#pragma once
// Broadcasts sent over HTTP instead of a joined channel: `POST .../api/broadcast` with
// {messages: [{topic, event, payload}]}, or `POST .../api/broadcast/<topic>/events/<event>`
// with the payload as the body.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/api_error.h"

namespace mizanet::backend {

struct BroadcastMessage {
  std::string topic;  // without the "realtime:" prefix
  std::string event;
  nlohmann::json payload;
};

// `rest` is the path after `/api/broadcast`: empty for the list form.
Checked<std::vector<BroadcastMessage>> parse_http_broadcast(std::string_view rest, std::string_view body);

}  // namespace mizanet::backend
