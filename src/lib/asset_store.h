#pragma once
// The front end's files as built into the program: lookup by path key and expansion.
#include <string>
#include <string_view>

#include "lib/asset_entry.h"

namespace mizanet {

// The stored file for a path key such as "/index.html", or null.
const AssetEntry* find_asset(std::string_view key);

// The file that answers a request target: the path itself, then with ".html", then with
// "/index.html", else the entry page. Never null and never anything outside the table.
const AssetEntry& resolve_asset(std::string_view target);

// The path key a request target asks for: query and fragment dropped, %XX decoded, one
// trailing "/" removed.
std::string request_path(std::string_view target);

std::string expand_asset(const AssetEntry& entry);

std::string_view media_type(std::string_view path);
bool is_html(std::string_view path);

}  // namespace mizanet
