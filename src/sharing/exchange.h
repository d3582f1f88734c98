// The snapshot and mutation exchange. The owner device hands over snapshots of its data and pulls
// the changes collaborators sent; collaborators read the server's copy and send one operation at a
// time. Every accepted operation raises the revision, is applied to the copy at once, stays pending
// until the next pull, and is remembered by its `op_uuid` (the newest 1000) so that a repeat is
// applied once. An upsert whose base version is older than the stored one is refused as a conflict
// unless it is forced. A record that is not flat or whose envelope fields have the wrong type is
// refused (record_shape.h); `est_exemple` and `est_formation` are stored false whatever was sent.
// REQUIRES: every function here runs with the sharing state's lock held.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sharing/response.h"
#include "sharing/route_context.h"
#include "sharing/sharing_state.h"

namespace vontar::sharing {

inline constexpr std::size_t kAppliedOperationsKept = 1000;

// Replaces the shared data with a snapshot (members of the wrong type are ignored one by one),
// replays the pending mutations over its tables, and raises the revision.
void apply_snapshot(SharingState& state, const json& snapshot);

// Replays every pending mutation over the tables (after pending mutations were restored).
void replay_pending(SharingState& state);

// Hands over the pending mutations, with the changed accounts and invitations. Without
// `acknowledged` every pending mutation is handed over once and leaves the list; with it, only the
// mutations whose `op_uuid` it names leave, and the others are handed over again. The `op_uuid` of
// each one that left is added to `removed`.
json pull(SharingState& state, std::int64_t now, const std::optional<std::vector<std::string>>& acknowledged = {},
          std::vector<std::string>* removed = nullptr);

// The server status reported to the owner device.
json server_status(const SharingState& state, bool running, std::int64_t now);

// GET /api/wifi/info
Response info_route(const SharingState& state);
// GET /api/wifi/snapshot
Response snapshot_route(SharingState& state, std::string_view bearer, const RouteContext& context);
// POST /api/wifi/mutate
Response mutate_route(SharingState& state, std::string_view bearer, const json& body, const RouteContext& context);

}  // namespace vontar::sharing
