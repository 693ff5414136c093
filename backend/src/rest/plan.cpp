/*
 * Turns a parsed Query into plans checked against the Schema: a tree of ReadNode for reads, a
 * WritePlan for inserts, upserts, PUT and updates, and the matching Function for a call. Planner
 * walks the select list, resolving columns and casts, and finds the single relationship for each
 * embed. It recurses into the embedded select, giving each node a fresh alias t0, t1 and so on in
 * visit order. plan_read then attaches conditions, orders, limits and offsets to the nodes their
 * paths name, so a path reaches only embeds that were selected. The first failure returns an
 * ApiError and ends planning.
 */
#include "rest/plan.h"

#include <algorithm>
#include <array>
#include <set>

namespace mizanet::backend::rest {
namespace {

ApiError column_not_found(const std::string& column, const Table& table) {
  return api_error("PGRST204", "'" + table.name + "' tablosunda '" + column + "' sütunu yok");
}

// Casts a caller may ask for in `select`; anything else is refused.
constexpr std::array kCasts{"text",    "integer", "int",  "bigint", "numeric", "boolean",
                            "json",    "jsonb",   "date", "uuid",   "timestamptz", "real"};

// A JSON path only goes into json and jsonb columns.
bool path_fits(const Column& column, const JsonPath& path) {
  // An empty path fits any column; data->>n is refused on a text column.
  return path.empty() || column.type == "json" || column.type == "jsonb";
}

ApiError path_refused(const Column& column) {
  return api_error("PGRST100", "Sorgu çözümlenemedi: JSON yolu yalnız json/jsonb sütunlarında kullanılır: " +
                                   column.name);
}

struct Planner {
  const Schema& schema;
  // The counter runs across the whole plan, so aliases stay unique through nested embeds.
  int next_alias = 0;

  std::string alias() { return "t" + std::to_string(next_alias++); }

  Checked<PlannedCondition> condition(const Table& table, const Condition& source) {
    PlannedCondition planned;
    planned.kind = source.kind;
    planned.negate = source.negate;
    if (source.kind == Condition::Kind::Leaf) {
      // A leaf resolves its column on the table of the node it is attached to, and a missing
      // column is PGRST204.
      planned.column = table.column(source.leaf.column);
      if (!planned.column) return column_not_found(source.leaf.column, table);
      if (!path_fits(*planned.column, source.leaf.json_path)) return path_refused(*planned.column);
      planned.leaf = source.leaf;
      return planned;
    }
    // And/Or nodes recurse and fail on their first bad child.
    for (const auto& child : source.children) {
      auto c = condition(table, child);
      if (!c) return c.error();
      planned.children.push_back(std::move(c.value()));
    }
    return planned;
  }

