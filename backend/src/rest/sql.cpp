/*
 * Turns planned read nodes and write plans into one SQL statement with positional parameters.
 * Every caller value goes through Sql::bind and every identifier through quote_ident. Fragments
 * are built in the order they appear in the text, so each `$n` matches its slot in `params`. Reads
 * aggregate their rows into one row of (JSON or CSV text, row count). Writes become bare
 * statements or, when rows are returned, a CTE whose RETURNING rows are shaped by the same outputs
 * as a read.
 */
#include "rest/sql.h"

#include <algorithm>

namespace mizanet::backend::rest {

// Appends the value and returns its 1-based placeholder: the first call gives `$1`, the third
// gives `$3`.
std::string Sql::bind(std::string value) {
  params.push_back(std::move(value));
  return "$" + std::to_string(params.size());
}

// Every table is read from the `public` schema.
std::string qualified(const Table& table) { return "\"public\"." + quote_ident(table.name); }

// Builds a Postgres array literal with each item double-quoted and each `"` or `\` escaped by a
// backslash: items `a` and `b"c` give `{"a","b\"c"}`, and no items give `{}`.
std::string array_literal(const std::vector<std::string>& items) {
  std::string out = "{";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out.push_back(',');
    out.push_back('"');
    for (char c : items[i]) {
      if (c == '"' || c == '\\') out.push_back('\\');
      out.push_back(c);
    }
    out.push_back('"');
  }
  out.push_back('}');
  return out;
}

