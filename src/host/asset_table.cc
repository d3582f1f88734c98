// Lookup and decompression (gzip or Brotli) over the generated asset table.
#include "host/asset_table.h"

#if VONTAR_ASSETS_BROTLI
#include <brotli/decode.h>
#endif
#include <zlib.h>

#include <algorithm>
#include <limits>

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

// The original size is recorded by the generator, so each decoder runs once over the whole file;
// a stream that does not decode to exactly that size is refused rather than served short.
bool inflate_gzip(const AssetEntry& entry, std::string& out) {
  if (entry.stored_size > std::numeric_limits<uInt>::max() || entry.original_size > std::numeric_limits<uInt>::max())
    return false;
  z_stream stream{};
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return false;
  out.resize(entry.original_size);
  stream.next_in = const_cast<Bytef*>(entry.stored);
  stream.avail_in = static_cast<uInt>(entry.stored_size);
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&stream, Z_FINISH);
  const bool whole = result == Z_STREAM_END && stream.total_out == entry.original_size && stream.avail_in == 0;
  inflateEnd(&stream);
  return whole;
}

bool decode_brotli(const AssetEntry& entry, std::string& out) {
#if !VONTAR_ASSETS_BROTLI
  // A table built with --gzip-only holds no Brotli stream.
  (void)entry;
  (void)out;
  return false;
#else
  out.resize(entry.original_size);
  std::size_t decoded_size = entry.original_size;
  BrotliDecoderResult result = BrotliDecoderDecompress(entry.stored_size, entry.stored, &decoded_size,
                                                       reinterpret_cast<std::uint8_t*>(out.data()));
  return result == BROTLI_DECODER_RESULT_SUCCESS && decoded_size == entry.original_size;
#endif
}

}  // namespace

std::optional<Asset> find_asset(std::string_view path, bool gzip_accepted) {
  const AssetEntry* entry = find_entry(path);
  if (entry == nullptr) return std::nullopt;
  Asset asset;
  asset.content_type = entry->content_type;
  // A table built without Brotli holds every file as gzip, even a tiny one that gzip makes
  // larger: such a file goes out plain, as it would from a table with Brotli.
  if (entry->gzip && gzip_accepted && entry->stored_size < entry->original_size) {
    asset.bytes.assign(reinterpret_cast<const char*>(entry->stored), entry->stored_size);
    asset.gzip = true;
    return asset;
  }
  if (!(entry->gzip ? inflate_gzip(*entry, asset.bytes) : decode_brotli(*entry, asset.bytes))) return std::nullopt;
  return asset;
}

std::vector<std::string_view> asset_paths() {
  std::vector<std::string_view> paths;
  paths.reserve(detail::kAssetEntryCount);
  for (std::size_t i = 0; i < detail::kAssetEntryCount; ++i) paths.emplace_back(detail::kAssetEntries[i].path);
  return paths;
}

AssetLookup embedded_assets() {
  return [](std::string_view path, bool gzip_accepted) { return find_asset(path, gzip_accepted); };
}

}  // namespace vontar::host
