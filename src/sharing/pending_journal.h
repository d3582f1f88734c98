// The journal of changes accepted since the state file was last written: an append-only file of
// frames, each a 4-byte length and the 4-byte CRC-32 of its payload (both little-endian), then the
// payload. A crash can only tear the last frame; reading stops at the first frame that is short or
// whose CRC does not match, so every whole frame before it is kept.
//
// Group commit: entries are added under the sharing state's lock, in the order of the changes, and
// each answer waits (after the lock is released) until its entry is on the disk. The first waiter
// finding no write under way writes every entry added so far in one write and one sync; the others
// wait for it, then one of them writes what was added meanwhile.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"

namespace vontar::sharing {

std::string journal_frame(std::string_view payload);

struct JournalFrames {
  std::vector<std::string> payloads;
  std::uint64_t whole_bytes = 0;  // the length of the frames read; anything after is a torn tail
};
JournalFrames read_journal_frames(std::string_view bytes);
// The frames of the file at `path`; none when it is missing or unreadable.
JournalFrames read_journal_file(const std::filesystem::path& path);

class PendingJournal {
 public:
  // The file is opened at the first write, keeping its first `keep` bytes.
  PendingJournal(std::filesystem::path path, std::uint64_t keep);

  const std::filesystem::path& path() const { return path_; }

  // Adds an entry after every other; returns its ticket. REQUIRES: the sharing state's lock is held.
  std::uint64_t add(std::string_view payload);
  // The ticket of the last entry added, 0 when none.
  std::uint64_t last_ticket();
  // Waits until the entry of `ticket` and every one before it are on the disk, writing them when no
  // other thread is; false when their write failed (they stay queued for the next write).
  // REQUIRES: the sharing state's lock is NOT held.
  bool wait_durable(std::uint64_t ticket);
  // Runs `write_state`, which writes a state file holding every entry added so far, once no
  // write of the journal is under way; when it succeeds the journal is emptied and every entry
  // counts as on the disk. REQUIRES: the sharing state's lock is held.
  bool fold(const std::function<bool()>& write_state);
  // Bytes in the file and waiting for it.
  std::uint64_t size();
  // Writes made so far (each one write and one sync), for tests and benches.
  std::uint64_t writes();

 private:
  bool open_file(std::string& why);

  const std::filesystem::path path_;
  std::uint64_t keep_;
  std::mutex mutex_;  // guards everything below
  std::condition_variable written_;
  std::unique_ptr<platform::AppendFile> file_;
  std::string queued_;         // frames added, not yet written
  std::uint64_t added_ = 0;    // tickets handed out
  std::uint64_t durable_ = 0;  // entries up to this ticket are on the disk
  std::uint64_t failed_ = 0;   // entries up to this ticket failed their last write
  bool writing_ = false;
  std::uint64_t writes_ = 0;
};

}  // namespace vontar::sharing
