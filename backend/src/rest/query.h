#pragma once
// The parsed form of a table or procedure request: what the query string asked for, before
// anything is checked against the schema.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mizanet::backend::rest {

enum class JoinKind { Left, Inner };

// `col->a->>b`: steps into a json/jsonb column; `->>` answers text, `->` json.
struct JsonStep {
  bool as_text = false;
  std::string key;

  bool operator==(const JsonStep&) const = default;
};
using JsonPath = std::vector<JsonStep>;

struct SelectItem {
  enum class Kind { Star, Column, Embed };
  Kind kind = Kind::Column;
  std::string name;
  std::string alias;  // empty: the name itself
  std::string cast;   // `col::text`
  JsonPath json_path;
  std::string hint;   // `rel!hint(...)`: a foreign key name or column
  JoinKind join = JoinKind::Left;
  std::vector<SelectItem> children;

  bool operator==(const SelectItem&) const = default;
};

struct Filter {
  std::string column;
  JsonPath json_path;
  std::string op;      // eq, neq, gt, gte, lt, lte, like, ilike, match, imatch, is, in,
                       // cs, cd, ov, fts, plfts, phfts, wfts, isdistinct
  bool negate = false;
  std::string config;  // fts(<config>)
  std::string value;
  std::vector<std::string> list;  // in.(a,b)

  bool operator==(const Filter&) const = default;
};

struct Condition {
  enum class Kind { Leaf, And, Or };
  Kind kind = Kind::Leaf;
  bool negate = false;
  Filter leaf;
  std::vector<Condition> children;

  bool operator==(const Condition&) const = default;
};

struct OrderTerm {
  std::string column;
  JsonPath json_path;
  bool descending = false;
  std::optional<bool> nulls_first;

  bool operator==(const OrderTerm&) const = default;
};

// Embedded resources are addressed by path: `rel.col=eq.1` filters inside `rel`.
using Path = std::vector<std::string>;

struct Query {
  std::vector<SelectItem> select;  // empty: `*`
  std::vector<std::pair<Path, Condition>> conditions;
  std::vector<std::pair<Path, std::vector<OrderTerm>>> orders;
  std::vector<std::pair<Path, long long>> limits;
  std::vector<std::pair<Path, long long>> offsets;
  std::vector<std::string> on_conflict;
  std::vector<std::string> columns;
};

}  // namespace mizanet::backend::rest
