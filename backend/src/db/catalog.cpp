/*
 * Builds the REST schema description from PostgreSQL's system catalogs, limited to the public
 * schema. read_catalog runs five catalog queries on one connection: columns, primary keys, unique
 * keys, foreign keys and functions. If any query failed it returns that error before building
 * anything. Every query is ordered so that the rows of one table or constraint arrive together,
 * and the loops rely on that order to start a new entry whenever the grouping key changes. Tables
 * are filled first, because a function that returns a table's row type copies that table's
 * description.
 */
#include "db/catalog.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace mizanet::backend {
namespace {

// Covers ordinary tables, views, materialized views, partitioned tables and foreign tables, and
// leaves out dropped and system columns; the fifth column is the element type for an array type
// and empty for any other type.
constexpr const char* kColumns = R"sql(
SELECT c.relname, a.attname, format_type(a.atttypid, a.atttypmod), t.typcategory,
       CASE WHEN t.typcategory = 'A' THEN format_type(t.typelem, NULL) ELSE '' END
FROM pg_class c
JOIN pg_namespace n ON n.oid = c.relnamespace
JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
JOIN pg_type t ON t.oid = a.atttypid
WHERE n.nspname = 'public' AND c.relkind IN ('r', 'v', 'm', 'p', 'f')
ORDER BY c.relname, a.attnum)sql";

// Primary-key columns come in the key's own column order (ord), not in table column order.
constexpr const char* kPrimaryKeys = R"sql(
SELECT c.relname, a.attname
FROM pg_constraint k
JOIN pg_class c ON c.oid = k.conrelid
JOIN pg_namespace n ON n.oid = c.relnamespace
JOIN LATERAL unnest(k.conkey) WITH ORDINALITY AS u(attnum, ord) ON true
JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = u.attnum
WHERE n.nspname = 'public' AND k.contype = 'p'
ORDER BY c.relname, u.ord)sql";

// Takes primary keys as well as unique constraints, so every primary key also shows up as a unique
// key; rows are grouped by table, then by constraint name.
constexpr const char* kUniqueKeys = R"sql(
SELECT c.relname, k.conname, a.attname
FROM pg_constraint k
JOIN pg_class c ON c.oid = k.conrelid
JOIN pg_namespace n ON n.oid = c.relnamespace
JOIN LATERAL unnest(k.conkey) WITH ORDINALITY AS u(attnum, ord) ON true
JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = u.attnum
WHERE n.nspname = 'public' AND k.contype IN ('p', 'u')
ORDER BY c.relname, k.conname, u.ord)sql";

// Gives one row per column pair, with unnest pairing conkey with confkey so the n-th local column
// lines up with the n-th referenced column; both tables must be in public.
constexpr const char* kForeignKeys = R"sql(
SELECT k.conname, c.relname, a.attname, rc.relname, ra.attname
FROM pg_constraint k
JOIN pg_class c ON c.oid = k.conrelid
JOIN pg_namespace n ON n.oid = c.relnamespace
JOIN pg_class rc ON rc.oid = k.confrelid
JOIN pg_namespace rn ON rn.oid = rc.relnamespace
JOIN LATERAL unnest(k.conkey, k.confkey) WITH ORDINALITY AS u(col, refcol, ord) ON true
JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = u.col
JOIN pg_attribute ra ON ra.attrelid = rc.oid AND ra.attnum = u.refcol
WHERE k.contype = 'f' AND n.nspname = 'public' AND rn.nspname = 'public'
ORDER BY k.conname, c.relname, u.ord)sql";

// Takes plain functions only (prokind 'f'). The type list comes from proallargtypes when the
// function has OUT, INOUT or TABLE arguments and from proargtypes otherwise, so it can be longer
// than pronargs. The arrays come back as JSON text, with modes set to 'null' when every argument
// is an input.
constexpr const char* kFunctions = R"sql(
SELECT p.proname, p.proretset, p.prorettype = 'void'::regtype, p.pronargs, p.pronargdefaults,
       coalesce(array_to_json(p.proargnames), '[]'),
       coalesce(array_to_json(p.proargmodes), 'null'),
       coalesce((SELECT json_agg(format_type(x, NULL))
                 FROM unnest(coalesce(p.proallargtypes, p.proargtypes::oid[])) x), '[]'),
       coalesce(rc.relname, ''), rt.typtype
FROM pg_proc p
JOIN pg_namespace n ON n.oid = p.pronamespace
JOIN pg_type rt ON rt.oid = p.prorettype
LEFT JOIN pg_class rc ON rc.oid = rt.typrelid
LEFT JOIN pg_namespace rn ON rn.oid = rc.relnamespace AND rn.nspname = 'public'
WHERE n.nspname = 'public' AND p.prokind = 'f'
ORDER BY p.proname, p.oid)sql";

// Turns a NULL from the catalog into an empty string, which the loops below treat as absent.
std::string text(const std::optional<std::string>& v) { return v.value_or(""); }

}  // namespace

