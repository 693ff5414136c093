/*
 * Tests for the archive entry checks. inside_path either normalises a path to one inside its
 * folder or refuses it. check_entries accepts a list only when every path stays inside, every
 * entry is a file or folder, and the named program is present as a file at the top level.
 */
#include "updater/archive_entries.h"

#include <gtest/gtest.h>

namespace mizanet::updater {
namespace {

// "." parts and repeated or trailing slashes are dropped, and "./" alone becomes ".". Any ".."
// part, absolute path or empty path is refused, even "a/.." which would end inside. Dots within a
// name such as "a..b" are kept.
TEST(ArsivKayitlari, PathsStayInsideTheirFolder) {
  const struct {
    const char* path;
    const char* inside;  // nullptr: outside
  } cases[] = {
      {"adlix-desktop", "adlix-desktop"}, {"./adlix-desktop", "adlix-desktop"}, {"a//b/./c", "a/b/c"},
      {"./", "."},                        {"klasor/", "klasor"},                 {"a..b/c..", "a..b/c.."},
      {"/etc/passwd", nullptr},           {"../adlix-desktop", nullptr},         {"a/../../b", nullptr},
      {"a/..", nullptr},                  {"", nullptr},                         {"..", nullptr},
  };
  for (const auto& c : cases) {
    const auto inside = inside_path(c.path);
    if (c.inside) {
      ASSERT_TRUE(inside) << c.path;
      EXPECT_EQ(*inside, c.inside);
    } else {
      EXPECT_FALSE(inside) << c.path;
    }
  }
}

// A path outside the folder is refused even when the program is present. The not-found message
// names the expected program, so a directory by that name or a copy in a subfolder still fails.
TEST(ArsivKayitlari, OnlyFilesAndFoldersWithTheProgram) {
  using K = EntryKind;
  const struct {
    std::vector<ArchiveEntry> entries;
    const char* error;  // nullptr: accepted
  } cases[] = {
      {{{"./", K::directory}, {"./adlix-desktop", K::file}}, nullptr},
      {{{"adlix-desktop", K::file}, {"lisans/OKU.txt", K::file}}, nullptr},
      {{{"adlix-desktop", K::file}, {"../../.bashrc", K::file}},
       "Güncelleme arşivinde klasörünün dışına çıkan bir yol var: ../../.bashrc"},
      {{{"/usr/bin/adlix-desktop", K::file}}, "Güncelleme arşivinde klasörünün dışına çıkan bir yol var: /usr/bin/adlix-desktop"},
      {{{"adlix-desktop", K::other}}, "Güncelleme arşivinde dosya ya da klasör olmayan bir kayıt var: adlix-desktop"},
      {{{"adlix-desktop", K::directory}}, "Güncelleme arşivinde program bulunamadı: adlix-desktop"},
      {{{"baska/adlix-desktop", K::file}}, "Güncelleme arşivinde program bulunamadı: adlix-desktop"},
      {{}, "Güncelleme arşivinde program bulunamadı: adlix-desktop"},
  };
  for (const auto& c : cases) {
    const auto checked = check_entries(c.entries, "adlix-desktop");
    if (c.error) {
      ASSERT_FALSE(checked);
      EXPECT_EQ(checked.error(), c.error);
    } else {
      EXPECT_TRUE(checked) << checked.error();
    }
  }
}

}  // namespace
}  // namespace mizanet::updater
