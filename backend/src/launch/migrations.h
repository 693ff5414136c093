#pragma once
// Which numbered SQL files (migrations, sample data) are still to be applied, in order.
// Files are `NNNN_name.sql`.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/result.h"

namespace mizanet::backend {

struct Migration {
  std::string name;  // file name, the key recorded once applied
  std::filesystem::path path;
};

// Sorted by name; a file not of the form NNNN_*.sql is refused, and so is a duplicated number,
// since either would make the order ambiguous.
Result<std::vector<Migration>> order_migrations(const std::vector<std::filesystem::path>& files);
std::vector<Migration> pending_migrations(const std::vector<Migration>& all,
                                          const std::set<std::string>& applied);

}  // namespace mizanet::backend