Result<rest::Schema> read_catalog(PgConnection& conn) {
  rest::Schema schema;
  auto columns = conn.exec(kColumns);
  auto keys = conn.exec(kPrimaryKeys);
  auto unique = conn.exec(kUniqueKeys);
  auto foreign = conn.exec(kForeignKeys);
  auto functions = conn.exec(kFunctions);
  // Checks all five results before any row is read, so a failure in any query returns the first
  // error and no partial schema.
  for (const auto* r : {&columns, &keys, &unique, &foreign, &functions}) {
    if (!r->ok) return fail("Şema okunamadı: " + r->error.message);
  }
  for (const auto& row : columns.rows.rows) {
    const std::string table = text(row[0]);
    // Rows are sorted by table name, so a change of name starts a new table.
    if (schema.tables.empty() || schema.tables.back().name != table) {
      schema.tables.push_back(rest::Table{table, {}, {}, {}});
    }
    // Fields are filled as name, formatted type, array element type and type category; note that
    // row[4] comes before row[3].
    schema.tables.back().columns.push_back(
        {text(row[1]), text(row[2]), text(row[4]), text(row[3])});
  }
  for (const auto& row : keys.rows.rows) {
    // Each key row is matched by name against every table; a key whose table has no column rows is
    // dropped.
    for (auto& t : schema.tables) {
      if (t.name == text(row[0])) t.primary_key.push_back(text(row[1]));
    }
  }
  std::string last_key;
  for (const auto& row : unique.rows.rows) {
    const std::string key = text(row[0]) + "." + text(row[1]);
    for (auto& t : schema.tables) {
      if (t.name != text(row[0])) continue;
      // A new key starts when table.constraint differs from the previous row; last_key is only
      // updated after this loop, so it still holds the previous row's key during the comparison.
      if (key != last_key) t.unique_keys.emplace_back();
      t.unique_keys.back().push_back(text(row[2]));
    }
    last_key = key;
  }
  for (const auto& row : foreign.rows.rows) {
    const std::string name = text(row[0]);
    const std::string table = text(row[1]);
    // Constraint names are only unique per table, so a new foreign key starts when either the name
    // or the owning table changes.
    if (schema.foreign_keys.empty() || schema.foreign_keys.back().name != name ||
        schema.foreign_keys.back().table != table) {
      schema.foreign_keys.push_back({name, table, {}, text(row[3]), {}});
    }
    schema.foreign_keys.back().columns.push_back(text(row[2]));
    schema.foreign_keys.back().ref_columns.push_back(text(row[4]));
  }
  for (const auto& row : functions.rows.rows) {
    rest::Function f;
    f.name = text(row[0]);
    f.returns_set = text(row[1]) == "t";
    f.returns_void = text(row[2]) == "t";
    // pronargs counts input arguments only, and pronargdefaults says how many of the last inputs
    // have defaults.
    const int input_count = std::stoi(text(row[3]));
    const int defaults = std::stoi(text(row[4]));
    const auto names = nlohmann::json::parse(text(row[5]));
    const auto modes = nlohmann::json::parse(text(row[6]));
    const auto types = nlohmann::json::parse(text(row[7]));
    int input_index = 0;
    for (std::size_t i = 0; i < types.size(); ++i) {
      // Without a modes array every argument is an input; a missing name stays empty, and that
      // later drops the function.
      const std::string mode = modes.is_array() ? modes[i].get<std::string>() : "i";
      const std::string name = i < names.size() ? names[i].get<std::string>() : "";
      const std::string type = types[i].get<std::string>();
      if (mode == "i" || mode == "b" || mode == "v") {
        // The third field flags inputs among the trailing ones that have defaults: with 3 inputs
        // and 1 default, input indexes 0 and 1 give false and index 2 gives true.
        f.args.push_back({name, type, input_index >= input_count - defaults});
        ++input_index;
      }
      // INOUT ('b') counts both as an input and as a result column; OUT ('o') and TABLE ('t')
      // count only as result columns.
      if (mode == "o" || mode == "b" || mode == "t") {
        f.result.columns.push_back({name, type, "", ""});
      }
    }
    const std::string row_table = text(row[8]);
    // Output arguments win: their columns form the result row. Otherwise a composite return type
    // whose relation is found in the schema copies that table's columns and keys.
    if (!f.result.columns.empty()) {
      f.returns_row = true;
    } else if (!row_table.empty() && text(row[9]) == "c") {
      if (const auto* t = schema.table(row_table)) {
        f.result = *t;
        f.returns_row = true;
      }
    }
    // This is set after the copy from the table, so the result carries the function's name rather
    // than the table's.
    f.result.name = f.name;
    // A procedure whose arguments have no names cannot be called with named arguments.
    const bool named = std::all_of(f.args.begin(), f.args.end(),
                                   [](const rest::FunctionArg& a) { return !a.name.empty(); });
    // A function without inputs passes the all_of test, because the range is empty.
    if (named) schema.functions.push_back(std::move(f));
  }
  return schema;
}

}  // namespace mizanet::backend
