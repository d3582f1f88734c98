// Route classification and dispatch.
#include "routes.h"

#include "exchange.h"
#include "sign_in.h"

namespace vontar::sharing {
namespace {

constexpr std::size_t kMaxBodyDepth = 512;

bool nests_too_deep(std::string_view text) {
  std::size_t depth = 0;
  bool in_string = false, escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxBodyDepth) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

}  // namespace

Route classify(std::string_view method, std::string_view path) {
  struct Row {
    std::string_view method, path;
    Route route;
  };
  static constexpr Row kApi[] = {
      {"GET", "/api/wifi/info", Route::info},        {"GET", "/api/wifi/salt", Route::salt},
      {"POST", "/api/wifi/rejoindre", Route::join},  {"POST", "/api/wifi/login", Route::login},
      {"POST", "/api/wifi/logout", Route::logout},   {"GET", "/api/wifi/snapshot", Route::snapshot},
      {"POST", "/api/wifi/mutate", Route::mutate},
  };
  for (const Row& row : kApi) {
    if (row.method == method && row.path == path) return row.route;
  }
  if (method == "OPTIONS") return Route::options;
  if (method == "GET" || method == "HEAD") return Route::front_end;
  return Route::not_allowed;
}

bool is_api(Route route) {
  return route != Route::options && route != Route::front_end && route != Route::not_allowed;
}

json parse_body(std::string_view body) {
  if (nests_too_deep(body)) return json::object();
  json value = json::parse(body, nullptr, false);
  return value.is_discarded() ? json::object() : value;
}

Response handle_api(Route route, const Request& request, const json& body, SharingState& state,
                    const RouteContext& context) {
  switch (route) {
    case Route::info: return info_route(state);
    case Route::salt: return salt_route(state, request.query);
    case Route::join: return join_route(state, body, context);
    case Route::login: return login_route(state, body, context);
    case Route::logout: return logout_route(state, request.bearer, context);
    case Route::snapshot: return snapshot_route(state, request.bearer, context);
    case Route::mutate: return mutate_route(state, request.bearer, body, context);
    default: return plain_text(500, "Internal Server Error");
  }
}

Response answer(const Request& request, std::mutex& lock, SharingState& state, const RouteContext& context,
                const FrontEndSource& front_end) {
  Route route = classify(request.method, request.path);
  switch (route) {
    case Route::options: return plain_text(204, "");
    case Route::front_end: return serve_front_end(request.path, front_end);
    case Route::not_allowed: return plain_text(405, "Method Not Allowed");
    default: break;
  }
  // The body is parsed before the lock is taken, so a large body does not hold up others.
  const json body = request.method == "POST" ? parse_body(request.body) : json::object();
  std::lock_guard<std::mutex> guard(lock);
  return handle_api(route, request, body, state, context);
}

}  // namespace vontar::sharing
