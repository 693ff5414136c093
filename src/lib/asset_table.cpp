/*
 * Forwards lookups to the gperf-generated perfect hash; a key not in the table gives null.
 */
#include "lib/asset_table.h"

#include "asset_table_gperf.inc"

namespace mizanet {
const AssetEntry* lookup_asset_table(std::string_view key) { return AssetHash::find(key.data(), key.size()); }
}  // namespace mizanet
