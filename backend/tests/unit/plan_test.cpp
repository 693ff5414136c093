/*
 * Checks how plan_read resolves an embed to exactly one relationship, what SQL a many-to-many
 * embed produces, and which filters plan_put accepts as naming one row. The fixture schema is
 * small and fixed, so each case's outcome follows from the foreign keys and unique keys it
 * declares. The helper plan parses only a select parameter before planning.
 */
#include <gtest/gtest.h>

#include "rest/parse.h"
#include "rest/plan.h"
#include "rest/sql.h"

using namespace mizanet::backend;
using namespace mizanet::backend::rest;

namespace {

// Builds a table whose columns all have type uuid and whose third member is always {"id"}; the
// unique keys passed in decide whether the table can serve as a many-to-many join table.
Table table(std::string name, std::vector<std::string> columns,
            std::vector<std::vector<std::string>> unique_keys) {
  Table t{std::move(name), {}, {"id"}, std::move(unique_keys)};
  for (auto& c : columns) t.columns.push_back({std::move(c), "uuid", "", "U"});
  return t;
}

// Case files and chats linked through chat_case_files (unique pair); notes point at both
// without a unique pair, so they link nothing many-to-many; citations join decisions to
// themselves in two directions.
Schema fixture() {
  Schema s;
  // chats has a case_file_id column but no foreign key for it, so case_files and chats meet only
  // through a join table.
  s.tables = {table("case_files", {"id"}, {{"id"}}),
              table("chats", {"id", "case_file_id"}, {{"id"}}),
              table("chat_case_files", {"id", "chat_id", "case_file_id"}, {{"id"}, {"chat_id", "case_file_id"}}),
              table("notes", {"id", "chat_id", "case_file_id"}, {{"id"}}),
              table("decisions", {"id"}, {{"id"}}),
              table("citations", {"citing_id", "cited_id"}, {{"citing_id", "cited_id"}})};
  // Each entry names the constraint, the referencing table and its columns, then the referenced
  // table and its columns.
  s.foreign_keys = {{"chat_case_files_chat_id_fkey", "chat_case_files", {"chat_id"}, "chats", {"id"}},
                    {"chat_case_files_case_file_id_fkey", "chat_case_files", {"case_file_id"}, "case_files", {"id"}},
                    {"notes_chat_id_fkey", "notes", {"chat_id"}, "chats", {"id"}},
                    {"notes_case_file_id_fkey", "notes", {"case_file_id"}, "case_files", {"id"}},
                    {"citations_citing_id_fkey", "citations", {"citing_id"}, "decisions", {"id"}},
                    {"citations_cited_id_fkey", "citations", {"cited_id"}, "decisions", {"id"}}};
  return s;
}

// Dereferences the table lookup directly, so from must name a fixture table; a failed parse is
// reported, but planning still goes ahead.
Checked<ReadNode> plan(const Schema& s, const std::string& from, const std::string& select) {
  auto q = parse_query({{"select", select}});
  EXPECT_TRUE(q.ok());
  return plan_read(s, *s.table(from), q.value());
}

}  // namespace

TEST(PlanEmbed, FindsTheOneRelationshipOrSaysWhy) {
  const Schema s = fixture();
  struct Case {
    std::string from, select;
    std::string error;    // expected code, empty when it plans
    std::string through;  // join table when many-to-many
    bool to_one = false;
  };
  // Traced outcomes: chat_case_files to chats follows chat_id, so it is to_one, and the reverse is
  // to-many. case_files and chats find only chat_case_files, since notes lacks a unique pair.
  // citations gives decisions two self-relationships, citing and cited, so the embed stays
  // ambiguous (PGRST201) even when the hint names citations. chats and decisions share nothing
  // (PGRST200).
  const std::vector<Case> cases{
      {"chat_case_files", "chats(id)", "", "", true},
      {"chats", "chat_case_files(id)", "", "", false},
      {"case_files", "chats(id)", "", "chat_case_files", false},
      {"chats", "case_files(id)", "", "chat_case_files", false},
      {"case_files", "chats!chat_case_files(id)", "", "chat_case_files", false},
      // A hint naming some other table rules the join table out.
      {"case_files", "chats!notes(id)", "PGRST200", "", false},
      {"decisions", "decisions(id)", "PGRST201", "", false},
      {"decisions", "decisions!citations(id)", "PGRST201", "", false},
      {"chats", "decisions(id)", "PGRST200", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from + "?select=" + c.select);
    auto planned = plan(s, c.from, c.select);
    if (!c.error.empty()) {
      ASSERT_FALSE(planned.ok());
      EXPECT_EQ(planned.error().code, c.error);
      continue;
    }
    ASSERT_TRUE(planned.ok()) << planned.error().message;
    // at(0) throws instead of reading past the end if planning produced no embed; through is set
    // only for many-to-many, hence the empty-string fallback.
    const ReadNode& embed = planned.value().embeds.at(0);
    EXPECT_EQ(embed.through ? embed.through->name : "", c.through);
    EXPECT_EQ(embed.to_one, c.to_one);
  }
}