namespace {

std::string column_ref(const std::string& alias, const Column& column) {
  return alias + "." + quote_ident(column.name);
}

// A column, or a step into it: keys are bound parameters too (digits step into arrays).
std::string path_ref(const std::string& alias, const Column& column, const JsonPath& path, Sql& sql) {
  // Keys made only of digits, at most eight of them so the value always fits in int, are cast to
  // int so `->` indexes a JSON array; every other key is an object key. Example: `data->tags->0`
  // becomes `((t0."data"->$1::text)->$2::int)`.
  std::string out = column_ref(alias, column);
  for (const auto& step : path) {
    const bool index = !step.key.empty() && step.key.find_first_not_of("0123456789") == std::string::npos &&
                       step.key.size() < 9;
    out = "(" + out + (step.as_text ? "->>" : "->") + sql.bind(step.key) + (index ? "::int" : "::text") + ")";
  }
  return out;
}

// The type a compared value is cast to: the column's, or what the last JSON step answers.
std::string compared_type(const Column& column, const JsonPath& path) {
  if (path.empty()) return column.type;
  return path.back().as_text ? "text" : "jsonb";
}

std::string leaf_sql(const PlannedCondition& c, const std::string& alias, Sql& sql) {
  const Filter& f = c.leaf;
  const std::string col = path_ref(alias, *c.column, f.json_path, sql);
  const std::string type = compared_type(*c.column, f.json_path);
  // These operators bind the value and cast it to the compared type: `age=gt.5` on an integer
  // column gives `t0."age" > $1::integer`.
  static const std::vector<std::pair<std::string, std::string>> kComparisons{
      {"eq", "="}, {"neq", "<>"}, {"gt", ">"}, {"gte", ">="}, {"lt", "<"}, {"lte", "<="},
      {"cs", "@>"}, {"cd", "<@"}, {"ov", "&&"}};
  for (const auto& [op, symbol] : kComparisons) {
    if (f.op == op) return col + " " + symbol + " " + sql.bind(f.value) + "::" + type;
  }
  if (f.op == "isdistinct") return col + " IS DISTINCT FROM " + sql.bind(f.value) + "::" + type;
  if (f.op == "like" || f.op == "ilike") {
    std::string pattern = f.value;
    // `*` is the wildcard in requests, so `ab*` becomes `ab%`.
    std::replace(pattern.begin(), pattern.end(), '*', '%');
    return col + "::text " + (f.op == "like" ? "LIKE " : "ILIKE ") + sql.bind(pattern);
  }
  if (f.op == "match") return col + "::text ~ " + sql.bind(f.value);
  if (f.op == "imatch") return col + "::text ~* " + sql.bind(f.value);
  // The `is` values are fixed keywords and are never bound; any value other than the four listed
  // yields IS UNKNOWN.
  if (f.op == "is") {
    if (f.value == "null") return col + " IS NULL";
    if (f.value == "not_null") return col + " IS NOT NULL";
    if (f.value == "true") return col + " IS TRUE";
    if (f.value == "false") return col + " IS FALSE";
    return col + " IS UNKNOWN";
  }
  if (f.op == "in") {
    // An empty list matches no row.
    if (f.list.empty()) return "false";
    // The whole list is one bound array literal cast to an array of the compared type: `in.(1,2)`
    // on an integer column gives `= ANY($1::integer[])` with $1 = `{"1","2"}`.
    return col + " = ANY(" + sql.bind(array_literal(f.list)) + "::" + type + "[])";
  }
  // Full-text search: fts, plfts, phfts, wfts.
  const std::string function = f.op == "fts"     ? "to_tsquery"
                               : f.op == "plfts" ? "plainto_tsquery"
                               : f.op == "phfts" ? "phraseto_tsquery"
                                                 : "websearch_to_tsquery";
  // Every operator not handled above ends here: fts, plfts and phfts pick their own function and
  // any other takes websearch_to_tsquery. The config is bound once and its placeholder is reused
  // in both calls.
  const std::string config = f.config.empty() ? "" : sql.bind(f.config) + "::regconfig, ";
  // A tsvector column is searched as it is; any other column is converted from its text.
  const std::string vector =
      type == "tsvector" ? col : "to_tsvector(" + config + col + "::text)";
  return vector + " @@ " + function + "(" + config + sql.bind(f.value) + ")";
}

// Declared ahead because embeds and outputs call each other recursively.
std::string outputs_sql(const ReadNode& node, Sql& sql);

// Equates each pair of columns under the two aliases, joined by AND; no pairs give an empty
// string.
std::string pairs_sql(const std::vector<std::pair<std::string, std::string>>& pairs,
                      const std::string& left_alias, const std::string& right_alias) {
  std::string out;
  for (const auto& [left, right] : pairs) {
    if (!out.empty()) out += " AND ";
    out += left_alias + "." + quote_ident(left) + " = " + right_alias + "." + quote_ident(right);
  }
  return out;
}

// How an embedded row belongs to its parent row. Through a join table it is an EXISTS, so a
// row linked once appears once and the join table's own row security applies.
std::string join_sql(const ReadNode& child, const std::string& parent_alias) {
  // A direct embed equates its key pairs with the parent's columns.
  if (!child.through) return pairs_sql(child.join, child.alias, parent_alias);
  // The join-table alias is the child's alias with `j` added, for example t1j, so nested embeds
  // never share one.
  const std::string link = child.alias + "j";
  return "EXISTS (SELECT 1 FROM " + qualified(*child.through) + " " + link + " WHERE " +
         pairs_sql(child.through_parent, link, parent_alias) + " AND " +
         pairs_sql(child.through_here, link, child.alias) + ")";
}

// `first`, when given, is the join to the parent and comes before the filters. Inner embeds become
// EXISTS tests built from the embed's own filters and inner embeds, so a parent row with no
// matching embedded row is dropped. No parts give an empty string.
std::string where_sql(const ReadNode& node, Sql& sql, std::string first = {}) {
  std::vector<std::string> parts;
  if (!first.empty()) parts.push_back(std::move(first));
  for (const auto& condition : node.conditions) {
    parts.push_back(condition_sql(condition, node.alias, sql));
  }
  for (const auto& embed : node.embeds) {
    if (!embed.inner) continue;
    parts.push_back("EXISTS (SELECT 1 FROM " + qualified(*embed.table) + " " + embed.alias +
                    where_sql(embed, sql, join_sql(embed, node.alias)) + ")");
  }
  if (parts.empty()) return "";
  std::string out = " WHERE ";
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? " AND " : "") + parts[i];
  return out;
}

std::string order_limit_sql(const ReadNode& node, Sql& sql) {
  std::string out;
  for (std::size_t i = 0; i < node.order.size(); ++i) {
    const auto& term = node.order[i];
    out += (i ? ", " : " ORDER BY ") + path_ref(node.alias, *term.column, term.json_path, sql) +
           (term.descending ? " DESC" : " ASC");
    if (term.nulls_first) out += *term.nulls_first ? " NULLS FIRST" : " NULLS LAST";
  }
  // Limit and offset are bound as text and cast to bigint.
  if (node.limit) out += " LIMIT " + sql.bind(std::to_string(*node.limit)) + "::bigint";
  if (node.offset) out += " OFFSET " + sql.bind(std::to_string(*node.offset)) + "::bigint";
  return out;
}

// A to-one embed gives one row as a JSON object, or NULL when none matches, and takes no order or
// limit. A to-many embed gives a JSON array, which is `[]` rather than NULL when empty. The row
// alias is the child's alias prefixed with `_`, for example _t1.
std::string embed_sql(const ReadNode& child, const std::string& parent_alias, Sql& sql) {
  const std::string rows = "_" + child.alias;
  std::string inner = "SELECT " + outputs_sql(child, sql) + " FROM " + qualified(*child.table) +
                      " " + child.alias + where_sql(child, sql, join_sql(child, parent_alias));
  if (child.to_one) {
    return "(SELECT row_to_json(" + rows + ") FROM (" + inner + " LIMIT 1) " + rows + ")";
  }
  inner += order_limit_sql(child, sql);
  return "COALESCE((SELECT json_agg(" + rows + ") FROM (" + inner + ") " + rows +
         "), '[]'::json)";
}

