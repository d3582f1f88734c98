// Collaborators' sessions on the host: the session record, the check every data route runs on a
// bearer token, the list of active sessions reported to the owner, and the ways a session ends.
// A session ends for good after 24 hours, after more than 5 minutes (300000 ms) without an
// accepted request, or when it is signed out, revoked, or its account is gone or inactive.
// REQUIRES: every function here runs with the sharing state's lock held.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sharing/sharing_state.h"

namespace vontar::sharing {

inline constexpr std::int64_t kSessionLifetimeMs = 86'400'000;
inline constexpr std::int64_t kSessionIdleLimitMs = 300'000;

json session_to_json(const SessionRecord& session);
// Reads a record from the state file; members missing or of another type take empty values.
SessionRecord session_from_json(const json& value);

struct SessionCheck {
  bool accepted = false;
  json account;       // a copy of the session's account as it is now, when accepted
  std::string error;  // the 401 refusal text otherwise
};

// Checks a bearer token (as the collaborator sent it) and, when accepted, records the activity.
SessionCheck check_session(SharingState& state, std::string_view bearer, std::int64_t now);

// Whether `bearer` names a session not yet revoked; records nothing. check_session still decides.
bool has_open_session(const SharingState& state, std::string_view bearer);

// Idle time of a session at `now`: 0 when its activity lies in the future, all of `now` when it
// has none.
std::int64_t idle_ms(const SessionRecord& session, std::int64_t now);

// The sessions neither revoked, nor past `expire_le_ms`, nor idle for more than 5 minutes.
json active_sessions(const SharingState& state, std::int64_t now);

// Marks revoked every session whose digest equals `digest`; returns how many matched.
int revoke_sessions_by_digest(SharingState& state, std::string_view digest);

// Marks revoked the sessions whose account is missing from the accounts or not active.
void revoke_sessions_without_active_account(SharingState& state);

// The account whose `id` equals `compte_id`, or null.
const json* account_by_id(const SharingState& state, std::string_view compte_id);
bool account_is_active(const json& account);

}  // namespace vontar::sharing
