#include "functions/frames.h"

namespace mizanet::backend {

std::string event_frame(const nlohmann::json& event) {
  // Invalid UTF-8 from an upstream answer is replaced, never allowed to break the stream.
  return "data: " + event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n\n";
}

}  // namespace mizanet::backend
