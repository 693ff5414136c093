#include "lib/asset_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string dist_file(const std::string& key) {
  std::ifstream in(std::string(WEB_DIST) + key, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string any_asset(const std::string& extension) {
  for (const auto& entry : std::filesystem::directory_iterator(std::string(WEB_DIST) + "/assets")) {
    if (entry.path().extension() == extension) return "/assets/" + entry.path().filename().string();
  }
  return {};
}

TEST(AssetStore, RequestTargetsResolveInLookupOrder) {
  const std::string script = any_asset(".js");
  ASSERT_FALSE(script.empty());
  struct Case {
    std::string target;
    std::string served;
  } cases[] = {
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/yukle", "/index.html"},
      {"/yukle/", "/index.html"},
      {"/sw.js", "/sw.js"},
      {"/manifest.webmanifest", "/manifest.webmanifest"},
      {"/index", "/index.html"},  // the path with ".html"
      {script, script},
      {script + "?v=2", script},
      {script + "#x", script},
      {"/../../etc/passwd", "/index.html"},
      {"/%2e%2e/%2e%2e/etc/passwd", "/index.html"},
      {"/assets/../sw.js", "/index.html"},
      {"/\xff\xfe", "/index.html"},
      {"/%", "/index.html"},
      {"/%zz", "/index.html"},
      {"/%73w.js", "/sw.js"},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(mizanet::resolve_asset(c.target).name, c.served.c_str()) << "target: " << c.target;
  }
}

TEST(AssetStore, ExpandedFilesEqualTheBuiltFiles) {
  for (const std::string key : {"/index.html", "/sw.js", "/mizanet-uygulama-512.png"}) {
    const auto* entry = mizanet::find_asset(key);
    ASSERT_NE(entry, nullptr) << key;
    EXPECT_EQ(mizanet::expand_asset(*entry), dist_file(key)) << key;
  }
}

TEST(AssetStore, MediaTypesFollowTheExtension) {
  struct Case {
    const char* path;
    const char* type;
  } cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/assets/a-1.js", "text/javascript; charset=utf-8"},
      {"/assets/pdf.worker-1.mjs", "text/javascript; charset=utf-8"},
      {"/assets/a-1.css", "text/css; charset=utf-8"},
      {"/courts/yargitay.svg", "image/svg+xml"},
      {"/assets/f.woff2", "font/woff2"},
      {"/fonts/NotoSans-Regular.ttf", "font/ttf"},
      {"/fonts/OFL.txt", "text/plain; charset=utf-8"},
      {"/manifest.webmanifest", "application/manifest+json"},
      {"/tessdata/tur.traineddata.gz", "application/gzip"},
      {"/favicon.ico", "image/x-icon"},
      {"/a.dir/README", "application/octet-stream"},
  };
  for (const auto& c : cases) EXPECT_EQ(mizanet::media_type(c.path), c.type) << c.path;
}

}  // namespace
