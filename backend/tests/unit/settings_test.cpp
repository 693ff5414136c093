/*
 * Checks read_settings, which starts from defaults, applies a JSON settings file, then lets
 * MIZANET_ environment variables override both.
 */
#include <gtest/gtest.h>

#include <map>

#include "launch/settings.h"

using namespace mizanet::backend;

namespace {
// Captures the map by value, so the returned lookup owns its data after env_of returns; a name not
// in the map reads as absent.
EnvLookup env_of(std::map<std::string, std::string> values) {
  return [values](const char* name) -> std::optional<std::string> {
    const auto it = values.find(name);
    return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
}
}  // namespace

TEST(Settings, DefaultsFileAndEnvironmentInThatOrder) {
  const auto defaults = read_settings("", env_of({}));
  ASSERT_TRUE(defaults.ok());
  EXPECT_EQ(defaults.value().port, 54321);
  EXPECT_FALSE(defaults.value().autoconfirm);
  EXPECT_EQ(defaults.value().smtp.url, "");

  const std::string file = R"({"port": 6000, "autoconfirm": true, "smtp_url": "smtp://posta:25",
                               "site_url": "https://mizanet.example"})";
  const auto from_file = read_settings(file, env_of({}));
  ASSERT_TRUE(from_file.ok());
  EXPECT_EQ(from_file.value().port, 6000);
  EXPECT_TRUE(from_file.value().autoconfirm);
  EXPECT_EQ(from_file.value().smtp.url, "smtp://posta:25");
  EXPECT_EQ(from_file.value().site_url, "https://mizanet.example");

  // The environment beats the file: port 7000 replaces 6000, and 0 turns autoconfirm off.
  const auto overridden = read_settings(
      file, env_of({{"MIZANET_PORT", "7000"}, {"MIZANET_AUTOCONFIRM", "0"}, {"MIZANET_SMTP_PASSWORD", "gizli"}}));
  ASSERT_TRUE(overridden.ok());
  EXPECT_EQ(overridden.value().port, 7000);
  EXPECT_FALSE(overridden.value().autoconfirm);
  EXPECT_EQ(overridden.value().smtp.password, "gizli");
}

TEST(Settings, RefusesBadFilesAndSecretsInThem) {
  // Refused: a non-object, broken JSON, a port given as text or above 65535, a non-string
  // site_url, and any smtp_password or captcha_secret key in the file.
  for (const char* bad : {"[]", "{", R"({"port": "yetmiş"})", R"({"port": 70000})", R"({"site_url": {}})",
                          R"({"smtp_password": "x"})", R"({"captcha_secret": "x"})"}) {
    EXPECT_FALSE(read_settings(bad, env_of({})).ok()) << bad;
  }
}
