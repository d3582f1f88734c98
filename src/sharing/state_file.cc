// State file location, save and restore.
#include "sharing/state_file.h"

#include <fstream>
#include <sstream>

#include "host/name_cleaning.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "sharing/json_read.h"
#include "sharing/response.h"
#include "sharing/sessions.h"

namespace vontar::sharing {

EnvLookup process_environment() { return platform::environment_variable; }

std::optional<std::filesystem::path> state_file_path(std::string_view package_id, const EnvLookup& env) {
  auto base = platform::local_app_data_folder_in(env);
  if (!base) return std::nullopt;
  return *base / "VONTAR" / host::clean_name(package_id, "com.vontar.app") / "wifi_state.json";
}

std::string state_file_text(const SharingState& state) {
  json sessions = json::array();
  for (const SessionRecord& s : state.sessions) sessions.push_back(session_to_json(s));
  json applied = json::array();
  for (const std::string& op : state.applied.list()) applied.push_back(op);
  return to_json_text(json{{"applied_op_uuids", std::move(applied)},
                           {"guess_throttle", state.throttle.to_json()},
                           {"revision", state.revision},
                           {"sessions", std::move(sessions)}});
}

void save_state_file(const SharingState& state, const std::filesystem::path& file) {
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  platform::replace_file_whole(file, state_file_text(state));
}

void restore_state_text(SharingState& state, std::string_view text, std::int64_t now) {
  json saved = json::parse(text, nullptr, false);
  if (saved.is_discarded()) return;
  if (const json* sessions = member(saved, "sessions"); sessions && sessions->is_array()) {
    state.sessions.clear();
    for (const json& entry : *sessions) {
      SessionRecord s = session_from_json(entry);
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
  if (auto revision = whole_number(saved, "revision"); revision && *revision > state.revision) {
    state.revision = *revision;
  }
}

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
