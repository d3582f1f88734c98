// Deflating the snapshot answer and assembling its gzip member.
#include "sharing/snapshot_gzip.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace vontar::sharing {
namespace {

// zlib's counts are `uInt`; texts are fed in pieces no larger than this.
constexpr std::size_t kPiece = std::size_t{1} << 30;

std::uint32_t crc_of(std::string_view text) {
  uLong crc = crc32(0L, Z_NULL, 0);
  for (std::size_t at = 0; at < text.size(); at += kPiece) {
    const std::size_t n = std::min(kPiece, text.size() - at);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(text.data() + at), static_cast<uInt>(n));
  }
  return static_cast<std::uint32_t>(crc);
}

// Raw deflate of `text`, ended by `finish` (Z_FINISH or Z_SYNC_FLUSH).
std::optional<DeflatedText> deflate_raw(std::string_view text, int finish) {
  z_stream z{};
  // -15: raw deflate, without zlib's own header and check, which gzip replaces with its own.
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return std::nullopt;
  DeflatedText out;
  out.crc = crc_of(text);
  out.size = text.size();
  out.bytes.reserve(text.size() / 4 + 64);
  std::size_t fed = 0;
  char chunk[65536];
  int result = Z_OK;
  while (true) {
    if (z.avail_in == 0 && fed < text.size()) {
      const std::size_t n = std::min(kPiece, text.size() - fed);
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data() + fed));
      z.avail_in = static_cast<uInt>(n);
      fed += n;
    }
    const int flush = fed < text.size() ? Z_NO_FLUSH : finish;
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    result = deflate(&z, flush);
    if (result == Z_STREAM_ERROR) break;
    out.bytes.append(chunk, sizeof chunk - z.avail_out);
    if (flush == Z_FINISH && result == Z_STREAM_END) break;
    // A flush is complete once deflate leaves room in the output: nothing more is pending.
    if (flush == Z_SYNC_FLUSH && z.avail_in == 0 && z.avail_out != 0) break;
  }
  deflateEnd(&z);
  if (result == Z_STREAM_ERROR) return std::nullopt;
  return out;
}

void append_le32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

std::optional<DeflatedText> deflate_final(std::string_view text) { return deflate_raw(text, Z_FINISH); }

std::optional<DeflatedText> deflate_flushed(std::string_view text) { return deflate_raw(text, Z_SYNC_FLUSH); }

std::string gzip_header() {
  // Magic, deflate, no flags, no time, no extra flags, operating system unknown.
  return std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
}

std::string gzip_trailer(const DeflatedText& head, const DeflatedText& rest) {
  std::string out;
  const uLong crc = crc32_combine(head.crc, rest.crc, static_cast<z_off_t>(rest.size));
  append_le32(out, static_cast<std::uint32_t>(crc));
  // The length modulo 2^32, as gzip stores it.
  append_le32(out, static_cast<std::uint32_t>((head.size + rest.size) & std::numeric_limits<std::uint32_t>::max()));
  return out;
}

std::shared_ptr<const DeflatedText> SnapshotGzip::shared_part(const std::shared_ptr<const std::string>& tail,
                                                              std::uint64_t revision) {
  std::lock_guard<std::mutex> guard(mutex_);
  // Same control block: the very text deflated last time (a weak pointer keeps its block, so a new
  // text can never be taken for it).
  const bool same = !source_.owner_before(tail) && !tail.owner_before(source_) && !source_.expired();
  if (deflated_ && same) return deflated_;
  auto made = deflate_final(*tail);
  if (!made) return nullptr;
  auto shared = std::make_shared<const DeflatedText>(std::move(*made));
  // A late reader of an older revision does not push out the newer one that others are reading.
  if (!deflated_ || revision >= revision_) {
    source_ = tail;
    deflated_ = shared;
    revision_ = revision;
  }
  return shared;
}

Response SnapshotGzip::encode(Response plain, std::uint64_t revision) {
  if (!plain.tail) return plain;
  std::shared_ptr<const DeflatedText> rest = shared_part(plain.tail, revision);
  std::optional<DeflatedText> head = deflate_flushed(plain.body);
  if (!rest || !head) return plain;
  Response out;
  out.status = plain.status;
  out.content_type = std::move(plain.content_type);
  out.body = gzip_header() + head->bytes;
  out.tail = std::shared_ptr<const std::string>(rest, &rest->bytes);
  out.trailer = gzip_trailer(*head, *rest);
  out.gzip = true;
  return out;
}

}  // namespace vontar::sharing
