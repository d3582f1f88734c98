// The layout of one row of the generated asset table; shared by the generated source and
// the lookup code, nobody else includes it.
#pragma once

#include <cstddef>

namespace vontar::host::detail {

struct AssetEntry {
  const char* path;  // site-root path, ascending order across the table
  const char* content_type;
  const unsigned char* compressed;  // Brotli stream
  std::size_t compressed_size;
  std::size_t original_size;
};

extern const AssetEntry kAssetEntries[];
extern const std::size_t kAssetEntryCount;

}  // namespace vontar::host::detail
