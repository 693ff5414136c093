#pragma once
// What an update archive may hold: files and folders below its own top folder, the program
// among them. Checked on the list of entries before anything is written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace mizanet::updater {

enum class EntryKind { file, directory, other };

struct ArchiveEntry {
  std::string path;
  EntryKind kind = EntryKind::file;
};

// The path relative to the archive's folder with "." parts dropped, or none when it is absolute,
// empty or climbs out with "..".
std::optional<std::string> inside_path(std::string_view path);
Result<void> check_entries(const std::vector<ArchiveEntry>& entries, std::string_view program_name);

}  // namespace mizanet::updater
