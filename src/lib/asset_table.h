#pragma once
#include <string_view>

#include "lib/asset_entry.h"

namespace mizanet {
// Generated at build time from the front end's files (gperf perfect hash).
const AssetEntry* lookup_asset_table(std::string_view key);
}  // namespace mizanet
