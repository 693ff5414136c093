/*
 * Keeps one copy of a settings file beside it, under a fixed suffix, before each change; copy
 * errors are swallowed.
 */
#include "mcp_kurulum/backup.h"

#include <system_error>

#include "mcp_kurulum/text_file.h"

namespace mcp_kurulum {

namespace fs = std::filesystem;

fs::path backup_path(const fs::path& path) {
  fs::path backup = path;
  backup += ".mizanet-yedek";
  return backup;
}

void backup_config(const fs::path& path) {
  if (!metadata_readable(path)) return;
  std::error_code ignored;
  // Overwriting means only the state just before the latest change survives.
  fs::copy_file(path, backup_path(path), fs::copy_options::overwrite_existing, ignored);
}

}  // namespace mcp_kurulum
