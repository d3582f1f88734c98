// The state file `wifi_state.json`: what only the sharing server knows and must survive a restart
// (sessions, applied operation identities, revision, the guessing throttle, so that a restart
// gives a guesser nothing, and the mutations the owner has not taken yet), as compact JSON with
// members in name order. Changes accepted since it was written are entries of the journal
// `wifi_state.journal` beside it (pending_journal.h), each numbered: the file records the number
// of the last entry it holds.
// It lives in <base>/VONTAR/<cleaned package identifier>/, where the base is LOCALAPPDATA or, on
// Linux when that is unset, $XDG_DATA_HOME or ~/.local/share. Without a base there is no file.
// It is replaced whole (a temporary file renamed over it, readable by its owner only); reading and
// writing never report a failure.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sharing/sharing_state.h"

namespace vontar::sharing {

// Reads an environment variable; nothing when it is unset.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
EnvLookup process_environment();

std::optional<std::filesystem::path> state_file_path(std::string_view package_id, const EnvLookup& env);

// The file's text for the current state.
std::string state_file_text(const SharingState& state);

// REQUIRES: the lock is held.
void save_state_file(const SharingState& state, const std::filesystem::path& file);
// Restores sessions still open at `now`, the applied operations, the throttle and the revision (never lowered),
// and removes temporary files an interrupted save left beside the file.
// REQUIRES: the lock is held.
void restore_state_file(SharingState& state, const std::filesystem::path& file, std::int64_t now);
void restore_state_text(SharingState& state, std::string_view text, std::int64_t now);

// A pending mutation as the server makes them: an upsert with its record, or a delete with its id.
bool is_pending_mutation(const json& mutation);

// Journal entries, numbered `state.journal_seq` (the caller raises it first): a mutation just
// accepted, with its author's session as it now stands and the revision; pending mutations the
// owner took.
json change_entry(const SharingState& state, const json& mutation, const SessionRecord* author);
json removal_entry(const SharingState& state, const std::vector<std::string>& op_uuids);
// Applies an entry read back from the journal, unless the state file already held it.
void replay_entry(SharingState& state, const json& entry, std::int64_t now);

std::filesystem::path journal_path_of(const std::filesystem::path& state_file);

}  // namespace vontar::sharing
