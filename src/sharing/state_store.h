// The sharing state on the disk: the state file and the journal of the changes accepted since it
// was written. An accepted change is answered only once its journal entry is on the disk; the
// journal is folded into the state file by every save and whenever it passes `fold_bytes`.
// Without a data folder (state_file.h) there is neither, and nothing waits.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "sharing/pending_journal.h"
#include "sharing/state_file.h"

namespace vontar::sharing {

class StateStore {
 public:
  explicit StateStore(EnvLookup env, std::uint64_t fold_bytes = 1u << 20);

  // Writes the whole state file and empties the journal. REQUIRES: the lock is held.
  void save(const SharingState& state);
  // Adds `entry` to the journal; the returned check waits (call it with the lock released) until
  // the entry is on the disk, false when it could not be written. REQUIRES: the lock is held.
  std::function<bool()> log(const SharingState& state, const json& entry);
  // A check that waits until every entry made so far is on the disk. REQUIRES: the lock is held.
  std::function<bool()> all_logged(const SharingState& state);
  // Reads the state file, then the journal's entries it does not hold yet, then writes both back
  // as one state file. REQUIRES: the lock is held.
  void restore(SharingState& state, std::int64_t now);

 private:
  // The journal beside the state file of `state`'s package; null without a data folder.
  std::shared_ptr<PendingJournal> journal_for(const SharingState& state);

  EnvLookup env_;
  std::uint64_t fold_bytes_;
  std::shared_ptr<PendingJournal> journal_;  // only touched with the lock held
};

}  // namespace vontar::sharing
