#pragma once
// The release manifest (latest.json): the offered version and, per target, the archive and its
// minisign signature.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "common/result.h"
#include "updater/version.h"

namespace mizanet::updater {

struct Manifest {
  std::string version_text;
  Version version;
  std::string notes;
  std::string pub_date;
  nlohmann::json raw;
};

struct ArchiveRef {
  std::string url;
  std::string signature;
};

Result<Manifest> parse_manifest(std::string_view text);
// The archive for `target` ("linux-x86_64", "darwin-x86_64"): from `platforms`, or the top-level
// `url` and `signature` when the manifest has no `platforms`. Only https addresses are accepted.
Result<ArchiveRef> archive_for(const Manifest& manifest, std::string_view target);

}  // namespace mizanet::updater
