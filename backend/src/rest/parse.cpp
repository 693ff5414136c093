/*
 * Parses a query string into a Query: select lists with aliases, casts, JSON paths and embedded
 * resources, column filters, and/or logic trees, order terms, limits and offsets. Each of these
 * may be scoped to an embed by a dotted key path. The splitting helpers honour parentheses and
 * double quotes, so commas inside nested selects, in-lists or quoted values are not separators.
 * Every parser returns a Checked value, and the first failure is passed straight up, so a query is
 * either read whole or refused.
 */
#include "rest/parse.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace mizanet::backend::rest {
namespace {

// Every parse refusal is built here, which gives all of them the PGRST100 code.
ApiError bad(const std::string& what) {
  return api_error("PGRST100", "Sorgu çözümlenemedi: " + what);
}

// Splits at `sep` outside parentheses and double quotes. Nothing on unbalanced text.
std::optional<std::vector<std::string>> split_top(std::string_view text, char sep) {
  std::vector<std::string> parts;
  std::string current;
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Inside quotes a backslash also keeps the next character, so an escaped quote does not end
    // the run. Quotes stay in the parts for unquote to remove; for example, a,"b,c",(d,e) splits
    // into a, "b,c" and (d,e).
    if (quoted) {
      current.push_back(c);
      if (c == '\\' && i + 1 < text.size()) {
        current.push_back(text[++i]);
      } else if (c == '"') {
        quoted = false;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      // A ')' without an open '(' fails at once.
      if (--depth < 0) return std::nullopt;
    } else if (c == sep && depth == 0) {
      parts.push_back(std::move(current));
      current.clear();
      continue;
    }
    current.push_back(c);
  }
  if (quoted || depth != 0) return std::nullopt;
  // The last part is always pushed, so empty text gives one empty part and a trailing separator
  // gives an empty last part.
  parts.push_back(std::move(current));
  return parts;
}

// "a\"b" -> a"b; anything not wholly quoted stays as it is.
std::string unquote(std::string_view text) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::string(text);
  std::string out;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    // A backslash escapes the next character unless that character is the closing quote. For
    // example, "a\"b" becomes a"b, and a backslash just before the final quote is kept as is.
    if (text[i] == '\\' && i + 2 < text.size()) ++i;
    out.push_back(text[i]);
  }
  return out;
}

// Removes blanks outside double quotes, as the client library does before sending.
std::string strip_blanks(std::string_view text) {
  std::string out;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A quote preceded by a backslash does not toggle the state; for example, id, name becomes
    // id,name while "a b" keeps its blank.
    if (c == '"' && (i == 0 || text[i - 1] != '\\')) quoted = !quoted;
    if (!quoted && std::isspace(static_cast<unsigned char>(c))) continue;
    out.push_back(c);
  }
  return out;
}

// Position of the alias colon (a ':' that is not half of '::'), or npos.
std::size_t alias_colon(std::string_view text) {
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    if (quoted || text[i] != ':') continue;
    // Both neighbours are checked so that neither colon of a '::' cast counts. In n:price::text
    // the alias colon is at index 1.
    const bool double_colon =
        (i + 1 < text.size() && text[i + 1] == ':') || (i > 0 && text[i - 1] == ':');
    if (!double_colon) return i;
  }
  return std::string_view::npos;
}

// The operator names that a filter accepts; known_operator refuses any other.
constexpr std::array kOperators{"eq",  "neq", "gt",    "gte",   "lt",    "lte",
                                "like", "ilike", "match", "imatch", "is",  "in",
                                "cs",  "cd",  "ov",    "fts",   "plfts", "phfts",
                                "wfts", "isdistinct"};

bool known_operator(std::string_view op) {
  return std::find(kOperators.begin(), kOperators.end(), op) != kOperators.end();
}

// Splits `col->a->>b` into the column and its steps; false on an empty step.
bool split_json_path(std::string_view text, std::string& column, JsonPath& path) {
  const auto first = text.find("->");
  column = std::string(text.substr(0, first));
  path.clear();
  if (first == std::string_view::npos) return true;
  std::string_view rest = text.substr(first);
  while (!rest.empty()) {
    JsonStep step;
    // '->>' is tested before the prefix is removed, so its third character never lands on the key.
    step.as_text = rest.substr(0, 3) == "->>";
    rest.remove_prefix(step.as_text ? 3 : 2);
    const auto next = rest.find("->");
    step.key = std::string(rest.substr(0, next));
    if (step.key.empty()) return false;
    path.push_back(std::move(step));
    rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next);
  }
  return true;
}

