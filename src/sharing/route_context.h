// What the API routes need besides the sharing state: the clock, the token source and the state
// file writer. The server passes the real ones; tests pass a settable clock and a temporary file.
#pragma once

#include <cstdint>
#include <functional>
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

  void save(const SharingState& state) const {
    if (save_state) save_state(state);
  }
};

// The system clock and the CSPRNG token source; no state file.
RouteContext system_route_context();

}  // namespace vontar::sharing
