/*
 * Checks the SQL text and parameter lists that read_sql, insert_sql and delete_sql build from
 * plans, plus the identifier and array quoting helpers. User values must appear as numbered $n
 * parameters, never inside the statement. Table and column names come only from the fixture schema
 * and are double-quoted. Alias t0 is the root table and t1 the first embed.
 */
#include <gtest/gtest.h>

#include "rest/parse.h"
#include "rest/plan.h"
#include "rest/sql.h"

using namespace mizanet::backend;
using namespace mizanet::backend::rest;

namespace {

// chat_messages points at chats through chat_id, which gives chats a to-many embed and
// chat_messages a to-one embed.
Schema fixture() {
  Schema s;
  s.tables.push_back({"chats",
                      {{"id", "uuid", "", "U"},
                       {"title", "text", "", "S"},
                       {"last_filters", "jsonb", "", "U"},
                       {"updated_at", "timestamp with time zone", "", "D"}},
                      {"id"},
                      {{"id"}}});
  s.tables.push_back({"chat_messages",
                      {{"id", "uuid", "", "U"},
                       {"chat_id", "uuid", "", "U"},
                       {"idx", "integer", "", "N"}},
                      {"id"},
                      {{"id"}}});
  s.foreign_keys.push_back({"chat_messages_chat_id_fkey", "chat_messages", {"chat_id"}, "chats", {"id"}});
  return s;
}

// Parse and plan failures are reported to the test; callers pass only parameters that are expected
// to plan.
ReadNode plan(const Schema& s, const std::string& table, const QueryParams& params) {
  auto q = parse_query(params);
  EXPECT_TRUE(q.ok());
  auto p = plan_read(s, *s.table(table), q.value());
  EXPECT_TRUE(p.ok()) << (p.ok() ? "" : p.error().message);
  return p.value();
}

}  // namespace

TEST(Sql, ReadWithFiltersOrderAndLimitBindsEveryValue) {
  const Schema s = fixture();
  const Sql sql = read_sql(plan(s, "chats", {{"select", "id,title"},
                                             {"title", "ilike.*kira*"},
                                             {"last_filters", "cs.{\"savedAsDraft\":true}"},
                                             {"order", "updated_at.desc"},
                                             {"limit", "50"}}));
  // The outer query aggregates the rows into a JSON array, falling back to [] when none match, and
  // counts them. The * wildcards of ilike become %, cs becomes @> on jsonb, and the limit is bound
  // as bigint.
  EXPECT_EQ(sql.text,
            "SELECT COALESCE(json_agg(_r), '[]'::json)::text, count(*) FROM (SELECT t0.\"id\" AS "
            "\"id\", t0.\"title\" AS \"title\" FROM \"public\".\"chats\" t0 WHERE t0.\"title\"::text "
            "ILIKE $1 AND t0.\"last_filters\" @> $2::jsonb ORDER BY t0.\"updated_at\" DESC LIMIT "
            "$3::bigint) _r");
  // Parameters follow their order in the statement: $1 is the title pattern, $2 the containment
  // value and $3 the limit.
  EXPECT_EQ(sql.params, (std::vector<std::string>{"%kira%", "{\"savedAsDraft\":true}", "50"}));
}

TEST(Sql, EmbedsCorrelateThroughTheForeignKey) {
  const Schema s = fixture();
  const Sql many = read_sql(plan(s, "chats", {{"select", "id,chat_messages(idx)"}}));
  // A to-many embed is a subquery correlated on the foreign key, aggregated and coalesced to an
  // empty array.
  EXPECT_NE(many.text.find("COALESCE((SELECT json_agg(_t1) FROM (SELECT t1.\"idx\" AS \"idx\" FROM "
                           "\"public\".\"chat_messages\" t1 WHERE t1.\"chat_id\" = t0.\"id\") _t1), "
                           "'[]'::json) AS \"chat_messages\""),
            std::string::npos)
      << many.text;
  const Sql one = read_sql(plan(s, "chat_messages", {{"select", "idx,chats(title)"}}));
  // A to-one embed takes at most one row through row_to_json with no fallback, so a missing parent
  // yields null.
  EXPECT_NE(one.text.find("(SELECT row_to_json(_t1) FROM (SELECT t1.\"title\" AS \"title\" FROM "
                          "\"public\".\"chats\" t1 WHERE t1.\"id\" = t0.\"chat_id\" LIMIT 1) _t1) AS "
                          "\"chats\""),
            std::string::npos)
      << one.text;
}

