#pragma once
// The copy kept beside a settings file before each change.
#include <filesystem>

namespace mcp_kurulum {

// "<path>.mizanet-yedek"; one per file, replaced by each change.
std::filesystem::path backup_path(const std::filesystem::path& path);

// Copies the file, when there is one, to its backup path. A failed copy does
// not stop the change, so it is not reported.
void backup_config(const std::filesystem::path& path);

}  // namespace mcp_kurulum
