#pragma once
// Stage 3: SQL text from a plan, built from small fragments. Identifiers come only from the
// catalog (quoted); every value the caller sent is a bound parameter.
#include <string>
#include <vector>

#include "rest/plan.h"

namespace mizanet::backend::rest {

struct Sql {
  std::string text;
  std::vector<std::string> params;

  // Adds a parameter and returns its placeholder.
  std::string bind(std::string value);
};

// Fragments, exposed for their own tests.
std::string qualified(const Table& table);
std::string array_literal(const std::vector<std::string>& items);
std::string condition_sql(const PlannedCondition& condition, const std::string& alias, Sql& sql);

// Reads answer two columns: the rows as a JSON array, and how many there are.
Sql read_sql(const ReadNode& root);
// The same rows as CSV: a heading line of the answer's keys, then one line per row in
// PostgreSQL's record text (quoted where a field needs it, null left empty).
Sql read_csv_sql(const ReadNode& root);
Sql count_sql(const ReadNode& root);

// Writes: with `returning`, they answer like reads; without, they answer nothing (no
// RETURNING clause, so insert-only tables accept them).
Sql insert_sql(const Table& table, const WritePlan& plan, const std::string& rows_json,
               const ReadNode* returning);
Sql update_sql(const Table& table, const WritePlan& plan, const std::string& row_json,
               const ReadNode& root, bool returning);
Sql delete_sql(const Table& table, const ReadNode& root, bool returning);

// A procedure call with the given arguments (a JSON object). `rows` is the read plan over the
// procedure's result when it returns rows; scalar results answer to_json of the value.
Sql call_sql(const Function& function, const std::string& args_json,
             const std::vector<std::string>& given, const ReadNode* rows);

}  // namespace mizanet::backend::rest
