#pragma once
// Reading a configuration file whole, as UTF-8 text.
#include <filesystem>
#include <string>

#include "common/result.h"

namespace mcp_kurulum {

// True when anything exists at the path (a symbolic link counts by its target).
bool metadata_readable(const std::filesystem::path& path);

// The file's text; on failure the system error text alone, which callers
// prefix. Bytes that are not UTF-8 fail as an illegal byte sequence.
mizanet::Result<std::string> read_utf8_file(const std::filesystem::path& path);

}  // namespace mcp_kurulum
