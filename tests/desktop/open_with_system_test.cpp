/*
 * Checks the filter that decides which addresses may be handed to the system opener, using a table
 * of addresses and their expected verdicts. A refused address is expected to yield an error text
 * that ends with that address.
 */
#include "lib/open_with_system.h"

#include <gtest/gtest.h>

namespace {

// The cases show the match is case-sensitive and anchored at the start: an uppercase scheme, a
// leading space or a leading dash all fail, as do schemes outside the allowed set.
TEST(OpenWithSystem, OnlyAddressesMatchingTheAllowPattern) {
  struct Case {
    const char* address;
    bool allowed;
  } cases[] = {
      {"https://mizanet.ai/gizlilik", true},
      {"http://example.com", true},
      {"mailto:destek@mizanet.ai", true},
      {"tel:902120000000", true},
      {"webcal://mizanet.ai/ics/abc", true},
      {"https://", false},
      {"https://x", false},  // the pattern wants at least one character after the first word character
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"HTTPS://example.com", false},
      {"ftp://example.com", false},
      {" https://example.com", false},
      {"-https://example.com", false},
  };
  // Streaming the address names the failing row in the report.
  for (const auto& c : cases) EXPECT_EQ(mizanet::may_open_with_system(c.address), c.allowed) << c.address;
}

TEST(OpenWithSystem, RefusesWithoutStartingAnything) {
  const auto result = mizanet::open_with_system("file:///etc/passwd");
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "Bu adres sistemle açılamaz: file:///etc/passwd");
}

}  // namespace
