// The account routes of the sharing server: salt of an identifiant, join with an invitation code,
// sign in (which opens a session), sign out. Identifiants are compared after trimming the
// requested one and lower-casing both; hashes are compared in constant time and an empty hash
// never matches. Refusals are JSON answers {"erreur", "ok": false} with their status.
// The salt, join and sign-in routes go through the guessing throttle (guess_throttle.h) under the
// client's address: a paused attempt is answered 429 before anything is looked at, and every
// refusal is counted and written to the state file at once, so that a restart forgets nothing.
// REQUIRES: every handler runs with the sharing state's lock held.
#pragma once

#include <string_view>

#include "sharing/response.h"
#include "sharing/route_context.h"
#include "sharing/sharing_state.h"

namespace vontar::sharing {

// GET /api/wifi/salt?identifiant=…
Response salt_route(SharingState& state, std::string_view query, const RouteContext& context,
                    const std::string& client = {});
// POST /api/wifi/rejoindre
Response join_route(SharingState& state, const json& body, const RouteContext& context, const std::string& client = {});
// POST /api/wifi/login
Response login_route(SharingState& state, const json& body, const RouteContext& context,
                     const std::string& client = {});
// POST /api/wifi/logout
Response logout_route(SharingState& state, std::string_view bearer, const RouteContext& context);

// The `identifiant` of a query string, decoded, trimmed and lower-cased; empty when absent.
std::string identifiant_from_query(std::string_view query);

// The account without its three secret members.
json public_account(const json& account);

}  // namespace vontar::sharing
