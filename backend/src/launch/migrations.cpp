/*
 * Checks migration file names, orders them by their four-digit prefix, and refuses duplicate
 * numbers. `pending_migrations` then keeps those whose full names are not yet in the applied set,
 * preserving that order.
 */
#include "launch/migrations.h"

#include <algorithm>
#include <cctype>

namespace mizanet::backend {

Result<std::vector<Migration>> order_migrations(const std::vector<std::filesystem::path>& files) {
  std::vector<Migration> out;
  for (const auto& path : files) {
    const std::string name = path.filename().string();
    // Requires four digits, an underscore, at least one name character and ".sql": "0001_init.sql"
    // passes, while "0001_.sql" (9 characters) and "1_init.sql" fail.
    const bool numbered = name.size() > 9 &&
                          std::all_of(name.begin(), name.begin() + 4,
                                      [](unsigned char c) { return std::isdigit(c); }) &&
                          name[4] == '_' && path.extension() == ".sql";
    if (!numbered) return fail("SQL dosyasının adı NNNN_ad.sql biçiminde olmalı: " + name);
    out.push_back({name, path});
  }
  // Plain string order; with exactly four leading digits this equals numeric order.
  std::sort(out.begin(), out.end(),
            [](const Migration& a, const Migration& b) { return a.name < b.name; });
  for (std::size_t i = 1; i < out.size(); ++i) {
    // After sorting, equal numbers sit side by side, so "0002_a.sql" and "0002_b.sql" are caught
    // here.
    if (out[i].name.substr(0, 4) == out[i - 1].name.substr(0, 4)) {
      return fail("Aynı sıra numarasıyla iki SQL dosyası var: " + out[i - 1].name + ", " +
                  out[i].name);
    }
  }
  return out;
}

std::vector<Migration> pending_migrations(const std::vector<Migration>& all,
                                          const std::set<std::string>& applied) {
  std::vector<Migration> out;
  for (const auto& m : all) {
    // Matching is by full file name, so renaming an already applied file makes it pending again.
    if (!applied.count(m.name)) out.push_back(m);
  }
  return out;
}

}  // namespace mizanet::backend
