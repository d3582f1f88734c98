// What the API routes need besides the sharing state: the clock, the token source and the state
// file writer. The server passes the real ones; tests pass a settable clock and a temporary file.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace vontar::sharing {

struct SharingState;

struct RouteContext {
  std::function<std::int64_t()> now_ms;                   // milliseconds since the epoch
  std::function<std::optional<std::string>()> new_token;  // a fresh session token, or nothing
  std::function<void(const SharingState&)> save_state;    // writes the state file; may be empty
  // Host names answered besides address literals and localhost (http/host_name.h), from the
  // setting VONTAR_NOMS_HOTE_PARTAGE: a test machine that maps a made-up name to itself.
  std::vector<std::string> extra_host_names;

  // Keeps an accepted change on the disk: adds its journal entry and returns what its answer
  // waits on once the lock is released (state_store.h). Empty: the state file is written whole
  // instead, and nothing waits.
  std::function<std::function<bool()>(const SharingState&, const nlohmann::json& entry)> log_change;
  // What an answer that reports an earlier change (an operation already applied) waits on.
  std::function<std::function<bool()>(const SharingState&)> all_logged;

  void save(const SharingState& state) const {
    if (save_state) save_state(state);
  }
};

// The system clock and the CSPRNG token source; no state file.
RouteContext system_route_context();

}  // namespace vontar::sharing