TEST(PlanEmbed, ManyToManyReadsThroughTheJoinTable) {
  const Schema s = fixture();
  // !inner keeps only parents that have a matching chat; t0 is case_files, t1 is chats and t1j is
  // the join-table alias that correlates them.
  const Sql sql = read_sql(plan(s, "case_files", "id,chats!inner(id)").value());
  const std::string link =
      "EXISTS (SELECT 1 FROM \"public\".\"chat_case_files\" t1j WHERE t1j.\"case_file_id\" = "
      "t0.\"id\" AND t1j.\"chat_id\" = t1.\"id\")";
  // Once for the rows shown, once more for the inner join's filter on the parent.
  EXPECT_NE(sql.text.find("FROM \"public\".\"chats\" t1 WHERE " + link + ") _t1"), std::string::npos) << sql.text;
  EXPECT_NE(sql.text.find("WHERE EXISTS (SELECT 1 FROM \"public\".\"chats\" t1 WHERE " + link + ")"),
            std::string::npos)
      << sql.text;
}

// plan_put accepts only eq filters on every column of the two-column key and nothing more, not
// even limit, and the body's key values must equal the filtered ones.
TEST(PlanPut, OneRowByItsWholeKey) {
  Schema s;
  s.tables = {{"pairs", {{"a", "integer", "", "N"}, {"b", "text", "", "S"}, {"v", "text", "", "S"}}, {"a", "b"}, {{"a", "b"}}}};
  const Table& t = s.tables[0];
  const nlohmann::json row = {{"a", 1}, {"b", "x"}, {"v", "yeni"}};
  struct Case {
    QueryParams params;
    std::string error;
  };
  const std::vector<Case> cases{
      {{{"a", "eq.1"}, {"b", "eq.x"}}, ""},
      {{{"a", "eq.1"}}, "PGRST105"},                                 // part of the key
      {{{"a", "eq.1"}, {"b", "eq.x"}, {"v", "eq.eski"}}, "PGRST105"},  // more than the key
      {{{"a", "gt.1"}, {"b", "eq.x"}}, "PGRST105"},
      {{{"a", "not.eq.1"}, {"b", "eq.x"}}, "PGRST105"},
      {{{"a", "eq.1"}, {"b", "eq.x"}, {"limit", "1"}}, "PGRST105"},
      {{{"a", "eq.2"}, {"b", "eq.x"}}, "PGRST115"},  // body names another row
      {{{"a", "eq.1"}, {"b", "eq.y"}}, "PGRST115"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.params.size());
    auto q = parse_query(c.params);
    ASSERT_TRUE(q.ok());
    auto planned = plan_put(t, q.value(), row);
    if (c.error.empty()) {
      ASSERT_TRUE(planned.ok()) << planned.error().message;
      // The conflict target is the key in its declared order, so its second column is b.
      EXPECT_TRUE(planned.value().upsert);
      ASSERT_EQ(planned.value().conflict.size(), 2u);
      EXPECT_EQ(planned.value().conflict[1]->name, "b");
    } else {
      ASSERT_FALSE(planned.ok());
      EXPECT_EQ(planned.error().code, c.error);
    }
  }
}
