#pragma once
// Reading a client's JSON settings file into its root object.
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/result.h"

namespace mcp_kurulum {

// The root object of a settings text: blank text is an empty object; comments
// are allowed, anything else must be strict JSON with an object at the root.
mizanet::Result<nlohmann::json> parse_json_config(std::string_view text);

// As parse_json_config over the file's text; a file that does not exist is an
// empty object, since installing then creates it.
mizanet::Result<nlohmann::json> read_json_config(const std::filesystem::path& path);

}  // namespace mcp_kurulum
