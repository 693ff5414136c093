#pragma once
// The connector entry as each JSON-configured client expects it.
#include <string>

#include <nlohmann/json.hpp>

#include "mcp_kurulum/katalog.h"

namespace mcp_kurulum {

// The connector's name in every client's server list.
inline constexpr const char* kConnectorName = "mizanet";

// The value stored under "mizanet" for the three JSON forms. The TOML form is
// written by the TOML editor instead.
nlohmann::json json_entry(EntryForm form, const std::string& url);

}  // namespace mcp_kurulum
