#pragma once
// Stage 2: a parsed Query checked against the Schema. Every table, column, relationship and
// procedure named by the caller is looked up here; what comes out refers only to catalog
// entries, so the SQL stage never sees caller text as an identifier.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/api_error.h"
#include "rest/query.h"
#include "rest/schema.h"

namespace mizanet::backend::rest {

struct PlannedCondition {
  Condition::Kind kind = Condition::Kind::Leaf;
  bool negate = false;
  const Column* column = nullptr;  // leaf only
  Filter leaf;
  std::vector<PlannedCondition> children;
};

struct PlannedOrder {
  const Column* column = nullptr;
  JsonPath json_path;
  bool descending = false;
  std::optional<bool> nulls_first;
};

struct Output {
  const Column* column = nullptr;  // null: the embed at `embed`
  std::string key;                 // name in the answer
  std::string cast;
  JsonPath json_path;
  std::size_t embed = 0;
};

struct ReadNode {
  const Table* table = nullptr;
  std::string alias;  // t0, t1, ...
  std::vector<Output> outputs;
  std::vector<ReadNode> embeds;
  std::vector<PlannedCondition> conditions;
  std::vector<PlannedOrder> order;
  std::optional<long long> limit;
  std::optional<long long> offset;
  // As an embed: pairs (column here, column of the parent), one row or many, inner join.
  std::vector<std::pair<std::string, std::string>> join;
  // Many-to-many instead: a row of `through` links this row to the parent; pairs are
  // (column of `through`, column of the parent) and (column of `through`, column here).
  const Table* through = nullptr;
  std::vector<std::pair<std::string, std::string>> through_parent;
  std::vector<std::pair<std::string, std::string>> through_here;
  bool to_one = false;
  bool inner = false;
};

Checked<ReadNode> plan_read(const Schema& schema, const Table& table, const Query& query);

struct WritePlan {
  std::vector<const Column*> columns;   // columns written, in order
  std::vector<const Column*> conflict;  // upsert target
  bool upsert = false;
  bool ignore_duplicates = false;
};

// Columns of an insert: the `columns` parameter, else every key of the body's objects.
Checked<WritePlan> plan_insert(const Table& table, const Query& query, const nlohmann::json& body,
                               bool upsert, bool ignore_duplicates);
// PUT: the filters name one row by `eq` on every primary-key column and nothing else; the
// body is that row, inserted or, when it exists, overwritten.
Checked<WritePlan> plan_put(const Table& table, const Query& query, const nlohmann::json& row);
Checked<WritePlan> plan_update(const Table& table, const nlohmann::json& body);

// The overload whose parameter names fit the given argument names.
Checked<const Function*> plan_call(const Schema& schema, const std::string& name,
                                   const std::vector<std::string>& arg_names);

ApiError table_not_found(const std::string& name);

}  // namespace mizanet::backend::rest
