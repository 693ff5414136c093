/*
 * Checks Range header parsing into an offset and a row count, its intersection with limit and
 * offset, and the status and Content-Range chosen for an answer.
 */
#include <gtest/gtest.h>

#include "rest/range.h"

using namespace mizanet::backend::rest;

TEST(RangeHeader, ReadsBoundsAndRefusesTheRest) {
  struct Case {
    std::string text;
    std::optional<RowRange> range;
    std::string error;
  };
  // The inclusive end becomes a count, so 0-9 is 10 rows and 5-5 is one row. A reversed range
  // gives PGRST103, and any other bad shape, including a unit prefix, gives PGRST100. An empty
  // header means no range.
  const std::vector<Case> cases{
      {"", std::nullopt, ""},
      {"0-9", RowRange{0, 10}, ""},
      {"5-5", RowRange{5, 1}, ""},
      {"20-", RowRange{20, std::nullopt}, ""},
      {"9-0", std::nullopt, "PGRST103"},
      {"-5", std::nullopt, "PGRST100"},
      {"a-b", std::nullopt, "PGRST100"},
      {"1-2-3", std::nullopt, "PGRST100"},
      {"items=0-9", std::nullopt, "PGRST100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parse_range_header(c.text);
    if (!c.error.empty()) {
      ASSERT_FALSE(parsed.ok());
      EXPECT_EQ(parsed.error().code, c.error);
    } else {
      ASSERT_TRUE(parsed.ok());
      EXPECT_EQ(parsed.value(), c.range);
    }
  }
}

TEST(RangeHeader, MeetsLimitAndOffset) {
  // Rows 10-19 from the header, rows 15-29 from the query: 15-19.
  EXPECT_EQ(intersect({10, 10}, {15, 15}), (RowRange{15, 5}));
  EXPECT_EQ(intersect({0, std::nullopt}, {3, std::nullopt}), (RowRange{3, std::nullopt}));
  EXPECT_EQ(intersect({0, 5}, {3, std::nullopt}), (RowRange{3, 2}));
  // Disjoint ranges give zero rows, starting at the later offset.
  EXPECT_EQ(intersect({0, 5}, {8, 2}), (RowRange{8, 0}));
}

TEST(RangeAnswer, StatusAndContentRange) {
  struct Case {
    long long offset, rows, total;
    int status;
    std::string content_range;
  };
  // Content-Range is first-last/total, with * for no rows or for an unknown total of -1. The
  // status is 206 when a known total exceeds the rows returned, and 416 when the offset is past
  // the total, as with 5 over 4.
  const std::vector<Case> cases{
      {0, 3, -1, 200, "0-2/*"},
      {0, 0, -1, 200, "*/*"},
      {0, 3, 3, 200, "0-2/3"},
      {1, 2, 4, 206, "1-2/4"},
      {0, 0, 0, 200, "*/0"},
      {4, 0, 4, 206, "*/4"},
      {5, 0, 4, 416, "*/4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset) + "+" + std::to_string(c.rows) + "/" + std::to_string(c.total));
    const RangeAnswer a = range_answer(c.offset, c.rows, c.total);
    EXPECT_EQ(a.status, c.status);
    EXPECT_EQ(a.content_range, c.content_range);
    EXPECT_EQ(a.error.has_value(), c.status == 416);
  }
}
