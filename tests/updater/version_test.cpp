/*
 * Tests the version parser and ordering. parse_version must accept three numeric parts with
 * optional pre-release and build parts, and reject leading zeros, empty parts, prefixes and an
 * oversized number. compare_versions must order a precedence chain, with build metadata ignored.
 */
#include "updater/version.h"

#include <gtest/gtest.h>

namespace mizanet::updater {
namespace {

TEST(Surum, ReadsOnlyWellFormedVersions) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"0.1.8", true},        {"10.20.30", true},     {"1.0.0-rc.1", true},  {"1.0.0-alpha+build.5", true},
      {"1.0.0+20261215", true}, {"1.0", false},       {"1.0.0.0", false},    {"01.0.0", false},
      {"1.0.0-01", false},    {"v1.0.0", false},      {"", false},           {"1.0.0-", false},
      {"1.0.0+", false},      {"1..0", false},        {"1.0.x", false},      {"-1.0.0", false},
      {"99999999999999999999999.0.0", false},
  };
  // Only acceptance is checked here, not the parsed fields.
  for (const auto& c : cases) EXPECT_EQ(parse_version(c.text).has_value(), c.valid) << c.text;
}

TEST(Surum, OrdersByPrecedence) {
  // Each version orders before the next one (the chain from the versioning rules).
  const char* chain[] = {"0.1.8",       "0.1.9",      "0.1.10",      "0.2.0",      "1.0.0-alpha",
                         "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta", "1.0.0-beta.2", "1.0.0-beta.11",
                         "1.0.0-rc.1",  "1.0.0",      "2.0.0",       "10.0.0"};
  for (std::size_t i = 0; i + 1 < std::size(chain); ++i) {
    const auto a = parse_version(chain[i]);
    const auto b = parse_version(chain[i + 1]);
    ASSERT_TRUE(a && b) << chain[i];
    // Each adjacent pair is checked both ways, so a result that is merely nonzero would fail.
    EXPECT_LT(compare_versions(*a, *b), 0) << chain[i] << " < " << chain[i + 1];
    EXPECT_GT(compare_versions(*b, *a), 0) << chain[i + 1] << " > " << chain[i];
  }
  // Versions that differ only after "+" compare equal.
  EXPECT_EQ(compare_versions(*parse_version("1.2.3+a"), *parse_version("1.2.3+b")), 0);
}

}  // namespace
}  // namespace mizanet::updater
