// Route classification and dispatch.
#include "sharing/routes.h"

#include "http/host_name.h"
#include "sharing/exchange.h"
#include "sharing/sessions.h"
#include "sharing/sign_in.h"

namespace vontar::sharing {
namespace {

constexpr std::size_t kMaxBodyDepth = 512;
// The bodies these routes take are small records; a body of many tiny values (`[{},{},...]`)
// would make a tree dozens of times its own size, in every worker at once.
constexpr std::size_t kMaxBodyValues = 50'000;

// A parse that builds nothing: it stops at the first value past the limits, or at a syntax error.
class BodyShape final : public nlohmann::json_sax<json> {
 public:
  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return open(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  bool value() { return ++values_ <= kMaxBodyValues; }
  bool open() { return value() && ++depth_ <= kMaxBodyDepth; }
  bool close() {
    --depth_;
    return true;
  }

  std::size_t values_ = 0, depth_ = 0;
};

// True when `text` is one JSON value within the limits, so that building its tree is safe.
bool body_within_limits(std::string_view text) {
  BodyShape shape;
  return json::sax_parse(text.begin(), text.end(), &shape, json::input_format_t::json, true);
}

}  // namespace

Route classify(std::string_view method, std::string_view path) {
  struct Row {
    std::string_view method, path;
    Route route;
  };
  static constexpr Row kApi[] = {
      {"GET", "/api/wifi/info", Route::info},       {"GET", "/api/wifi/salt", Route::salt},
      {"POST", "/api/wifi/rejoindre", Route::join}, {"POST", "/api/wifi/login", Route::login},
      {"POST", "/api/wifi/logout", Route::logout},  {"GET", "/api/wifi/snapshot", Route::snapshot},
      {"POST", "/api/wifi/mutate", Route::mutate},
  };
  for (const Row& row : kApi) {
    if (row.method == method && row.path == path) return row.route;
  }
  if (method == "OPTIONS") return Route::options;
  if (method == "GET" || method == "HEAD") return Route::front_end;
  return Route::not_allowed;
}

bool is_api(Route route) { return route != Route::options && route != Route::front_end && route != Route::not_allowed; }

json parse_body(std::string_view body) {
  if (!body_within_limits(body)) return json::object();
  json value = json::parse(body, nullptr, false);
  return value.is_discarded() ? json::object() : value;
}

Response handle_api(Route route, const Request& request, const json& body, SharingState& state,
                    const RouteContext& context) {
  switch (route) {
    case Route::info: return info_route(state);
    case Route::salt: return salt_route(state, request.query, context, request.client);
    case Route::join: return join_route(state, body, context, request.client);
    case Route::login: return login_route(state, body, context, request.client);
    case Route::logout: return logout_route(state, request.bearer, context);
    case Route::snapshot: return snapshot_route(state, request.bearer, context);
    case Route::mutate: return mutate_route(state, request.bearer, body, context);
    default: return plain_text(500, "Internal Server Error");
  }
}

Response answer(const Request& request, std::mutex& lock, SharingState& state, const RouteContext& context,
                const FrontEndSource& front_end) {
  for (const std::string& host : request.hosts) {
    if (!http::is_allowed_host(host, context.extra_host_names)) {
      return Response{421, "text/plain; charset=utf-8",
                      "Adresse refusée : ouvrez l'adresse IP affichée par l'appareil maître.", nullptr};
    }
  }
  Route route = classify(request.method, request.path);
  switch (route) {
    case Route::options: return plain_text(204, "");
    case Route::front_end: return serve_front_end(request.path, front_end, request.accepts_gzip);
    case Route::not_allowed: return plain_text(405, "Method Not Allowed");
    default: break;
  }
  if (route == Route::mutate) {
    // Without a usable session the refusal does not depend on the body, so a client that has not
    // signed in never gets a body parsed.
    std::lock_guard<std::mutex> guard(lock);
    if (!has_open_session(state, request.bearer)) return handle_api(route, request, json::object(), state, context);
  }
  // The body is parsed before the lock is taken, so a large body does not hold up others.
  const json body = request.method == "POST" ? parse_body(request.body) : json::object();
  Response response;
  std::shared_ptr<SnapshotGzip> gzip;
  std::uint64_t revision = 0;
  {
    std::lock_guard<std::mutex> guard(lock);
    response = handle_api(route, request, body, state, context);
    if (route == Route::snapshot && request.accepts_gzip && response.status == 200) {
      gzip = state.snapshot_gzip;
      revision = state.snapshot_cache_revision;
    }
  }
  // The change is on the disk before it is reported as done; waiting here, with the lock released,
  // lets the changes of other requests join the same write.
  if (response.durable && !response.durable()) {
    return refusal(500, "Modification non enregistrée sur l'appareil maître : réessayez dans un instant.");
  }
  // Deflating a large snapshot takes a while: done after the lock is released, so that mutations
  // and other readers do not wait for it.
  if (gzip) return gzip->encode(std::move(response), revision);
  return response;
}

}  // namespace vontar::sharing
