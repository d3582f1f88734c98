// The route tables. An API route matches on the upper-cased method and the exact decoded path:
//   GET /api/wifi/info, GET /api/wifi/salt, POST /api/wifi/rejoindre, POST /api/wifi/login,
//   POST /api/wifi/logout, GET /api/wifi/snapshot, POST /api/wifi/mutate.
// Anything else: OPTIONS answers 204, GET and HEAD serve the front end, other methods 405.
// API answers are built under the sharing state's lock; the caller writes them after releasing it.
#pragma once

#include <mutex>
#include <string_view>

#include "sharing/front_end.h"
#include "sharing/request.h"
#include "sharing/response.h"
#include "sharing/route_context.h"
#include "sharing/sharing_state.h"

namespace vontar::sharing {

enum class Route { info, salt, join, login, logout, snapshot, mutate, options, front_end, not_allowed };

Route classify(std::string_view method, std::string_view path);
bool is_api(Route route);

// Reads a POST body as JSON; a body that does not parse, nests deeper than 512 levels (which
// would exhaust the stack when written back) or holds more than 50000 values counts as an empty
// object.
json parse_body(std::string_view body);

// Answers an API route. REQUIRES: the lock is held; `route` is an API route.
Response handle_api(Route route, const Request& request, const json& body, SharingState& state,
                    const RouteContext& context);

// Answers any request: takes `lock` only for API routes, and returns with it released. A request
// with a Host that is not this machine's address (http/host_name.h) is answered 421 and no route
// runs.
Response answer(const Request& request, std::mutex& lock, SharingState& state, const RouteContext& context,
                const FrontEndSource& front_end);

}  // namespace vontar::sharing
