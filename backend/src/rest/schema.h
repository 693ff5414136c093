#pragma once
// What the gateway knows of the exposed schema (`public`), read from the catalog at start.
// Only names found here ever reach SQL text, and always quoted.
#include <string>
#include <vector>

namespace mizanet::backend::rest {

struct Column {
  std::string name;
  std::string type;          // as format_type() prints it, e.g. "timestamp with time zone"
  std::string element_type;  // for arrays, the element's type; else empty
  std::string category;      // pg_type.typcategory: S string, N numeric, U user (json...), A array
};

struct Table {
  std::string name;
  std::vector<Column> columns;
  std::vector<std::string> primary_key;
  // The primary key and every unique constraint: a table whose keys to two others lie within
  // one of these links them many-to-many.
  std::vector<std::vector<std::string>> unique_keys;

  const Column* column(const std::string& name) const;
};

struct ForeignKey {
  std::string name;
  std::string table;
  std::vector<std::string> columns;
  std::string ref_table;
  std::vector<std::string> ref_columns;
};

struct FunctionArg {
  std::string name;
  std::string type;
  bool has_default = false;
};

struct Function {
  std::string name;
  std::vector<FunctionArg> args;
  bool returns_set = false;
  bool returns_void = false;
  // Set when the result is a row (a table's row type or named output columns): its columns,
  // so that select, filters and order work on a procedure's rows as on a table's.
  bool returns_row = false;
  Table result;
};

struct Schema {
  std::vector<Table> tables;
  std::vector<ForeignKey> foreign_keys;
  std::vector<Function> functions;

  const Table* table(const std::string& name) const;
  std::vector<const Function*> functions_named(const std::string& name) const;
};

// Quotes an identifier for SQL text.
std::string quote_ident(const std::string& name);

}  // namespace mizanet::backend::rest