std::string outputs_sql(const ReadNode& node, Sql& sql) {
  std::string out;
  // Each output is either a column, possibly stepped into and cast, or an embed subquery, and is
  // named by its quoted key.
  for (const auto& output : node.outputs) {
    if (!out.empty()) out += ", ";
    if (output.column) {
      out += path_ref(node.alias, *output.column, output.json_path, sql);
      if (!output.cast.empty()) out += "::" + output.cast;
    } else {
      out += embed_sql(node.embeds[output.embed], node.alias, sql);
    }
    out += " AS " + quote_ident(output.key);
  }
  return out;
}

// Produces one row: the rows as JSON array text (`[]` when there are none) and how many there
// were.
std::string aggregate(const std::string& rows_sql) {
  return "SELECT COALESCE(json_agg(_r), '[]'::json)::text, count(*) FROM (" + rows_sql + ") _r";
}

// The header line holds the keys of the first row's JSON object. Each row line is the row's record
// text without its outer parentheses, so `(1,"a b")` becomes `1,"a b"`. No rows give an empty
// string and a count of 0.
std::string csv_aggregate(const std::string& rows_sql) {
  return "SELECT coalesce((SELECT string_agg(_k, ',') FROM json_object_keys((array_agg(to_json(_r)))[1]) _k) "
         "|| chr(10) || string_agg(substr(_r::text, 2, length(_r::text) - 2), chr(10)), ''), count(*) "
         "FROM (" + rows_sql + ") _r";
}

// RETURNING hands back whole rows under the name _w, which is then aliased with the root's alias
// so the outputs' column references work unchanged. The write's parameters are bound before those
// of the outputs.
std::string returning_sql(const std::string& write, const ReadNode& root, Sql& sql) {
  return "WITH _w AS (" + write + " RETURNING " + root.alias + ".*) " +
         aggregate("SELECT " + outputs_sql(root, sql) + " FROM _w " + root.alias);
}

}  // namespace

// Groups wrap their children in parentheses joined by OR or AND and recurse for nested groups. A
// leaf's negation is stored on its filter, while a group's is stored on the condition.
std::string condition_sql(const PlannedCondition& condition, const std::string& alias, Sql& sql) {
  std::string out;
  if (condition.kind == Condition::Kind::Leaf) {
    out = leaf_sql(condition, alias, sql);
  } else {
    const char* glue = condition.kind == Condition::Kind::Or ? " OR " : " AND ";
    out = "(";
    for (std::size_t i = 0; i < condition.children.size(); ++i) {
      out += (i ? glue : "") + condition_sql(condition.children[i], alias, sql);
    }
    out += ")";
  }
  const bool negate = condition.kind == Condition::Kind::Leaf ? condition.leaf.negate
                                                              : condition.negate;
  return negate ? "NOT (" + out + ")" : out;
}

namespace {

// Built step by step: each fragment binds its parameters in the order they appear.
std::string rows_sql(const ReadNode& root, Sql& sql) {
  std::string rows = "SELECT " + outputs_sql(root, sql) + " FROM " + qualified(*root.table) + " " +
                     root.alias;
  rows += where_sql(root, sql);
  rows += order_limit_sql(root, sql);
  return rows;
}

}  // namespace

Sql read_sql(const ReadNode& root) {
  Sql sql;
  sql.text = aggregate(rows_sql(root, sql));
  return sql;
}

Sql read_csv_sql(const ReadNode& root) {
  Sql sql;
  sql.text = csv_aggregate(rows_sql(root, sql));
  return sql;
}

// Uses the same FROM and WHERE as the read but no order, limit or offset, so the total counts
// every matching row.
Sql count_sql(const ReadNode& root) {
  Sql sql;
  sql.text = "SELECT count(*) FROM " + qualified(*root.table) + " " + root.alias +
             where_sql(root, sql);
  return sql;
}

