#pragma once
// Adding and removing the connector table in a TOML settings file, by plain
// line rules: the rest of the file is never parsed, only kept.
#include <filesystem>
#include <string>
#include <string_view>

#include "common/result.h"

namespace mcp_kurulum {

// The header line that opens the connector table.
inline constexpr std::string_view kTomlHeader = "[mcp_servers.mizanet]";

// The text without the connector table (the header line and the lines after
// it up to the next line that begins with "["); line ends become line feeds.
std::string remove_toml_block(std::string_view text);

// The text with the connector table, replacing an earlier one, at the end.
std::string with_toml_table(std::string_view text, std::string_view url);

mizanet::Result<void> add_toml_table(const std::filesystem::path& path, std::string_view url);
mizanet::Result<void> remove_toml_table(const std::filesystem::path& path);

}  // namespace mcp_kurulum
