#pragma once
// Where each client keeps its settings under the user's home folder.
#include <filesystem>
#include <optional>
#include <string_view>

namespace mcp_kurulum {

struct ConfigPaths {
  std::filesystem::path config_file;
  std::filesystem::path detection_folder;  // its existence means the client is installed
};

// HOME, else USERPROFILE, read at each call; nothing when neither is set.
std::optional<std::filesystem::path> home_folder();

// Nothing without a home folder or for an identifier not in the catalogue.
std::optional<ConfigPaths> config_paths(std::string_view id);

}  // namespace mcp_kurulum
