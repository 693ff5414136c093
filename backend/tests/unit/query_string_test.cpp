/*
 * Checks parse_query_string: pairs keep their order, + and %XX are decoded, empty pairs vanish and
 * broken escapes fail.
 */
#include <gtest/gtest.h>

#include "core/query_string.h"

using namespace mizanet::backend;

TEST(QueryString, SplitsAndDecodesInOrder) {
  // The empty pair between && yields nothing; flag alone gets an empty value.
  const auto params = parse_query_string("select=id%2Ctitle&title=eq.a+b&&or=(x.eq.%C3%A7)&flag");
  ASSERT_TRUE(params);
  const QueryParams expected{
      {"select", "id,title"}, {"title", "eq.a b"}, {"or", "(x.eq.ç)"}, {"flag", ""}};
  EXPECT_EQ(*params, expected);
}

TEST(QueryString, RefusesBrokenEscapes) {
  for (const char* bad : {"a=%", "a=%4", "a=%zz", "%G1=b"}) {
    EXPECT_FALSE(parse_query_string(bad)) << bad;
  }
}
