/*
 * Looks up tables, columns and procedures by exact name with linear scans that return pointers
 * into the owning vectors, and quotes identifiers for SQL text.
 */
#include "rest/schema.h"

namespace mizanet::backend::rest {

const Column* Table::column(const std::string& wanted) const {
  for (const auto& c : columns) {
    if (c.name == wanted) return &c;
  }
  return nullptr;
}

const Table* Schema::table(const std::string& wanted) const {
  for (const auto& t : tables) {
    if (t.name == wanted) return &t;
  }
  return nullptr;
}

std::vector<const Function*> Schema::functions_named(const std::string& wanted) const {
  std::vector<const Function*> found;
  for (const auto& f : functions) {
    if (f.name == wanted) found.push_back(&f);
  }
  return found;
}

// Doubles every embedded double quote and wraps the name in quotes, so `a"b` becomes `"a""b"`.
std::string quote_ident(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

}  // namespace mizanet::backend::rest
