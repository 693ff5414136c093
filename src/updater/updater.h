#pragma once
// The update service: look for a newer release, download its archive with progress, check its
// signature and put the new program in place of the running one.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"
#include "updater/manifest.h"

namespace mizanet::updater {

struct Settings {
  std::string endpoint;         // the release manifest, https only
  std::string public_key;       // minisign public-key file, Base64 (152 characters)
  std::string current_version;  // the running program's version
  std::string target;           // "linux-x86_64", "darwin-x86_64"
  std::filesystem::path program;  // the installed program file to replace
  std::string package_name;       // the program's name in the archive and in the signed comment
  std::string ca_file;          // extra trusted authorities: tests only, the program leaves it empty
};

struct Update {
  std::string current_version;
  std::string version;
  std::string date;
  std::string body;
  nlohmann::json raw;
  ArchiveRef archive;
};

struct Progress {
  enum class Kind { started, progress, finished } kind = Kind::started;
  std::optional<std::uint64_t> content_length;  // Started, when the server announced it
  std::size_t chunk_length = 0;                 // Progress
};
using ProgressHandler = std::function<void(const Progress&)>;

// The target key of the platform this program was built for.
std::string_view this_target();

// An update when the manifest offers a newer version than the running one, else none.
Result<std::optional<Update>> check_for_update(const Settings& settings);
Result<std::string> download_update(const Settings& settings, const Update& update, const ProgressHandler& progress,
                                     const std::function<bool()>& cancelled = {});
// Verifies the archive before anything on disk changes; the running program goes on as it is.
Result<void> install_update(const Settings& settings, const Update& update, std::string_view archive);

}  // namespace mizanet::updater
