#pragma once
// Applies the numbered SQL files of a folder that are not yet recorded, each in its own
// transaction as the database owner, and records each one so it runs only once.
#include <filesystem>
#include <string>

#include "common/result.h"
#include "db/pg.h"

namespace mizanet::backend {

struct SqlFileSet {
  std::filesystem::path dir;
  std::string record_table;  // schema-qualified, a fixed name of ours
  std::string what;          // the user's word for these files, for messages
};

Result<void> apply_sql_files(PgConnection& conn, const SqlFileSet& set);

}  // namespace mizanet::backend
