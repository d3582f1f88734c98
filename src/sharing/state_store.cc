// The state file and its journal.
#include "sharing/state_store.h"

#include "platform/atomic_file.h"
#include "sharing/response.h"

namespace vontar::sharing {

StateStore::StateStore(EnvLookup env, std::uint64_t fold_bytes) : env_(std::move(env)), fold_bytes_(fold_bytes) {}

std::shared_ptr<PendingJournal> StateStore::journal_for(const SharingState& state) {
  auto file = state_file_path(state.package_id, env_);
  if (!file) return nullptr;
  const std::filesystem::path path = journal_path_of(*file);
  if (!journal_ || journal_->path() != path) {
    // Opened without a restore (a start whose snapshot did not parse): entries of an earlier run
    // stay in front of the new ones, for a later restore to read.
    journal_ = std::make_shared<PendingJournal>(path, read_journal_file(path).whole_bytes);
  }
  return journal_;
}

void StateStore::save(const SharingState& state) {
  auto file = state_file_path(state.package_id, env_);
  if (!file) return;
  const std::string text = state_file_text(state);
  journal_for(state)->fold([&] {
    std::error_code ignored;
    std::filesystem::create_directories(file->parent_path(), ignored);
    return platform::replace_file_whole(*file, text);
  });
}

std::function<bool()> StateStore::log(const SharingState& state, const json& entry) {
  auto journal = journal_for(state);
  if (!journal) return {};
  const std::uint64_t ticket = journal->add(to_json_text(entry));
  if (journal->size() > fold_bytes_) save(state);
  return [journal, ticket] { return journal->wait_durable(ticket); };
}

std::function<bool()> StateStore::all_logged(const SharingState& state) {
  auto journal = journal_for(state);
  if (!journal) return {};
  const std::uint64_t ticket = journal->last_ticket();
  if (ticket == 0) return {};
  return [journal, ticket] { return journal->wait_durable(ticket); };
}

void StateStore::restore(SharingState& state, std::int64_t now) {
  auto file = state_file_path(state.package_id, env_);
  if (!file) return;
  // Whatever this process holds goes to the file first, so that reading it back loses nothing.
  if (journal_ && journal_->path() == journal_path_of(*file)) save(state);
  restore_state_file(state, *file, now);
  const JournalFrames frames = read_journal_file(journal_path_of(*file));
  for (const std::string& payload : frames.payloads) {
    json entry = json::parse(payload, nullptr, false);
    if (!entry.is_discarded()) replay_entry(state, entry, now);
  }
  // One state file with everything; the journal, torn tail included, is emptied.
  if (!frames.payloads.empty() || frames.whole_bytes > 0 || std::filesystem::exists(journal_path_of(*file))) {
    save(state);
  }
}

}  // namespace vontar::sharing
