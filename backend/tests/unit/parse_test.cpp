/*
 * Tests the REST query parser: select lists with aliases, casts and embedded relations, single
 * filter values with their operators, and nested and/or logic trees. It also covers whole query
 * strings split into orders, limits, offsets and conditions, each tied to the embedding path it
 * applies to. Malformed input must come back as an error rather than a partial result; for select
 * lists that error is PGRST100 with status 400.
 */
#include <gtest/gtest.h>

#include "rest/parse.h"

using namespace mizanet::backend;
using namespace mizanet::backend::rest;

namespace {
// Builds a column item with an optional alias and cast. Its other fields keep their defaults, so
// an expected item equals a parsed one only when the parser leaves those fields at their defaults
// too.
SelectItem column(std::string name, std::string alias = {}, std::string cast = {}) {
  SelectItem item;
  item.name = std::move(name);
  item.alias = std::move(alias);
  item.cast = std::move(cast);
  return item;
}
SelectItem star() {
  SelectItem item;
  item.kind = SelectItem::Kind::Star;
  return item;
}
}  // namespace

// "alias:name" puts the alias first and "::" adds a cast. "!inner" sets the join kind, while any
// other word after "!" becomes the hint, here a foreign-key name. A "*" inside an embed becomes a
// Star child.
TEST(ParseSelect, ColumnsAliasesCastsAndEmbeds) {
  auto got = parse_select("id, baslik:title, n::text, chat_messages!inner(id,kind), "
                          "sahip:case_files!chats_case_file_id_fkey(*)");
  ASSERT_TRUE(got.ok()) << got.error().message;
  SelectItem messages;
  messages.kind = SelectItem::Kind::Embed;
  messages.name = "chat_messages";
  messages.join = JoinKind::Inner;
  messages.children = {column("id"), column("kind")};
  SelectItem owner;
  owner.kind = SelectItem::Kind::Embed;
  owner.name = "case_files";
  owner.alias = "sahip";
  owner.hint = "chats_case_file_id_fkey";
  owner.children = {star()};
  const std::vector<SelectItem> expected{column("id"), column("title", "baslik"),
                                         column("n", "", "text"), messages, owner};
  EXPECT_EQ(got.value(), expected);
}

TEST(ParseSelect, RefusesMalformedLists) {
  // Refused: an empty list, an empty item, unbalanced parentheses, a cast or alias missing one
  // side, incomplete JSON arrows, and an unclosed quote.
  for (const char* bad : {"", "a,,b", "rel(a", "rel(a))", "a::", ":a", "x->", "x->>", "\"open"}) {
    const auto got = parse_select(bad);
    ASSERT_FALSE(got.ok()) << bad;
    EXPECT_EQ(got.error().code, "PGRST100");
    EXPECT_EQ(got.error().status, 400);
  }
}

TEST(ParseFilter, OperatorsAndOperands) {
  struct Case {
    const char* text;
    std::string op;
    bool negate;
    std::string value;
    std::vector<std::string> list;
    std::string config;
  };
  // "not." sets negate, and the operand keeps its own dots because only the operator's dot splits
  // it. Quotes inside in-lists keep "x,y" as one element. An is. operand is lower-cased. fts takes
  // its text-search configuration in parentheses.
  const Case cases[] = {
      {"eq.5", "eq", false, "5", {}, ""},
      {"not.eq.a.b", "eq", true, "a.b", {}, ""},
      {"in.(1,\"x,y\",3)", "in", false, "", {"1", "x,y", "3"}, ""},
      {"in.()", "in", false, "", {}, ""},
      {"is.NULL", "is", false, "null", {}, ""},
      {"cs.{\"savedAsDraft\":true}", "cs", false, "{\"savedAsDraft\":true}", {}, ""},
      {"fts(turkish).kira & tahliye", "fts", false, "kira & tahliye", {}, "turkish"},
      {"ilike.*Ankara*", "ilike", false, "*Ankara*", {}, ""},
      // Outside a logic tree the operand is taken as it stands, quotes included.
      {"eq.\"q\"", "eq", false, "\"q\"", {}, ""},
  };
  for (const auto& c : cases) {
    const auto got = parse_filter_value("col", c.text);
    ASSERT_TRUE(got.ok()) << c.text << ": " << got.error().message;
    const Filter& f = got.value().leaf;
    EXPECT_EQ(f.op, c.op) << c.text;
    EXPECT_EQ(f.negate, c.negate) << c.text;
    EXPECT_EQ(f.value, c.value) << c.text;
    EXPECT_EQ(f.list, c.list) << c.text;
    EXPECT_EQ(f.config, c.config) << c.text;
  }
  // Refused: no operand, an unknown operator, an in-list without parentheses or left unclosed, an
  // is. operand that is not recognised, a configuration on an operator other than fts, and "not."
  // followed by no operator.
  for (const char* bad : {"eq", "zz.1", "in.1,2", "in.(1", "is.maybe", "eq(turkish).x", "not.1"}) {
    EXPECT_FALSE(parse_filter_value("col", bad).ok()) << bad;
  }
}

