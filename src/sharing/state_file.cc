// State file location, save and restore.
#include "sharing/state_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "host/name_cleaning.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "sharing/exchange.h"
#include "sharing/json_read.h"
#include "sharing/response.h"
#include "sharing/sessions.h"

namespace vontar::sharing {

EnvLookup process_environment() { return platform::environment_variable; }

// Nothing when the platform finds no base folder. The package identifier goes through
// host::clean_name, with "com.vontar.app" as its second argument, before it is used as a folder
// name.
std::optional<std::filesystem::path> state_file_path(std::string_view package_id, const EnvLookup& env) {
  auto base = platform::local_app_data_folder_in(env);
  if (!base) return std::nullopt;
  return *base / "VONTAR" / host::clean_name(package_id, "com.vontar.app") / "wifi_state.json";
}

// The four base members are always written, even when empty. A restore then replaces the sessions
// and applied identities with exactly what was saved, instead of keeping the ones it already held.
std::string state_file_text(const SharingState& state) {
  json sessions = json::array();
  for (const SessionRecord& s : state.sessions) sessions.push_back(session_to_json(s));
  json applied = json::array();
  for (const std::string& op : state.applied.list()) applied.push_back(op);
  json saved{{"applied_op_uuids", std::move(applied)},
             {"guess_throttle", state.throttle.to_json()},
             {"revision", state.revision},
             {"sessions", std::move(sessions)}};
  // Written only when there is something to keep; a file without them reads as none.
  if (!state.pending.empty()) saved["pending_mutations"] = state.pending;
  // A zero sequence is left out. Restore only ever raises journal_seq, so leaving the member out
  // leaves the number the state already holds.
  if (state.journal_seq != 0) saved["journal_seq"] = state.journal_seq;
  return to_json_text(saved);
}

// A failure to create the folder is ignored, and the result of replace_file_whole is not passed
// on, so a save never reports a failure to its caller.
void save_state_file(const SharingState& state, const std::filesystem::path& file) {
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  platform::replace_file_whole(file, state_file_text(state));
}

// Text that does not parse changes nothing, because parsing with exceptions off yields a discarded
// value. Each member is restored on its own: a missing member, or a list member that is not an
// array, leaves that part of the state as it was.
void restore_state_text(SharingState& state, std::string_view text, std::int64_t now) {
  json saved = json::parse(text, nullptr, false);
  if (saved.is_discarded()) return;
  if (const json* sessions = member(saved, "sessions"); sessions && sessions->is_array()) {
    state.sessions.clear();
    for (const json& entry : *sessions) {
      SessionRecord s = session_from_json(entry);
      // Revoked sessions are dropped, and so are sessions whose expiry is at or before `now`.
      // Dropped sessions are not carried into the next save.
      if (!s.revoquee && s.expire_le_ms > now) state.sessions.push_back(std::move(s));
    }
  }
  if (const json* applied = member(saved, "applied_op_uuids"); applied && applied->is_array()) {
    state.applied.clear();
    for (const json& op : *applied) {
      if (op.is_string()) state.applied.append(op.get<std::string>());
    }
  }
  // Files written before the throttle was kept have no such member: the throttle stays as it is.
  if (const json* throttle = member(saved, "guess_throttle")) state.throttle.load(*throttle);
  // The revision is raised, never lowered, so a file older than what the process already holds
  // cannot move it back.
  if (auto revision = whole_number(saved, "revision"); revision && *revision > state.revision) {
    state.revision = *revision;
  }
  // Files written before the pending mutations were kept have neither member: the pending list
  // stays as it is.
  if (const json* pending = member(saved, "pending_mutations"); pending && pending->is_array()) {
    state.pending.clear();
    for (const json& m : *pending) {
      // A mutation that fails the shape check is dropped on its own; it does not stop the restore
      // of the others.
      if (is_pending_mutation(m)) state.pending.push_back(m);
    }
  }
  if (auto seq = whole_number(saved, "journal_seq"); seq && *seq > state.journal_seq) state.journal_seq = *seq;
}

// Requires a non-empty op_uuid and table. An upsert also needs an object record, and a delete a
// non-empty id. Any other type is refused.
bool is_pending_mutation(const json& m) {
  if (!m.is_object() || text_or_empty(m, "op_uuid").empty() || text_or_empty(m, "table").empty()) return false;
  const std::string type = text_or_empty(m, "type");
  if (type == "upsert") {
    const json* record = member(m, "record");
    return record && record->is_object();
  }
  return type == "delete" && !text_or_empty(m, "id").empty();
}

// Reads revision and journal_seq as they stand, so the caller raises them before building the
// entry. The session is included only when there is an author.
json change_entry(const SharingState& state, const json& mutation, const SessionRecord* author) {
  json entry = {{"mutation", mutation}, {"revision", state.revision}, {"seq", state.journal_seq}};
  if (author) entry["session"] = session_to_json(*author);
  return entry;
}

json removal_entry(const SharingState& state, const std::vector<std::string>& op_uuids) {
  return json{{"retires", op_uuids}, {"seq", state.journal_seq}};
}

// An entry without a number, or numbered at or below journal_seq, is already in the state file and
// is skipped. Each applied entry raises journal_seq to its own number. Example: a file saved at
// seq 7, with a journal holding 6, 7 and 8, applies only 8.
void replay_entry(SharingState& state, const json& entry, std::int64_t now) {
  const auto seq = whole_number(entry, "seq");
  if (!seq || *seq <= state.journal_seq) return;  // already in the state file
  state.journal_seq = *seq;
  if (const json* m = member(entry, "mutation"); m && is_pending_mutation(*m)) {
    const std::string op_uuid = text_or_empty(*m, "op_uuid");
    // A mutation whose op_uuid was already applied is not queued again. Only upserts trim the
    // applied list to kAppliedOperationsKept.
    if (!state.applied.contains(op_uuid)) {
      state.applied.append(op_uuid);
      if (text_or_empty(*m, "type") == "upsert") state.applied.keep_newest(kAppliedOperationsKept);
      state.pending.push_back(*m);
    }
  }
  // Keeps each pending mutation whose op_uuid matches none of the listed strings. Non-string items
  // in the list match nothing.
  if (const json* removed = member(entry, "retires"); removed && removed->is_array()) {
    std::vector<json> kept;
    for (json& m : state.pending) {
      const std::string op_uuid = text_or_empty(m, "op_uuid");
      bool drop = false;
      for (const json& r : *removed) drop = drop || (r.is_string() && r.get_ref<const std::string&>() == op_uuid);
      if (!drop) kept.push_back(std::move(m));
    }
    state.pending = std::move(kept);
  }
  // A session with a known token replaces the stored one as it is, even when revoked or expired.
  // An unknown session is added only when it has a token and is still open at `now`.
  if (const json* session = member(entry, "session"); session && session->is_object()) {
    SessionRecord s = session_from_json(*session);
    auto same = std::find_if(state.sessions.begin(), state.sessions.end(),
                             [&](const SessionRecord& other) { return other.token == s.token; });
    if (same != state.sessions.end())
      *same = std::move(s);
    else if (!s.token.empty() && !s.revoquee && s.expire_le_ms > now)
      state.sessions.push_back(std::move(s));
  }
  if (auto revision = whole_number(entry, "revision"); revision && *revision > state.revision) {
    state.revision = *revision;
  }
}

std::filesystem::path journal_path_of(const std::filesystem::path& state_file) {
  return state_file.parent_path() / "wifi_state.journal";
}

// A missing or unopenable file leaves the state unchanged. A read error other than reaching the
// end of the file stops before any parsing.
void restore_state_file(SharingState& state, const std::filesystem::path& file, std::int64_t now) {
  // Every save happens under the lock the caller holds, so a temporary file here is a leftover.
  platform::remove_stale_temp_files(file);
  std::ifstream in(file, std::ios::binary);
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof()) return;
  restore_state_text(state, text.str(), now);
}

}  // namespace vontar::sharing
