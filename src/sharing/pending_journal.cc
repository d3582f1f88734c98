// Journal frames and the group commit.
#include "sharing/pending_journal.h"

#include <zlib.h>

#include <fstream>
#include <iterator>

namespace vontar::sharing {
namespace {

// Larger than any entry this server writes (a record is at most a 4 MiB body); a length beyond it
// is a torn or damaged header, not a frame.
constexpr std::uint32_t kMaxFrame = 64u << 20;

void put_le32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

std::uint32_t get_le32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

std::uint32_t crc_of(std::string_view payload) {
  return static_cast<std::uint32_t>(
      crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(payload.data()), static_cast<uInt>(payload.size())));
}

}  // namespace

std::string journal_frame(std::string_view payload) {
  std::string frame;
  frame.reserve(payload.size() + 8);
  put_le32(frame, static_cast<std::uint32_t>(payload.size()));
  put_le32(frame, crc_of(payload));
  frame.append(payload);
  return frame;
}

JournalFrames read_journal_frames(std::string_view bytes) {
  JournalFrames out;
  std::size_t at = 0;
  while (bytes.size() - at >= 8) {
    const std::uint32_t length = get_le32(bytes, at);
    if (length > kMaxFrame || bytes.size() - at - 8 < length) break;
    std::string_view payload = bytes.substr(at + 8, length);
    if (crc_of(payload) != get_le32(bytes, at + 4)) break;
    out.payloads.emplace_back(payload);
    at += 8 + length;
  }
  out.whole_bytes = at;
  return out;
}

JournalFrames read_journal_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return read_journal_frames(bytes);
}

PendingJournal::PendingJournal(std::filesystem::path path, std::uint64_t keep) : path_(std::move(path)), keep_(keep) {}

bool PendingJournal::open_file(std::string& why) {
  if (file_) return true;
  std::error_code ignored;
  std::filesystem::create_directories(path_.parent_path(), ignored);
  file_ = platform::AppendFile::open(path_, keep_, why);
  return file_ != nullptr;
}

std::uint64_t PendingJournal::add(std::string_view payload) {
  std::lock_guard<std::mutex> guard(mutex_);
  queued_ += journal_frame(payload);
  return ++added_;
}

std::uint64_t PendingJournal::last_ticket() {
  std::lock_guard<std::mutex> guard(mutex_);
  return added_;
}

bool PendingJournal::wait_durable(std::uint64_t ticket) {
  std::unique_lock<std::mutex> guard(mutex_);
  while (durable_ < ticket) {
    if (failed_ >= ticket) return false;
    if (writing_) {
      written_.wait(guard);
      continue;
    }
    // This thread writes every entry queued so far, for itself and for whoever waits on them.
    std::string batch;
    batch.swap(queued_);
    const std::uint64_t upto = added_;
    writing_ = true;
    guard.unlock();
    std::string why;
    const bool ok = open_file(why) && !file_->append_synced(batch);
    guard.lock();
    writing_ = false;
    ++writes_;
    if (ok) {
      durable_ = std::max(durable_, upto);
    } else {
      failed_ = std::max(failed_, upto);
      queued_.insert(0, batch);  // retried, in order, by the next write
    }
    written_.notify_all();
  }
  return true;
}

bool PendingJournal::fold(const std::function<bool()>& write_state) {
  std::unique_lock<std::mutex> guard(mutex_);
  written_.wait(guard, [this] { return !writing_; });
  if (!write_state()) return false;
  // The state file now holds every entry: what the journal still has is old, whether or not it
  // can be emptied (a restore skips entries the state file already holds).
  std::string why;
  if (open_file(why)) file_->clear();
  keep_ = 0;
  queued_.clear();
  durable_ = added_;
  written_.notify_all();
  return true;
}

std::uint64_t PendingJournal::size() {
  std::lock_guard<std::mutex> guard(mutex_);
  return (file_ ? file_->size() : keep_) + queued_.size();
}

std::uint64_t PendingJournal::writes() {
  std::lock_guard<std::mutex> guard(mutex_);
  return writes_;
}

}  // namespace vontar::sharing