  // The one relationship between `parent` and the table named `name`: a foreign key either
  // way, or a join table holding a key to each. The hint names a key, its column or the
  // join table.
  Checked<ReadNode> relationship(const Table& parent, const SelectItem& item) {
    std::vector<ReadNode> found;
    // Without a hint every key matches. With one, a key matches by its name or, if it has a single
    // column, by that column.
    const auto hinted = [&](const ForeignKey& fk) {
      return item.hint.empty() || fk.name == item.hint ||
             (fk.columns.size() == 1 && fk.columns.front() == item.hint);
    };
    for (const auto& fk : schema.foreign_keys) {
      if (!hinted(fk)) continue;
      // A key from parent to the target is to-one; each join pair is (target column, parent
      // column).
      if (fk.table == parent.name && fk.ref_table == item.name) {
        ReadNode node;
        node.to_one = true;
        for (std::size_t i = 0; i < fk.columns.size(); ++i) {
          node.join.emplace_back(fk.ref_columns[i], fk.columns[i]);
        }
        found.push_back(std::move(node));
      }
      // A key from the target back to parent is to-many, with pairs in the same order (target
      // column, parent column).
      if (fk.ref_table == parent.name && fk.table == item.name) {
        ReadNode node;
        for (std::size_t i = 0; i < fk.columns.size(); ++i) {
          node.join.emplace_back(fk.columns[i], fk.ref_columns[i]);
        }
        found.push_back(std::move(node));
      }
    }
    // Many-to-many through a third table with keys to both sides. Here a hint matches only the
    // join table's name, so a key-name hint rules out every join table.
    for (const auto& to_parent : schema.foreign_keys) {
      if (to_parent.ref_table != parent.name) continue;
      const Table* through = schema.table(to_parent.table);
      if (!through || through->name == parent.name || through->name == item.name) continue;
      if (!item.hint.empty() && item.hint != through->name) continue;
      for (const auto& to_here : schema.foreign_keys) {
        if (&to_here == &to_parent || to_here.table != through->name ||
            to_here.ref_table != item.name || !links_within_key(*through, to_parent, to_here)) {
          continue;
        }
        ReadNode node;
        // through_parent pairs (join-table column, parent column), and through_here pairs
        // (join-table column, target column).
        node.through = through;
        for (std::size_t i = 0; i < to_parent.columns.size(); ++i) {
          node.through_parent.emplace_back(to_parent.columns[i], to_parent.ref_columns[i]);
        }
        for (std::size_t i = 0; i < to_here.columns.size(); ++i) {
          node.through_here.emplace_back(to_here.columns[i], to_here.ref_columns[i]);
        }
        found.push_back(std::move(node));
      }
    }
    if (found.empty()) {
      return api_error("PGRST200", "'" + parent.name + "' ile '" + item.name +
                                       "' arasında ilişki bulunamadı");
    }
    // Ambiguity is refused rather than guessed; two keys from posts to users need a hint such as
    // users!author_id.
    if (found.size() > 1) {
      return api_error("PGRST201", "'" + parent.name + "' ile '" + item.name +
                                       "' arasında birden çok ilişki var; '!' ile birini seçin");
    }
    ReadNode node = std::move(found.front());
    // The target is looked up only once one candidate remains, and a missing table also reports
    // PGRST200.
    node.table = schema.table(item.name);
    if (!node.table) {
      return api_error("PGRST200", "'" + item.name + "' tablosu bulunamadı");
    }
    // Only an explicit inner mark gives an inner join; left or no mark leaves inner false.
    node.inner = item.join == JoinKind::Inner;
    return node;
  }

  // A join table links two rows once only when both keys lie within one of its unique keys.
  static bool links_within_key(const Table& through, const ForeignKey& a, const ForeignKey& b) {
    // A join table with unique key (post_id, tag_id) links posts and tags. If no single unique key
    // covers both keys' columns, the table is not used as a link.
    return std::any_of(through.unique_keys.begin(), through.unique_keys.end(), [&](const auto& key) {
      const auto in_key = [&](const std::string& c) {
        return std::find(key.begin(), key.end(), c) != key.end();
      };
      return std::all_of(a.columns.begin(), a.columns.end(), in_key) &&
             std::all_of(b.columns.begin(), b.columns.end(), in_key);
    });
  }

