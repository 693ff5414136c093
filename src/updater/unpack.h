#pragma once
// Reading the update archive (tar, optionally gzip-compressed) from memory with libarchive.
#include <filesystem>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "updater/archive_entries.h"

namespace mizanet::updater {

Result<std::vector<ArchiveEntry>> list_archive(std::string_view bytes);
// Writes the archive's files and folders below `into`; entries are checked again on the way.
Result<void> unpack_archive(std::string_view bytes, const std::filesystem::path& into);

}  // namespace mizanet::updater
