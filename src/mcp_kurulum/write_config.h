#pragma once
// Replacing a settings file's content without ever leaving it half written.
#include <filesystem>
#include <string_view>

#include "common/result.h"

namespace mcp_kurulum {

// Creates missing parent folders, then writes `text` to a new file beside the
// target and renames it over the target. A symbolic link is followed, so its
// target gets the text and the link stays; an existing file keeps its
// permission bits and owner. A read-only file is refused as an in-place write
// would be.
mizanet::Result<void> write_config(const std::filesystem::path& path, std::string_view text);

}  // namespace mcp_kurulum
