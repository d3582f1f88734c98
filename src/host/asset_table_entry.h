// The layout of one row of the generated asset table; shared by the generated source and
// the lookup code, nobody else includes it.
#pragma once

#include <cstddef>

namespace vontar::host::detail {

struct AssetEntry {
  const char* path;  // site-root path, ascending order across the table
  const char* content_type;
  const unsigned char* stored;  // a gzip stream when `gzip`, otherwise a Brotli stream
  std::size_t stored_size;
  std::size_t original_size;
  bool gzip;
};

extern const AssetEntry kAssetEntries[];
extern const std::size_t kAssetEntryCount;

}  // namespace vontar::host::detail
