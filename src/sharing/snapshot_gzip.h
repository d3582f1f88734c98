// The snapshot answer gzip-coded for clients that accept it. Every collaborator reads the whole
// snapshot every few seconds, and all but its first bytes (the reader's own account, the revision)
// are the same for everyone, so the shared part is deflated once per revision and each answer is
// built as one gzip member: a header, the reader's own part deflated and flushed to a byte
// boundary, the shared deflated part, then the CRC-32 and length of the whole text (the CRC of the
// shared part combined with the reader's own). Any gzip decoder reads it as one ordinary stream.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "sharing/response.h"

namespace vontar::sharing {

// A text deflated to a raw deflate stream (no header), with what a gzip trailer needs of it.
struct DeflatedText {
  std::string bytes;
  std::uint32_t crc = 0;   // CRC-32 of the text
  std::uint64_t size = 0;  // length of the text
};

// The text as a whole raw deflate stream, its last block marked final; nothing when zlib fails.
std::optional<DeflatedText> deflate_final(std::string_view text);
// The text as the start of a raw deflate stream: its blocks are not final and end on a byte
// boundary, so that another stream's blocks may follow.
std::optional<DeflatedText> deflate_flushed(std::string_view text);

// The gzip member of `head` then `rest`: the 10-byte header followed by `head` (deflate_flushed),
// `rest` (deflate_final), then the 8-byte trailer.
std::string gzip_header();
std::string gzip_trailer(const DeflatedText& head, const DeflatedText& rest);

class SnapshotGzip {
 public:
  // `plain` is a snapshot answer: its own part in `body`, the shared part (serialised for
  // `revision`) in `tail`. Returns the same answer gzip-coded, the shared part deflated only when
  // this revision's has not been yet; the plain answer unchanged when zlib fails.
  Response encode(Response plain, std::uint64_t revision);

 private:
  std::shared_ptr<const DeflatedText> shared_part(const std::shared_ptr<const std::string>& tail,
                                                  std::uint64_t revision);

  std::mutex mutex_;  // held while deflating, so that readers of a new revision wait for one deflate
  std::weak_ptr<const std::string> source_;  // the plain shared part `deflated_` was made from
  std::shared_ptr<const DeflatedText> deflated_;
  std::uint64_t revision_ = 0;
};

}  // namespace vontar::sharing
