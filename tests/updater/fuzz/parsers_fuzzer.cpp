// Everything the updater reads from outside, fed arbitrary bytes: the manifest, versions, the
// signature text, the key text, archive entry paths and the archive itself.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "updater/archive_entries.h"
#include "updater/manifest.h"
#include "updater/minisign.h"
#include "updater/unpack.h"
#include "updater/version.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mizanet::updater;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto manifest = parse_manifest(text)) {
    (void)archive_for(manifest.value(), "linux-x86_64");
  }
  if (auto a = parse_version(text)) (void)compare_versions(*a, *parse_version("0.1.8"));
  if (auto signature = parse_signature(text)) {
    (void)verify_signature(text, signature.value(), PublicKey{});
  }
  (void)parse_public_key(text);
  (void)inside_path(text);
  if (auto entries = list_archive(text)) (void)check_entries(entries.value(), "adlix-desktop");
  return 0;
}
