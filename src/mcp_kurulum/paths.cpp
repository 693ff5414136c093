/*
 * Maps each catalogue identifier to its settings file and detection folder. Paths are resolved
 * against the home folder or its Library/Application Support subfolder. The table is searched in
 * order at each call, and the home folder is read from the environment each time.
 */
#include "mcp_kurulum/paths.h"

#include <array>
#include <cstdlib>
#include <string>

#include "mcp_kurulum/katalog.h"

namespace mcp_kurulum {
namespace {

namespace fs = std::filesystem;

enum class Base { Home, ApplicationSupport };

struct Location {
  std::string_view id;
  Base base;
  std::string config_file;       // relative to the base
  std::string detection_folder;  // relative to the base
};

// Cline keeps its settings inside VS Code's global storage, so its paths are built from the
// extension identifier.
const std::string kCline = "Code/User/globalStorage/" + std::string(kClineExtensionId);

const std::array<Location, 8> kLocations{{
    {"claude-desktop", Base::ApplicationSupport, "Claude/claude_desktop_config.json", "Claude"},
    {"claude-code", Base::Home, ".claude.json", ".claude"},
    {"cursor", Base::Home, ".cursor/mcp.json", ".cursor"},
    {"vscode", Base::ApplicationSupport, "Code/User/mcp.json", "Code/User"},
    {"cline", Base::ApplicationSupport, kCline + "/settings/cline_mcp_settings.json", kCline},
    {"windsurf", Base::Home, ".codeium/windsurf/mcp_config.json", ".codeium/windsurf"},
    {"gemini-cli", Base::Home, ".gemini/settings.json", ".gemini"},
    {"codex", Base::Home, ".codex/config.toml", ".codex"},
}};

}  // namespace

std::optional<fs::path> home_folder() {
  // A variable that is set but empty still wins and yields an empty path.
  for (const char* name : {"HOME", "USERPROFILE"}) {
    if (const char* value = std::getenv(name)) return fs::path(value);
  }
  return std::nullopt;
}

std::optional<ConfigPaths> config_paths(std::string_view id) {
  const auto home = home_folder();
  if (!home) return std::nullopt;
  for (const Location& location : kLocations) {
    if (location.id != id) continue;
    const fs::path base =
        location.base == Base::Home ? *home : *home / "Library/Application Support";
    return ConfigPaths{base / location.config_file, base / location.detection_folder};
  }
  return std::nullopt;
}

}  // namespace mcp_kurulum