TEST(Sql, HostileTextStaysOutOfTheStatement) {
  const Schema s = fixture();
  const std::string hostile = "x'); DROP TABLE chats; --";
  // The or filter's in list holds one quoted element containing an escaped quote and one
  // single-quoted element.
  const Sql sql = read_sql(plan(s, "chats", {{"title", "eq." + hostile},
                                             {"or", "(title.in.(\"a\\\"b\",'c'),id.is.null)"}}));
  EXPECT_EQ(sql.text.find("DROP"), std::string::npos);
  EXPECT_EQ(sql.params[0], hostile);
  // The in list is sent as one array literal: the escaped quote survives, and the single quotes
  // stay part of the value.
  EXPECT_EQ(sql.params[1], "{\"a\\\"b\",\"'c'\"}");

  // Unknown names never reach SQL: they are refused while planning.
  for (const QueryParams& bad : std::vector<QueryParams>{
           {{"select", "id,\"title\"\"; DROP TABLE chats; --\""}},
           {{"ti tle", "eq.1"}},
           {{"order", "title;drop"}},
           {{"select", "users(*)"}}}) {
    auto q = parse_query(bad);
    if (!q.ok()) continue;
    auto p = plan_read(s, *s.table("chats"), q.value());
    ASSERT_FALSE(p.ok()) << bad[0].second;
    EXPECT_EQ(p.error().status, 400) << bad[0].second;
  }
}

TEST(Sql, QuotesIdentifiersAndArrays) {
  // Identifiers are double-quoted with inner quotes doubled. Array elements are always quoted,
  // with quotes and backslashes escaped by a backslash.
  EXPECT_EQ(quote_ident("a\"b"), "\"a\"\"b\"");
  EXPECT_EQ(array_literal({"a", "b,c", "d\"e", "f\\g"}), "{\"a\",\"b,c\",\"d\\\"e\",\"f\\\\g\"}");
}

TEST(Sql, WritesUseRecordsetsAndConflictTargets) {
  const Schema s = fixture();
  const Table& chats = *s.table("chats");
  Query q;
  q.on_conflict = {"id"};
  const nlohmann::json rows = nlohmann::json::array({{{"id", "x"}, {"title", "t"}}});
  // With on_conflict set to id, the columns come from the row's keys. The values are read from the
  // JSON bound as $1 through the table's row type, and title is updated from EXCLUDED.
  auto upsert = plan_insert(chats, q, rows, true, false);
  ASSERT_TRUE(upsert.ok());
  const Sql sql = insert_sql(chats, upsert.value(), rows.dump(), nullptr);
  EXPECT_EQ(sql.text,
            "INSERT INTO \"public\".\"chats\" AS t0 (\"id\", \"title\") SELECT _v.\"id\", "
            "_v.\"title\" FROM json_populate_recordset(NULL::\"public\".\"chats\", $1::json) _v ON "
            "CONFLICT (\"id\") DO UPDATE SET \"title\" = EXCLUDED.\"title\"");
  // A row key that is not a column of the table is refused with PGRST204.
  EXPECT_EQ(plan_insert(chats, q, nlohmann::json::array({{{"nope", 1}}}), false, false).error().code,
            "PGRST204");

  const ReadNode root = plan(s, "chats", {{"id", "eq.7"}});
  // rfind at position 0 checks that the statement starts with a WITH clause whose DELETE returns
  // the deleted rows; the id value is cast to the column's uuid type.
  const Sql del = delete_sql(chats, root, true);
  EXPECT_EQ(del.text.rfind("WITH _w AS (DELETE FROM \"public\".\"chats\" AS t0 WHERE t0.\"id\" = "
                           "$1::uuid RETURNING t0.*)", 0),
            0u)
      << del.text;
}

TEST(Sql, JsonStepsAreBoundAndTyped) {
  const Schema s = fixture();
  // The tur: prefix renames the first selected path; without an alias the last step names the
  // column, as with 0.
  const Sql sql = read_sql(plan(s, "chats", {{"select", "id,tur:last_filters->payload->>belge_turu,last_filters->0"},
                                             {"last_filters->>savedAsDraft", "eq.true"},
                                             {"order", "last_filters->>draftVersion.desc"}}));
  // Every step is a bound parameter: key steps are cast to text and the numeric step 0 to int. ->>
  // yields text, so the filter value is compared as text.
  EXPECT_NE(sql.text.find("((t0.\"last_filters\"->$1::text)->>$2::text) AS \"tur\""), std::string::npos) << sql.text;
  EXPECT_NE(sql.text.find("(t0.\"last_filters\"->$3::int) AS \"0\""), std::string::npos) << sql.text;
  EXPECT_NE(sql.text.find("(t0.\"last_filters\"->>$4::text) = $5::text"), std::string::npos) << sql.text;
  EXPECT_NE(sql.text.find("ORDER BY (t0.\"last_filters\"->>$6::text) DESC"), std::string::npos) << sql.text;
  EXPECT_EQ(sql.params, (std::vector<std::string>{"payload", "belge_turu", "0", "savedAsDraft", "true", "draftVersion"}));
  // Only json columns have steps.
  auto q = parse_query({{"select", "title->x"}});
  ASSERT_TRUE(q.ok());
  EXPECT_EQ(plan_read(s, *s.table("chats"), q.value()).error().code, "PGRST100");
}
