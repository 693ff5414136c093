// Packs the front end's build into the desktop program: every file brotli-compressed into one
// blob (embedded with .incbin) and a gperf keyword file mapping each path key to its slice.
#include <brotli/encode.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The buffer is sized from Brotli's bound, with input size plus 1024 when the bound comes back as
// 0. size is in-out and ends as the compressed length.
std::string compress(const std::string& input) {
  size_t size = BrotliEncoderMaxCompressedSize(input.size());
  if (size == 0) size = input.size() + 1024;
  std::string out(size, '\0');
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                             input.size(), reinterpret_cast<const uint8_t*>(input.data()), &size,
                             reinterpret_cast<uint8_t*>(out.data()))) {
    throw std::runtime_error("brotli sıkıştırması başarısız");
  }
  out.resize(size);
  return out;
}

// Path keys go into gperf's keyword section: refuse anything that would break its syntax.
bool safe_key(const std::string& key) {
  // These are rejected: control characters, the comma that separates fields, the quote, the
  // backslash and the percent sign that starts gperf directives.
  return std::none_of(key.begin(), key.end(), [](unsigned char c) {
    return c < 0x20 || c == ',' || c == '"' || c == '\\' || c == '%';
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "kullanım: pack_assets <dist klasörü> <çıktı klasörü>\n";
    return 2;
  }
  const fs::path dist = argv[1];
  const fs::path out = argv[2];
  try {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dist)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // Sorting makes the blob layout and the offsets the same on every run.
    std::sort(files.begin(), files.end());
    // index.html must sit at the top of the folder.
    if (std::find(files.begin(), files.end(), dist / "index.html") == files.end()) {
      std::cerr << "pack_assets: " << dist << " içinde index.html yok\n";
      return 1;
    }

    fs::create_directories(out);
    std::ofstream blob(out / "assets.bin", std::ios::binary);
    std::ofstream keys(out / "asset_table.gperf");
    // The gperf header: a class AssetHash with lookup function find, and entries of AssetEntry,
    // whose type comes from the included header. Keyword lines follow the %% line.
    keys << "%language=C++\n%define class-name AssetHash\n%define lookup-function-name find\n"
            "%struct-type\n%readonly-tables\n%global-table\n%compare-strncmp\n"
            "%{\n#include <cstddef>\n#include <cstring>\n#include \"lib/asset_entry.h\"\n"
            "using mizanet::AssetEntry;\n%}\n"
            "struct AssetEntry;\n%%\n";
    // offset is the running position in the blob; each slice begins where the previous one ended.
    size_t offset = 0, total_in = 0;
    for (const auto& file : files) {
      // For example, dist/js/app.js becomes "/js/app.js", with forward slashes on every platform.
      std::string key = "/" + fs::relative(file, dist).generic_string();
      if (!safe_key(key)) {
        std::cerr << "pack_assets: desteklenmeyen dosya adı: " << key << "\n";
        return 1;
      }
      const std::string raw = read_file(file);
      const std::string packed = compress(raw);
      blob.write(packed.data(), static_cast<std::streamsize>(packed.size()));
      // Each line gives the key, the blob offset, the compressed size and the original size.
      keys << key << ", " << offset << ", " << packed.size() << ", " << raw.size() << "\n";
      offset += packed.size();
      total_in += raw.size();
    }
    keys << "%%\n";
    // The summary gives the input bytes against the blob size, which is the final offset.
    std::cout << "pack_assets: " << files.size() << " dosya, " << total_in << " bayt → " << offset
              << " bayt\n";
  } catch (const std::exception& e) {
    std::cerr << "pack_assets: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