TEST(ParseLogic, NestedTreesWithQuotedValues) {
  // The quoted operand of c.not.like comes back unquoted, and the comma and parenthesis inside the
  // quotes do not split it. "not.or(...)" becomes a negated Or node.
  const auto got = parse_logic(true, false, "(a.eq.1,and(b.gt.2,c.not.like.\"x,)\"),not.or(d.is.null))");
  ASSERT_TRUE(got.ok()) << got.error().message;
  const Condition& root = got.value();
  ASSERT_EQ(root.kind, Condition::Kind::Or);
  ASSERT_EQ(root.children.size(), 3u);
  EXPECT_EQ(root.children[0].leaf.column, "a");
  const Condition& inner = root.children[1];
  ASSERT_EQ(inner.kind, Condition::Kind::And);
  EXPECT_EQ(inner.children[1].leaf.column, "c");
  EXPECT_TRUE(inner.children[1].leaf.negate);
  EXPECT_EQ(inner.children[1].leaf.value, "x,)");
  EXPECT_EQ(root.children[2].kind, Condition::Kind::Or);
  EXPECT_TRUE(root.children[2].negate);
  // Logic text must be a parenthesised, non-empty list of complete conditions. Bare conditions,
  // empty or unclosed lists, items without an operator and a nested group missing its close are
  // all refused.
  for (const char* bad : {"a.eq.1", "()", "(a.eq.1", "(a)", "(and(a.eq.1)"}) {
    EXPECT_FALSE(parse_logic(false, false, bad).ok()) << bad;
  }
}

TEST(ParseQuery, ReservedKeysPathsAndNumbers) {
  const QueryParams params{{"select", "id,chat_messages(idx)"},
                           {"order", "updated_at.desc.nullslast,id"},
                           {"chat_messages.order", "idx.asc"},
                           {"limit", "50"},
                           {"offset", "10"},
                           {"deleted_at", "is.null"},
                           {"chat_messages.kind", "eq.user"},
                           {"not.or", "(a.eq.1,b.eq.2)"},
                           {"on_conflict", "chat_id,case_file_id"},
                           {"columns", "\"a\",\"b\""}};
  const auto got = parse_query(params);
  ASSERT_TRUE(got.ok()) << got.error().message;
  const Query& q = got.value();
  ASSERT_EQ(q.orders.size(), 2u);
  // "desc.nullslast" fills the last two fields of the term; a bare "id" leaves the nulls field as
  // nullopt.
  EXPECT_EQ(q.orders[0].second[0], (OrderTerm{"updated_at", {}, true, false}));
  EXPECT_EQ(q.orders[0].second[1], (OrderTerm{"id", {}, false, std::nullopt}));
  EXPECT_EQ(q.orders[1].first, Path{"chat_messages"});
  EXPECT_EQ(q.limits[0].second, 50);
  EXPECT_EQ(q.offsets[0].second, 10);
  // The three conditions are deleted_at at the root, chat_messages.kind at the embed path, and the
  // negated or from "not.or", in that order.
  ASSERT_EQ(q.conditions.size(), 3u);
  EXPECT_EQ(q.conditions[1].first, Path{"chat_messages"});
  EXPECT_TRUE(q.conditions[2].second.negate);
  EXPECT_EQ(q.on_conflict, (std::vector<std::string>{"chat_id", "case_file_id"}));
  EXPECT_EQ(q.columns, (std::vector<std::string>{"a", "b"}));
  // Refused: a negative limit, a limit in exponent form, an unknown order direction, and a filter
  // value with no operator.
  for (const auto& bad : std::vector<QueryParams>{{{"limit", "-1"}},
                                                  {{"limit", "1e3"}},
                                                  {{"order", "a.sideways"}},
                                                  {{"id", "1"}}}) {
    EXPECT_FALSE(parse_query(bad).ok()) << bad[0].first << "=" << bad[0].second;
  }
}
