#pragma once
// Stream framing for edge functions: one event per frame, a single `data:` line of JSON,
// ended by an empty line. JSON text never holds a raw line feed, so a frame cannot be cut
// early by the reader, whatever the event carries.
#include <string>

#include <nlohmann/json.hpp>

namespace mizanet::backend {

std::string event_frame(const nlohmann::json& event);

}  // namespace mizanet::backend
