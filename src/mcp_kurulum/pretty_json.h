#pragma once
// The layout every rewritten settings file gets: two-space indentation, keys
// in byte order, UTF-8 left as it is.
#include <string>

#include <nlohmann/json.hpp>

namespace mcp_kurulum {

// Without a final line feed.
std::string to_pretty_json(const nlohmann::json& value);

}  // namespace mcp_kurulum