Checked<SelectItem> parse_select_item(const std::string& raw) {
  SelectItem item;
  // Only a bare '*' is a star; the check runs before any alias or cast is looked for.
  if (raw == "*") {
    item.kind = SelectItem::Kind::Star;
    return item;
  }
  if (raw.empty()) return bad("select listesinde boş öge var");
  std::string_view text = raw;
  const auto colon = alias_colon(text);
  if (colon != std::string_view::npos) {
    item.alias = unquote(text.substr(0, colon));
    text = text.substr(colon + 1);
    if (item.alias.empty()) return bad("boş takma ad");
  }
  const auto paren = text.find('(');
  // A '(' makes an embed only when the item does not start with a quote, so a quoted column name
  // may contain parentheses.
  if (paren != std::string_view::npos && text.front() != '"') {
    if (text.back() != ')') return bad("gömülü kaynak ')' ile bitmeli: " + raw);
    item.kind = SelectItem::Kind::Embed;
    std::string_view head = text.substr(0, paren);
    // The inner list is everything between the first '(' and the final ')'; author!fk(id,name)
    // gives head author!fk and inner id,name.
    const auto inner = text.substr(paren + 1, text.size() - paren - 2);
    std::vector<std::string> marks;
    auto bang = head.find('!');
    item.name = unquote(head.substr(0, bang));
    // Every '!' mark after the name is collected; author!fk_author!inner gives the marks fk_author
    // and inner.
    while (bang != std::string_view::npos) {
      const auto next = head.find('!', bang + 1);
      marks.emplace_back(head.substr(bang + 1, next == std::string_view::npos ? next : next - bang - 1));
      bang = next;
    }
    for (const auto& mark : marks) {
      if (mark == "inner") {
        item.join = JoinKind::Inner;
      } else if (mark == "left") {
        item.join = JoinKind::Left;
      } else if (!mark.empty() && item.hint.empty()) {
        item.hint = mark;
      } else {
        return bad("gömülü kaynak işareti okunamadı: " + raw);
      }
    }
    if (item.name.empty()) return bad("gömülü kaynağın adı yok");
    // An empty list such as author() means every column of the embedded table.
    if (inner.empty()) {
      SelectItem star;
      star.kind = SelectItem::Kind::Star;
      item.children.push_back(std::move(star));
      return item;
    }
    // Nested lists recurse through parse_select. Blanks were already stripped, so stripping again
    // changes nothing.
    auto children = parse_select(inner);
    if (!children) return children.error();
    item.children = std::move(children.value());
    return item;
  }
  // The cast starts at the first '::', and only the text before it may hold a JSON path;
  // data->>n::int has path ->>n and cast int.
  const auto cast = text.find("::");
  if (!split_json_path(text.substr(0, cast), item.name, item.json_path)) return bad("JSON yolu okunamadı: " + raw);
  // Unquoting happens after the path split, on the column part alone.
  item.name = unquote(item.name);
  // The answer names a JSON step by its last key, as the hosted service does.
  if (item.alias.empty() && !item.json_path.empty()) item.alias = item.json_path.back().key;
  if (cast != std::string_view::npos) {
    item.cast = std::string(text.substr(cast + 2));
    if (item.cast.empty()) return bad("tür dönüşümü boş: " + raw);
  }
  if (item.name.empty()) return bad("sütun adı yok: " + raw);
  return item;
}

