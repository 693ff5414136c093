/*
 * Applies the not-yet-recorded .sql files of a folder, in the order order_migrations gives and
 * filtered by pending_migrations against the names in the record table. Each file's script and the
 * insert of its name share one transaction, so a failing file leaves neither its changes nor a
 * record and is tried again on the next start. The first failure stops the run, and later files
 * stay pending.
 */
#include "launch/sql_files.h"

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "launch/migrations.h"

namespace mizanet::backend {

Result<void> apply_sql_files(PgConnection& conn, const SqlFileSet& set) {
  // "already exists, skipping" notices on every start are noise; warnings still show.
  auto ready = conn.exec_script(
      "SET client_min_messages = warning; "
      "CREATE SCHEMA IF NOT EXISTS mizanet; "
      "CREATE TABLE IF NOT EXISTS " + set.record_table + " ("
      "  name text PRIMARY KEY, applied_at timestamptz NOT NULL DEFAULT now())");
  if (!ready.ok) return fail(set.what + " kaydı hazırlanamadı: " + ready.error.message);
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // The error_code overload keeps a missing or unreadable folder from throwing; ec is checked
  // after the loop.
  for (const auto& entry : std::filesystem::directory_iterator(set.dir, ec)) {
    if (entry.path().extension() == ".sql") files.push_back(entry.path());
  }
  if (ec) return fail(set.what + " klasörü okunamadı: " + set.dir.string());
  auto ordered = order_migrations(files);
  if (!ordered) return fail(ordered.error());
  auto recorded = conn.exec("SELECT name FROM " + set.record_table);
  if (!recorded.ok) return fail(set.what + " kaydı okunamadı: " + recorded.error.message);
  std::set<std::string> applied;
  // Recorded names are the keys pending_migrations compares against Migration::name.
  for (const auto& row : recorded.rows.rows) applied.insert(*row[0]);
  for (const auto& file : pending_migrations(ordered.value(), applied)) {
    std::ifstream in(file.path);
    if (!in) return fail(set.what + " dosyası okunamadı: " + file.path.string());
    std::stringstream text;
    text << in.rdbuf();
    // If the script fails, its result is returned before the insert, so the name is recorded only
    // when the whole file succeeded.
    auto outcome = in_transaction(conn, [&](PgConnection& c) {
      auto run = c.exec_script(text.str());
      if (!run.ok) return run;
      return c.exec("INSERT INTO " + set.record_table + " (name) VALUES ($1)", {file.name});
    });
    if (!outcome.ok) {
      return fail(set.what + " uygulanamadı: " + file.name + ": " + outcome.error.message);
    }
  }
  return {};
}

}  // namespace mizanet::backend
