/*
 * Tests startup settings: choosing the data folder from three environment values in order of
 * precedence, and reading the listening port with a default. It also covers ordering migration
 * files by their four-digit prefix and picking the ones not yet recorded as applied.
 */
#include <gtest/gtest.h>

#include "launch/data_folder.h"
#include "launch/migrations.h"

using namespace mizanet::backend;

TEST(DataFolder, ChoosesByPrecedence) {
  struct Case {
    Environment env;
    std::string expected;
  };
  // The first value is used as given. Otherwise the second gets /mizanet appended, and failing
  // that the third gets .local/share/mizanet. An empty first value or a relative second value is
  // skipped, and when all three are absent resolution fails.
  const Case cases[] = {
      {{"/srv/m", "/x", "/home/a"}, "/srv/m"},
      {{std::nullopt, "/x", "/home/a"}, "/x/mizanet"},
      {{"", "/x", "/home/a"}, "/x/mizanet"},
      {{std::nullopt, "relative", "/home/a"}, "/home/a/.local/share/mizanet"},
      {{std::nullopt, std::nullopt, "/home/a"}, "/home/a/.local/share/mizanet"},
  };
  for (const auto& c : cases) {
    const auto got = resolve_data_folder(c.env);
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(got.value(), std::filesystem::path(c.expected));
  }
  EXPECT_FALSE(resolve_data_folder({std::nullopt, std::nullopt, std::nullopt}).ok());
}

TEST(DataFolder, PortFromEnvironment) {
  EXPECT_EQ(resolve_port(std::nullopt).value(), 54321);
  EXPECT_EQ(resolve_port(std::string("6000")).value(), 6000);
  // The default is 54321. Zero, values above 65535, trailing letters, a sign and a leading space
  // are all refused.
  for (const char* bad : {"0", "65536", "12a", "-1", " 80"}) {
    EXPECT_FALSE(resolve_port(std::string(bad)).ok()) << bad;
  }
}

TEST(Migrations, OrderedByNumberAndFilteredByRecord) {
  const auto ordered = order_migrations({"/m/0002_b.sql", "/m/0010_c.sql", "/m/0001_a.sql"});
  ASSERT_TRUE(ordered.ok());
  std::vector<std::string> names;
  for (const auto& m : ordered.value()) names.push_back(m.name);
  EXPECT_EQ(names, (std::vector<std::string>{"0001_a.sql", "0002_b.sql", "0010_c.sql"}));
  const auto pending = pending_migrations(ordered.value(), {"0001_a.sql", "0010_c.sql"});
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].name, "0002_b.sql");
}

TEST(Migrations, RefusesAmbiguousFiles) {
  EXPECT_FALSE(order_migrations({"/m/0001_a.sql", "/m/0001_b.sql"}).ok());
  EXPECT_FALSE(order_migrations({"/m/1_a.sql"}).ok());
  EXPECT_FALSE(order_migrations({"/m/0001_a.txt"}).ok());
}