// The batch is one bound JSON array expanded by json_populate_recordset against the table's row
// type, so values take the column types and keys outside the planned columns are ignored. The
// alias matches the returning node so that its outputs resolve.
Sql insert_sql(const Table& table, const WritePlan& plan, const std::string& rows_json,
               const ReadNode* returning) {
  Sql sql;
  const std::string alias = returning ? returning->alias : "t0";
  std::string write = "INSERT INTO " + qualified(table) + " AS " + alias;
  if (plan.columns.empty()) {
    write += " DEFAULT VALUES";
  } else {
    std::string names;
    std::string values;
    for (const Column* column : plan.columns) {
      names += (names.empty() ? "" : ", ") + quote_ident(column->name);
      values += (values.empty() ? "" : ", ") + std::string("_v.") + quote_ident(column->name);
    }
    write += " (" + names + ") SELECT " + values + " FROM json_populate_recordset(NULL::" +
             qualified(table) + ", " + sql.bind(rows_json) + "::json) _v";
  }
  if (plan.upsert) {
    std::string target;
    for (const Column* column : plan.conflict) {
      target += (target.empty() ? "" : ", ") + quote_ident(column->name);
    }
    write += " ON CONFLICT (" + target + ")";
    // The conflict columns already hold the sent values; setting them again would need an
    // update grant on the key that callers are not given.
    std::string sets;
    for (const Column* column : plan.columns) {
      if (std::find(plan.conflict.begin(), plan.conflict.end(), column) != plan.conflict.end()) continue;
      sets += (sets.empty() ? "" : ", ") + quote_ident(column->name) + " = EXCLUDED." +
              quote_ident(column->name);
    }
    // When duplicates are to be ignored, or no non-key column is left to update, the conflict
    // clause is DO NOTHING.
    write += plan.ignore_duplicates || sets.empty() ? " DO NOTHING" : " DO UPDATE SET " + sets;
  }
  sql.text = returning ? returning_sql(write, *returning, sql) : write;
  return sql;
}

Sql update_sql(const Table& table, const WritePlan& plan, const std::string& row_json,
               const ReadNode& root, bool returning) {
  Sql sql;
  std::string sets;
  for (const Column* column : plan.columns) {
    sets += (sets.empty() ? "" : ", ") + quote_ident(column->name) + " = _v." +
            quote_ident(column->name);
  }
  // The row JSON is bound before the filters, so it is always $1.
  std::string write = "UPDATE " + qualified(table) + " AS " + root.alias + " SET " + sets +
                      " FROM json_populate_record(NULL::" + qualified(table) + ", " +
                      sql.bind(row_json) + "::json) _v" + where_sql(root, sql);
  sql.text = returning ? returning_sql(write, root, sql) : write;
  return sql;
}

Sql delete_sql(const Table& table, const ReadNode& root, bool returning) {
  Sql sql;
  // Deletes exactly the rows the planned filters select; with no filters there is no WHERE.
  std::string write =
      "DELETE FROM " + qualified(table) + " AS " + root.alias + where_sql(root, sql);
  sql.text = returning ? returning_sql(write, root, sql) : write;
  return sql;
}

// Passes only the given arguments, by name and in declared order, read from a jsonb_to_record
// record typed with each parameter's declared type. Row results are selected, filtered and ordered
// like a table through LATERAL. Sets aggregate into an array with their count, void runs a bare
// SELECT, and any other result returns its to_json text and 1.
Sql call_sql(const Function& function, const std::string& args_json,
             const std::vector<std::string>& given, const ReadNode* rows) {
  Sql sql;
  std::string record;
  std::string call = "\"public\"." + quote_ident(function.name) + "(";
  bool first = true;
  for (const auto& arg : function.args) {
    if (std::find(given.begin(), given.end(), arg.name) == given.end()) continue;
    call += (first ? "" : ", ") + quote_ident(arg.name) + " := _a." + quote_ident(arg.name);
    record += (first ? "" : ", ") + quote_ident(arg.name) + " " + arg.type;
    first = false;
  }
  call += ")";
  // With no arguments there is no FROM source, and the call stands alone.
  const std::string source =
      record.empty() ? "" : "jsonb_to_record(" + sql.bind(args_json) + "::jsonb) AS _a(" + record + ")";
  if (rows) {
    std::string from = source.empty() ? call + " " + rows->alias
                                      : source + ", LATERAL " + call + " " + rows->alias;
    std::string body = "SELECT " + outputs_sql(*rows, sql) + " FROM " + from;
    body += where_sql(*rows, sql);
    body += order_limit_sql(*rows, sql);
    sql.text = aggregate(body);
  } else if (function.returns_set) {
    sql.text = "SELECT COALESCE(json_agg(_s.v), '[]'::json)::text, count(*) FROM (SELECT " + call +
               " AS v" + (source.empty() ? "" : " FROM " + source) + ") _s";
  } else if (function.returns_void) {
    sql.text = "SELECT " + call + (source.empty() ? "" : " FROM " + source);
  } else {
    sql.text = "SELECT to_json(" + call + ")::text, 1" + (source.empty() ? "" : " FROM " + source);
  }
  return sql;
}

}  // namespace mizanet::backend::rest