  Checked<ReadNode> read(const Table& table, const std::vector<SelectItem>& select, ReadNode node) {
    node.table = &table;
    // The alias is taken before children are planned, so a parent's number is lower than its
    // embeds'.
    node.alias = alias();
    // An empty select means every column in table order, with no embeds.
    if (select.empty()) {
      for (const auto& column : table.columns) node.outputs.push_back({&column, column.name, {}, {}, 0});
      return node;
    }
    for (const auto& item : select) {
      switch (item.kind) {
        case SelectItem::Kind::Star:
          // A star may repeat or mix with named columns, and each occurrence adds outputs.
          for (const auto& column : table.columns) {
            node.outputs.push_back({&column, column.name, {}, {}, 0});
          }
          break;
        case SelectItem::Kind::Column: {
          const Column* column = table.column(item.name);
          if (!column) return column_not_found(item.name, table);
          // The cast must match a kCasts entry exactly, so int4 is refused even though integer is
          // accepted.
          if (!item.cast.empty() &&
              std::find(kCasts.begin(), kCasts.end(), item.cast) == kCasts.end()) {
            return api_error("PGRST100", "Sorgu çözümlenemedi: desteklenmeyen tür dönüşümü: " +
                                             item.cast);
          }
          if (!path_fits(*column, item.json_path)) return path_refused(*column);
          node.outputs.push_back(
              {column, item.alias.empty() ? item.name : item.alias, item.cast, item.json_path, 0});
          break;
        }
        case SelectItem::Kind::Embed: {
          auto joined = relationship(table, item);
          if (!joined) return joined.error();
          const Table* target = joined.value().table;
          // The child is planned on the target table with its join fields already filled; read
          // adds the table, alias and outputs.
          auto child = read(*target, item.children, std::move(joined.value()));
          if (!child) return child.error();
          // An embed output has a null column and records the index the child takes in embeds,
          // read before the push.
          node.outputs.push_back(
              {nullptr, item.alias.empty() ? item.name : item.alias, {}, {}, node.embeds.size()});
          node.embeds.push_back(std::move(child.value()));
          break;
        }
      }
    }
    return node;
  }
};

// The node a path names: `rel` is an embed's key (alias or table name).
ReadNode* find_node(ReadNode& root, const Path& path) {
  ReadNode* node = &root;
  for (const auto& step : path) {
    ReadNode* next = nullptr;
    for (const auto& output : node->outputs) {
      // An embed is addressed by its key (alias) or by its table's name.
      if (!output.column &&
          (output.key == step || node->embeds[output.embed].table->name == step)) {
        next = &node->embeds[output.embed];
      }
    }
    // A step that names no selected embed fails the lookup; an empty path gives the root.
    if (!next) return nullptr;
    node = next;
  }
  return node;
}

ApiError unknown_path(const Path& path) {
  std::string joined;
  for (const auto& p : path) joined += (joined.empty() ? "" : ".") + p;
  return api_error("PGRST100", "Sorgu çözümlenemedi: seçilmemiş gömülü kaynak: " + joined);
}

}  // namespace

ApiError table_not_found(const std::string& name) {
  return api_error("PGRST205", "'" + name + "' tablosu bulunamadı");
}

Checked<ReadNode> plan_read(const Schema& schema, const Table& table, const Query& query) {
  Planner planner{schema};
  // The select is planned first so that the embed tree exists before any path is resolved against
  // it.
  auto planned = planner.read(table, query.select, ReadNode{});
  if (!planned) return planned;
  ReadNode& root = planned.value();
  for (const auto& [path, condition] : query.conditions) {
    ReadNode* node = find_node(root, path);
    if (!node) return unknown_path(path);
    // Conditions are checked against the table of the node their path names, so books.year is
    // checked against books.
    auto c = planner.condition(*node->table, condition);
    if (!c) return c.error();
    node->conditions.push_back(std::move(c.value()));
  }
  for (const auto& [path, terms] : query.orders) {
    ReadNode* node = find_node(root, path);
    if (!node) return unknown_path(path);
    for (const auto& term : terms) {
      const Column* column = node->table->column(term.column);
      if (!column) return column_not_found(term.column, *node->table);
      if (!path_fits(*column, term.json_path)) return path_refused(*column);
      node->order.push_back({column, term.json_path, term.descending, term.nulls_first});
    }
  }
  for (const auto& [path, value] : query.limits) {
    ReadNode* node = find_node(root, path);
    if (!node) return unknown_path(path);
    // A repeated limit for one node overwrites the earlier one, and offsets behave the same way.
    node->limit = value;
  }
  for (const auto& [path, value] : query.offsets) {
    ReadNode* node = find_node(root, path);
    if (!node) return unknown_path(path);
    node->offset = value;
  }
  return planned;
}

Checked<WritePlan> plan_insert(const Table& table, const Query& query, const nlohmann::json& body,
                               bool upsert, bool ignore_duplicates) {
  WritePlan plan;
  plan.upsert = upsert;
  plan.ignore_duplicates = ignore_duplicates;
  // Columns come from ?columns when given, otherwise from the union of keys over all body rows in
  // first-seen order; [{a},{b,a}] gives a, b.
  std::vector<std::string> names = query.columns;
  if (names.empty()) {
    std::set<std::string> seen;
    const auto collect = [&](const nlohmann::json& row) {
      for (const auto& [key, unused] : row.items()) {
        if (seen.insert(key).second) names.push_back(key);
      }
    };
    if (body.is_array()) {
      for (const auto& row : body) collect(row);
    } else {
      collect(body);
    }
  }
  for (const auto& name : names) {
    const Column* column = table.column(name);
    if (!column) return column_not_found(name, table);
    plan.columns.push_back(column);
  }
  if (upsert) {
    // The upsert conflicts on on_conflict, or else on the primary key; with neither, the request
    // is PGRST100.
    const std::vector<std::string>& target =
        query.on_conflict.empty() ? table.primary_key : query.on_conflict;
    if (target.empty()) {
      return api_error("PGRST100", "Sorgu çözümlenemedi: upsert için on_conflict gerekli");
    }
    for (const auto& name : target) {
      const Column* column = table.column(name);
      if (!column) return column_not_found(name, table);
      plan.conflict.push_back(column);
    }
  }
  return plan;
}

Checked<WritePlan> plan_put(const Table& table, const Query& query, const nlohmann::json& row) {
  const auto invalid = [] {
    return api_error("PGRST105", "PUT yalnız birincil anahtarın her sütununa eq süzgeciyle tek satır adresler");
  };
  // PUT must address exactly one row: one condition per primary key column, and no limit or
  // offset.
  if (table.primary_key.empty() || !query.limits.empty() || !query.offsets.empty() ||
      query.conditions.size() != table.primary_key.size()) {
    return invalid();
  }
  std::set<std::string> named;
  for (const auto& [path, c] : query.conditions) {
    // Each condition must be a plain, non-negated, root-level eq on a key column without a JSON
    // path. The set refuses a repeated column, which with the count check means every key column
    // is named once.
    const bool plain_eq = path.empty() && c.kind == Condition::Kind::Leaf && c.leaf.op == "eq" &&
                          !c.leaf.negate && c.leaf.json_path.empty();
    if (!plain_eq || std::find(table.primary_key.begin(), table.primary_key.end(), c.leaf.column) ==
                         table.primary_key.end() ||
        !named.insert(c.leaf.column).second) {
      return invalid();
    }
    const auto given = row.find(c.leaf.column);
    // Values are compared as text: strings as they are, other values by dump. A body id of 5 dumps
    // as 5 and matches id=eq.5, while a null or absent key is PGRST115.
    const bool same = given != row.end() && !given->is_null() &&
                      (given->is_string() ? given->get<std::string>() : given->dump()) == c.leaf.value;
    if (!same) {
      return api_error("PGRST115", "Gövdedeki birincil anahtar değeri adresteki ile uyuşmuyor: " +
                                       c.leaf.column);
    }
  }
  // Clearing on_conflict makes the upsert target the primary key.
  Query by_key = query;
  by_key.on_conflict.clear();
  return plan_insert(table, by_key, row, true, false);
}

Checked<WritePlan> plan_update(const Table& table, const nlohmann::json& body) {
  WritePlan plan;
  // Each top-level key of the body must name a column of the table.
  for (const auto& [key, unused] : body.items()) {
    const Column* column = table.column(key);
    if (!column) return column_not_found(key, table);
    plan.columns.push_back(column);
  }
  return plan;
}

Checked<const Function*> plan_call(const Schema& schema, const std::string& name,
                                   const std::vector<std::string>& arg_names) {
  const auto candidates = schema.functions_named(name);
  if (candidates.empty()) {
    return api_error("PGRST202", "'" + name + "' işlevi bulunamadı");
  }
  for (const Function* f : candidates) {
    bool fits = true;
    // A candidate fits when every given name is one of its arguments and every argument without a
    // default is given. f(a, b with a default) fits {a} and {a,b} but not {b} or {a,c}.
    for (const auto& given : arg_names) {
      fits = fits && std::any_of(f->args.begin(), f->args.end(),
                                 [&](const FunctionArg& a) { return a.name == given; });
    }
    for (const auto& arg : f->args) {
      fits = fits && (arg.has_default ||
                      std::find(arg_names.begin(), arg_names.end(), arg.name) != arg_names.end());
    }
    // Candidates are tried in the order functions_named returns them, and the first that fits
    // wins.
    if (fits) return f;
  }
  return api_error("PGRST202", "'" + name + "' işlevi bu parametrelerle bulunamadı");
}

}  // namespace mizanet::backend::rest