bool all_digits(std::string_view text) {
  // At most 12 digits keeps stoll well within range. Empty, signed or decimal text is refused.
  return !text.empty() && text.size() <= 12 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Checked<Condition> parse_filter(std::string_view column, std::string_view text, bool in_logic) {
  Condition condition;
  Filter& filter = condition.leaf;
  // The column side may carry a JSON path, so data->>n filters on one step of data.
  if (!split_json_path(column, filter.column, filter.json_path) || filter.column.empty()) {
    return bad("süzgeçte sütun adı okunamadı: " + std::string(column));
  }
  // A not. prefix negates the leaf; not.eq.5 gives operator eq, value 5 and negate true.
  if (text.substr(0, 4) == "not.") {
    filter.negate = true;
    text.remove_prefix(4);
  }
  // The operator ends at the first dot and the operand keeps any later dots, so eq.1.5 has value
  // 1.5.
  const auto dot = text.find('.');
  if (dot == std::string_view::npos) {
    return bad("süzgeç 'işleç.değer' biçiminde olmalı: " + filter.column);
  }
  std::string_view op = text.substr(0, dot);
  std::string_view operand = text.substr(dot + 1);
  const auto paren = op.find('(');
  // A setting in parentheses, as in fts(english), goes into config and is accepted only on the
  // four text-search operators.
  if (paren != std::string_view::npos) {
    if (op.back() != ')') return bad("işleç ayarı ')' ile bitmeli");
    filter.config = std::string(op.substr(paren + 1, op.size() - paren - 2));
    op = op.substr(0, paren);
    if (op != "fts" && op != "plfts" && op != "phfts" && op != "wfts") {
      return bad("yalnızca metin araması işleçleri ayar alır");
    }
  }
  filter.op = std::string(op);
  if (!known_operator(filter.op)) return bad("bilinmeyen işleç: " + filter.op);
  if (filter.op == "in") {
    if (operand.size() < 2 || operand.front() != '(' || operand.back() != ')') {
      return bad("'in' listesi parantez içinde olmalı");
    }
    const auto inner = operand.substr(1, operand.size() - 2);
    if (!inner.empty()) {
      // Items are split at top-level commas and unquoted, so in.("a,b",c) yields a,b and c, and
      // in.() yields an empty list.
      auto items = split_top(inner, ',');
      if (!items) return bad("'in' listesi dengesiz");
      for (const auto& item : *items) filter.list.push_back(unquote(item));
    }
  } else if (filter.op == "is") {
    std::string lowered(operand);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lowered != "null" && lowered != "not_null" && lowered != "true" && lowered != "false" &&
        lowered != "unknown") {
      return bad("'is' yalnızca null, not_null, true, false, unknown alır");
    }
    // The lowered word is stored, so is.NULL and is.null give the same filter.
    filter.value = lowered;
  } else {
    // Inside a logic tree the comma separates items, so values there may be quoted and are
    // unquoted. A plain filter's value is taken literally.
    filter.value = in_logic ? unquote(operand) : std::string(operand);
  }
  return condition;
}

