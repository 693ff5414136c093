/*
 * Maps HTTP request targets onto the Brotli-compressed files built into the program. request_path
 * decodes a target into a key. resolve_asset tries that key in three forms against the generated
 * table and falls back to the entry page. expand_asset decodes the chosen entry's slice of the
 * shared blob to its recorded size. media_type and is_html look only at a path's last extension,
 * so a response can be labelled and HTML pages told apart.
 */
#include "lib/asset_store.h"

#include <brotli/decode.h>

#include <array>
#include <stdexcept>
#include <utility>

#include "lib/asset_table.h"

extern "C" const unsigned char mizanet_assets_blob[];

namespace mizanet {
namespace {

// Gives -1 for a non-hex character, which makes request_path copy a malformed escape such as "%zz"
// as it stands.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A dot inside a directory name does not count: "/a.b/c" has no extension, while "/x.tar.gz" gives
// "gz".
std::string_view extension(std::string_view path) {
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return path.substr(dot + 1);
}

}  // namespace

const AssetEntry* find_asset(std::string_view key) { return lookup_asset_table(key); }

std::string request_path(std::string_view target) {
  target = target.substr(0, target.find_first_of("?#"));
  std::string path;
  path.reserve(target.size());
  for (std::size_t i = 0; i < target.size(); ++i) {
    // Both hex digits must be present, so "%41" becomes 'A' but a trailing "%4" is kept literally.
    // Decoding is a single pass, so "%2541" yields "%41" and is not decoded again.
    if (target[i] == '%' && i + 2 < target.size()) {
      const int hi = hex_value(target[i + 1]);
      const int lo = hex_value(target[i + 2]);
      if (hi >= 0 && lo >= 0) {
        path.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    path.push_back(target[i]);
  }
  // Only one slash is dropped: "/docs/" becomes "/docs", and "/" becomes empty, which
  // resolve_asset turns into the entry page.
  if (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

const AssetEntry& resolve_asset(std::string_view target) {
  std::string path = request_path(target);
  if (path.empty()) path = "/index.html";
  // For "/docs" the keys tried are "/docs", "/docs.html" and "/docs/index.html", in that order.
  if (path.front() != '/') path.insert(path.begin(), '/');
  for (const std::string& key : {path, path + ".html", path + "/index.html"}) {
    if (const AssetEntry* hit = find_asset(key)) return *hit;
  }
  // An unknown path gets the entry page rather than an error. The throw is reached only when the
  // built table lacks that page.
  const AssetEntry* entry = find_asset("/index.html");
  if (entry == nullptr) throw std::logic_error("entry page missing from the asset table");
  return *entry;
}

std::string expand_asset(const AssetEntry& entry) {
  // The buffer is sized to the recorded expanded length, and a decode that fails or fills it to
  // any other size counts as damage.
  std::string out(entry.expanded, '\0');
  std::size_t size = out.size();
  const auto status = BrotliDecoderDecompress(entry.size, mizanet_assets_blob + entry.offset, &size,
                                              reinterpret_cast<uint8_t*>(out.data()));
  if (status != BROTLI_DECODER_RESULT_SUCCESS || size != entry.expanded) {
    throw std::runtime_error(std::string("stored file is damaged: ") + entry.name);
  }
  return out;
}

std::string_view media_type(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kTypes{{
      {"html", "text/html; charset=utf-8"},
      {"js", "text/javascript; charset=utf-8"},
      {"mjs", "text/javascript; charset=utf-8"},
      {"css", "text/css; charset=utf-8"},
      {"json", "application/json"},
      {"webmanifest", "application/manifest+json"},
      {"svg", "image/svg+xml"},
      {"png", "image/png"},
      {"webp", "image/webp"},
      {"ico", "image/x-icon"},
      {"woff2", "font/woff2"},
      {"woff", "font/woff"},
      {"ttf", "font/ttf"},
      {"txt", "text/plain; charset=utf-8"},
      {"gz", "application/gzip"},
      {"wasm", "application/wasm"},
  }};
  const std::string_view ext = extension(path);
  for (const auto& [known, type] : kTypes) {
    if (ext == known) return type;
  }
  return "application/octet-stream";
}

bool is_html(std::string_view path) { return extension(path) == "html"; }

}  // namespace mizanet
