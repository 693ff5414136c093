/*
 * Tests for reading the update manifest. parse_manifest checks the JSON and the types of version,
 * notes and platforms. archive_for then picks the download for one target, either from the
 * platforms table or from top-level url and signature. A missing platform, a missing signature or
 * a non-https address only shows up in archive_for.
 */
#include "updater/manifest.h"

#include <gtest/gtest.h>

namespace mizanet::updater {
namespace {

// Both manifest shapes are read for the same target. The second has no platforms table and falls
// back to its top-level url.
TEST(GuncellemeBilgisi, FindsTheArchiveOfThisTarget) {
  const struct {
    const char* text;
    const char* url;
  } cases[] = {
      {R"({"version":"0.2.0","notes":"Yenilikler","pub_date":"2026-12-01T10:00:00Z","platforms":{
           "darwin-x86_64":{"url":"https://x/mac.tar.gz","signature":"s1"},
           "linux-x86_64":{"url":"https://x/linux.tar.gz","signature":"s2"}}})",
       "https://x/linux.tar.gz"},
      {R"({"version":"0.2.0","url":"https://x/one.tar.gz","signature":"s"})", "https://x/one.tar.gz"},
  };
  for (const auto& c : cases) {
    auto manifest = parse_manifest(c.text);
    ASSERT_TRUE(manifest) << manifest.error();
    auto archive = archive_for(manifest.value(), "linux-x86_64");
    ASSERT_TRUE(archive) << archive.error();
    EXPECT_EQ(archive.value().url, c.url);
  }
  auto full = parse_manifest(cases[0].text);
  EXPECT_EQ(full.value().notes, "Yenilikler");
  EXPECT_EQ(full.value().pub_date, "2026-12-01T10:00:00Z");
  EXPECT_EQ(archive_for(full.value(), "darwin-x86_64").value().signature, "s1");
}

// Only the start of each message is compared, since the text after the prefix for JSON syntax
// errors comes from the parser. "2" is a string but not a valid version, so it is refused and its
// text is quoted.
TEST(GuncellemeBilgisi, BrokenManifestsAreRefusedWithTheirReason) {
  const struct {
    const char* text;
    const char* error_start;
  } cases[] = {
      {"", "Güncelleme bilgisi çözümlenemedi: "},
      {R"({"version":"0.2.0",)", "Güncelleme bilgisi çözümlenemedi: "},
      {R"({"version":"0.2.0","boyut":1e999})", "Güncelleme bilgisi çözümlenemedi: "},
      {"[]", "Güncelleme bilgisi beklenen biçimde değil: kökte nesne yok."},
      {R"({"platforms":{}})", "Güncelleme bilgisi beklenen biçimde değil: \"version\" eksik."},
      {R"({"version":2})", "Güncelleme bilgisi beklenen biçimde değil: \"version\" eksik."},
      {R"({"version":"2"})", "Güncelleme bilgisi beklenen biçimde değil: \"version\" geçerli bir sürüm değil: 2"},
      {R"({"version":"0.2.0","notes":5})", "Güncelleme bilgisi beklenen biçimde değil: \"notes\" metin değil."},
      {R"({"version":"0.2.0","platforms":[]})", "Güncelleme bilgisi beklenen biçimde değil: \"platforms\" nesne değil."},
  };
  for (const auto& c : cases) {
    auto manifest = parse_manifest(c.text);
    ASSERT_FALSE(manifest) << c.text;
    EXPECT_EQ(manifest.error().rfind(c.error_start, 0), 0u) << manifest.error();
  }
}

TEST(GuncellemeBilgisi, ArchiveMustBeThereAndOverHttps) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"version":"0.2.0","platforms":{"darwin-x86_64":{"url":"https://x","signature":"s"}}})",
       "Bu sürüm bu platform için yayımlanmamış: linux-x86_64"},
      {R"({"version":"0.2.0","platforms":{"linux-x86_64":{"url":"https://x"}}})",
       "Güncelleme bilgisi beklenen biçimde değil: \"linux-x86_64\" içinde \"signature\" eksik."},
      {R"({"version":"0.2.0","signature":"s"})", "Güncelleme bilgisi beklenen biçimde değil: \"url\" eksik."},
      {R"({"version":"0.2.0","url":"http://x/a.tar.gz","signature":"s"})",
       "Güncelleme arşivinin adresi https değil: http://x/a.tar.gz"},
      {R"({"version":"0.2.0","url":"HTTPS://x/a.tar.gz","signature":"s"})",
       "Güncelleme arşivinin adresi https değil: HTTPS://x/a.tar.gz"},
  };
  for (const auto& c : cases) {
    auto manifest = parse_manifest(c.text);
    ASSERT_TRUE(manifest) << manifest.error();
    auto archive = archive_for(manifest.value(), "linux-x86_64");
    ASSERT_FALSE(archive) << c.text;
    EXPECT_EQ(archive.error(), c.error);
  }
}

}  // namespace
}  // namespace mizanet::updater