// `key` names a logic tree (`or`, `not.and`, `rel.or`...): fills in its parts.
bool logic_key(std::string_view key, Path& path, bool& is_or, bool& negate) {
  // For example, rel.not.or gives path [rel], negate true and is_or true. A key whose last segment
  // is neither or nor and is not a logic key.
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto dot = key.find('.', start);
    parts.emplace_back(key.substr(start, dot == std::string_view::npos ? dot : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  const std::string& last = parts.back();
  if (last != "or" && last != "and") return false;
  is_or = last == "or";
  parts.pop_back();
  // Only a not directly before the operator negates the tree.
  negate = !parts.empty() && parts.back() == "not";
  if (negate) parts.pop_back();
  path = std::move(parts);
  return true;
}

// Everything before the last dot is the embed path. books.authors.limit gives path [books,
// authors] and last limit, and a key without dots has an empty path.
Path split_path(std::string_view key, std::string& last) {
  Path path;
  std::size_t start = 0;
  while (true) {
    const auto dot = key.find('.', start);
    if (dot == std::string_view::npos) {
      last = std::string(key.substr(start));
      return path;
    }
    path.emplace_back(key.substr(start, dot - start));
    start = dot + 1;
  }
}

std::vector<std::string> split_names(std::string_view text) {
  std::vector<std::string> names;
  auto parts = split_top(text, ',');
  // Unbalanced text gives no names instead of an error.
  if (!parts) return names;
  for (const auto& part : *parts) names.push_back(unquote(part));
  return names;
}

}  // namespace

Checked<std::vector<SelectItem>> parse_select(std::string_view text) {
  // Blanks are removed once here for the whole list, nested embeds included.
  const std::string cleaned = strip_blanks(text);
  if (cleaned.empty()) return bad("select boş");
  auto parts = split_top(cleaned, ',');
  if (!parts) return bad("select içinde parantez ya da tırnak dengesiz");
  std::vector<SelectItem> items;
  for (const auto& part : *parts) {
    auto item = parse_select_item(part);
    if (!item) return item.error();
    items.push_back(std::move(item.value()));
  }
  return items;
}

Checked<Condition> parse_filter_value(std::string_view column, std::string_view text) {
  return parse_filter(column, text, false);
}

Checked<Condition> parse_logic(bool is_or, bool negate, std::string_view text) {
  // The outer parentheses are required, as in or=(a.eq.1,b.gt.2).
  if (text.size() < 2 || text.front() != '(' || text.back() != ')') {
    return bad("mantık ifadesi parantez içinde olmalı");
  }
  auto parts = split_top(text.substr(1, text.size() - 2), ',');
  if (!parts) return bad("mantık ifadesinde parantez ya da tırnak dengesiz");
  Condition node;
  node.kind = is_or ? Condition::Kind::Or : Condition::Kind::And;
  node.negate = negate;
  for (const auto& part : *parts) {
    std::string_view item = part;
    bool child_negate = false;
    if (item.substr(0, 4) == "not.") {
      child_negate = true;
      item.remove_prefix(4);
    }
    // A nested group such as not.and(...) recurses on the text from its '(', which parse_logic
    // requires.
    if (item.substr(0, 3) == "or(" || item.substr(0, 4) == "and(") {
      const bool child_or = item.substr(0, 3) == "or(";
      auto child = parse_logic(child_or, child_negate, item.substr(child_or ? 2 : 3));
      if (!child) return child.error();
      node.children.push_back(std::move(child.value()));
      continue;
    }
    // A leaf is column.op.value split at its first dot. A negated leaf is written after the
    // column, as in a.not.eq.1, and parse_filter reads that.
    const auto dot = part.find('.');
    if (dot == std::string::npos) return bad("mantık ifadesinde süzgeç okunamadı: " + part);
    auto child = parse_filter(unquote(std::string_view(part).substr(0, dot)),
                              std::string_view(part).substr(dot + 1), true);
    if (!child) return child.error();
    node.children.push_back(std::move(child.value()));
  }
  if (node.children.empty()) return bad("mantık ifadesi boş");
  return node;
}

Checked<std::vector<OrderTerm>> parse_order(std::string_view text) {
  std::vector<OrderTerm> terms;
  // Terms split at top-level commas and then at top-level dots, so a quoted column may contain
  // dots; name.desc.nullslast sorts name descending with nulls last.
  auto parts = split_top(strip_blanks(text), ',');
  if (!parts) return bad("order okunamadı");
  for (const auto& part : *parts) {
    auto pieces = split_top(part, '.');
    if (!pieces || pieces->empty() || pieces->front().empty()) {
      return bad("order içinde sütun adı yok");
    }
    OrderTerm term;
    if (!split_json_path(pieces->front(), term.column, term.json_path)) return bad("order içinde JSON yolu okunamadı");
    term.column = unquote(term.column);
    // Modifiers may come in any order and repeat, the last one counting. Fields not named keep
    // OrderTerm's defaults.
    for (std::size_t i = 1; i < pieces->size(); ++i) {
      const std::string& word = (*pieces)[i];
      if (word == "asc") {
        term.descending = false;
      } else if (word == "desc") {
        term.descending = true;
      } else if (word == "nullsfirst") {
        term.nulls_first = true;
      } else if (word == "nullslast") {
        term.nulls_first = false;
      } else {
        return bad("order yönü okunamadı: " + word);
      }
    }
    terms.push_back(std::move(term));
  }
  return terms;
}

Checked<Query> parse_query(const QueryParams& params) {
  Query query;
  // Parameters are read in order and the first refusal ends the parse. A repeated select,
  // on_conflict or columns replaces the earlier one, while conditions, orders, limits and offsets
  // accumulate.
  for (const auto& [key, value] : params) {
    if (key == "select") {
      auto select = parse_select(value);
      if (!select) return select.error();
      query.select = std::move(select.value());
      continue;
    }
    if (key == "on_conflict") {
      query.on_conflict = split_names(strip_blanks(value));
      continue;
    }
    if (key == "columns") {
      query.columns = split_names(strip_blanks(value));
      continue;
    }
    Path path;
    bool is_or = false;
    bool negate = false;
    // Logic keys are tried before order, limit, offset and filters.
    if (logic_key(key, path, is_or, negate)) {
      auto logic = parse_logic(is_or, negate, value);
      if (!logic) return logic.error();
      query.conditions.emplace_back(std::move(path), std::move(logic.value()));
      continue;
    }
    std::string last;
    path = split_path(key, last);
    // Only the last segment decides the role: order, limit and offset are reserved, and any other
    // word is a filtered column. For example, books.year=gt.2000 filters the books embed.
    if (last == "order") {
      auto order = parse_order(value);
      if (!order) return order.error();
      query.orders.emplace_back(std::move(path), std::move(order.value()));
    } else if (last == "limit" || last == "offset") {
      if (!all_digits(value)) return bad(last + " negatif olmayan bir tam sayı olmalı");
      auto& target = last == "limit" ? query.limits : query.offsets;
      // all_digits has already bounded the text, so stoll cannot throw here.
      target.emplace_back(std::move(path), std::stoll(value));
    } else {
      auto filter = parse_filter(last, value, false);
      if (!filter) return filter.error();
      query.conditions.emplace_back(std::move(path), std::move(filter.value()));
    }
  }
  return query;
}

}  // namespace mizanet::backend::rest
