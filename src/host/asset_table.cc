// Lookup and Brotli decompression over the generated asset table.
#include "host/asset_table.h"

#include <brotli/decode.h>

#include <algorithm>

#include "host/asset_table_entry.h"

namespace vontar::host {

namespace {

using detail::AssetEntry;

const AssetEntry* find_entry(std::string_view path) {
  const AssetEntry* begin = detail::kAssetEntries;
  const AssetEntry* end = begin + detail::kAssetEntryCount;
  const AssetEntry* it = std::lower_bound(
      begin, end, path, [](const AssetEntry& e, std::string_view p) { return std::string_view(e.path) < p; });
  if (it == end || std::string_view(it->path) != path) return nullptr;
  return it;
}

}  // namespace

std::optional<Asset> find_asset(std::string_view path) {
  const AssetEntry* entry = find_entry(path);
  if (entry == nullptr) return std::nullopt;
  Asset asset;
  asset.content_type = entry->content_type;
  asset.bytes.resize(entry->original_size);
  std::size_t decoded_size = entry->original_size;
  // The original size is recorded by the generator, so one call decodes the whole file.
  BrotliDecoderResult result = BrotliDecoderDecompress(entry->compressed_size, entry->compressed, &decoded_size,
                                                       reinterpret_cast<std::uint8_t*>(asset.bytes.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded_size != entry->original_size) {
    return std::nullopt;
  }
  return asset;
}

std::vector<std::string_view> asset_paths() {
  std::vector<std::string_view> paths;
  paths.reserve(detail::kAssetEntryCount);
  for (std::size_t i = 0; i < detail::kAssetEntryCount; ++i) paths.emplace_back(detail::kAssetEntries[i].path);
  return paths;
}

AssetLookup embedded_assets() {
  return [](std::string_view path) { return find_asset(path); };
}

}  // namespace vontar::host
