#include "lib/origin.h"

#include <string>

#include "config.h"

namespace mizanet {

bool is_local_origin(std::string_view page_uri) {
  for (unsigned short port : config::kPortCandidates) {
    const std::string origin = "http://localhost:" + std::to_string(port) + "/";
    if (page_uri.substr(0, origin.size()) == origin) return true;
  }
  return false;
}

}  // namespace mizanet
