#pragma once
#include <cstddef>

namespace mizanet {

// One stored file: its path key and its slice of the embedded brotli blob.
struct AssetEntry {
  const char* name;
  std::size_t offset;
  std::size_t size;
  std::size_t expanded;
};

}  // namespace mizanet
