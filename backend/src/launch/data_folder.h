#pragma once
// Where the backend keeps its state, and the layout inside that folder.
#include <filesystem>
#include <optional>
#include <string>

#include "common/result.h"

namespace mizanet::backend {

struct Environment {
  std::optional<std::string> mizanet_data;
  std::optional<std::string> xdg_data_home;
  std::optional<std::string> home;
};

// MIZANET_DATA, else $XDG_DATA_HOME/mizanet, else ~/.local/share/mizanet. Relative values of
// the XDG variable are ignored, as the XDG rules say.
Result<std::filesystem::path> resolve_data_folder(const Environment& env);

struct DataLayout {
  std::filesystem::path root;
  std::filesystem::path lock() const { return root / "kilit"; }
  std::filesystem::path keys() const { return root / "anahtarlar.json"; }
  std::filesystem::path settings() const { return root / "ayarlar.json"; }
  std::filesystem::path pg() const { return root / "pg"; }
  std::filesystem::path cluster() const { return pg() / "data"; }
  std::filesystem::path socket_dir() const { return pg() / "run"; }
  std::filesystem::path pg_log() const { return pg() / "postgres.log"; }
  std::filesystem::path outbox() const { return root / "giden-posta"; }
  std::filesystem::path storage() const { return root / "depo"; }
};

// Port from MIZANET_PORT (1..65535), else 54321.
Result<int> resolve_port(const std::optional<std::string>& value);

}  // namespace mizanet::backend
