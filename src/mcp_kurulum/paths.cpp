#include "mcp_kurulum/paths.h"

#include <cstdlib>

#include "mcp_kurulum/katalog.h"

namespace mcp_kurulum {

namespace fs = std::filesystem;

std::optional<fs::path> home_folder() {
  for (const char* name : {"HOME", "USERPROFILE"}) {
    if (const char* value = std::getenv(name)) return fs::path(value);
  }
  return std::nullopt;
}

std::optional<ConfigPaths> config_paths(std::string_view id) {
  const auto home = home_folder();
  if (!home) return std::nullopt;
  const fs::path& h = *home;
  const fs::path support = h / "Library/Application Support";
  const fs::path cline = support / "Code/User/globalStorage" / kClineExtensionId;

  if (id == "claude-desktop") {
    return ConfigPaths{support / "Claude/claude_desktop_config.json", support / "Claude"};
  }
  if (id == "claude-code") return ConfigPaths{h / ".claude.json", h / ".claude"};
  if (id == "cursor") return ConfigPaths{h / ".cursor/mcp.json", h / ".cursor"};
  if (id == "vscode") return ConfigPaths{support / "Code/User/mcp.json", support / "Code/User"};
  if (id == "cline") return ConfigPaths{cline / "settings/cline_mcp_settings.json", cline};
  if (id == "windsurf") {
    return ConfigPaths{h / ".codeium/windsurf/mcp_config.json", h / ".codeium/windsurf"};
  }
  if (id == "gemini-cli") return ConfigPaths{h / ".gemini/settings.json", h / ".gemini"};
  if (id == "codex") return ConfigPaths{h / ".codex/config.toml", h / ".codex"};
  return std::nullopt;
}

}  // namespace mcp_kurulum
