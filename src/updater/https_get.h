#pragma once
// One GET over https (libcurl): certificates and host names always checked, no other scheme,
// also not through a redirect.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/result.h"

namespace mizanet::updater {

struct GetOptions {
  // Extra certificate authorities to trust; empty in the program, set only by tests.
  std::string ca_file;
  std::size_t max_bytes = 0;
  // Before the first piece, with the announced length when the server gave one.
  std::function<void(std::optional<std::uint64_t> total)> on_start;
  std::function<void(std::size_t piece)> on_piece;
  std::function<bool()> cancelled;
};

// The body, or the transfer's own error text (the caller puts its Turkish lead-in before it).
Result<std::string> https_get(const std::string& url, const GetOptions& options);

}  // namespace mizanet::updater
