/*
 * Serves browser mode on the loopback interface. The connection loop makes one BrowserExchange per
 * connection, which feeds the bytes to a RequestReader. Once the head is parsed, the exchange
 * calls admit(), which checks the guards and reserves the body's size for the client. A refused
 * request is answered at once; otherwise answer() is built after the whole body arrives, and the
 * exchange's destructor hands the reservation back through release(). answer() sends bridge calls
 * to the bridge one at a time and file requests to the asset table, then the development folder.
 * The admitted_ map is shared by every exchange under admitted_lock_.
 */
#include "host/browser_server.h"

#include <nlohmann/json.hpp>

#include "host/content_policy.h"
#include "host/development_folder.h"
#include "http/accept_encoding.h"
#include "http/host_name.h"
#include "platform/digest.h"

namespace vontar::host {

namespace {

// Bridge refusals are JSON objects with "ok" false and the message under "erreur".
HttpResponse json_refusal(int status, const std::string& message) {
  HttpResponse response;
  response.status = status;
  response.content_type = "application/json";
  response.body = nlohmann::json{{"ok", false}, {"erreur", message}}.dump();
  return response;
}

// An empty key matches nothing, so a server opened with an empty key refuses every bridge call.
// The sizes are compared first because the constant-time comparison reads key.size() bytes from
// both: "abc" against "abcd" returns false without comparing.
bool same_secret(const std::string& given, const std::string& key) {
  return !key.empty() && given.size() == key.size() &&
         platform::equal_in_constant_time(given.data(), key.data(), key.size());
}

HttpResponse plain_refusal(int status, std::string message) {
  HttpResponse response;
  response.status = status;
  response.body = std::move(message);
  return response;
}

// Used for file requests whose Host names neither an address nor localhost.
HttpResponse foreign_host_refusal() {
  return plain_refusal(421, "Adresse refusée : ouvrez l'adresse affichée au lancement de VONTAR Orvanel Pro.");
}

// Added to every answer, including the refusals admit() returns from the head alone.
void add_page_headers(HttpResponse& response) {
  response.headers["Content-Security-Policy"] = content_security_policy();
  response.headers["X-Content-Type-Options"] = "nosniff";
  response.headers["Referrer-Policy"] = "no-referrer";
}

// One connection's request, read by browser mode's rules and answered by the server. Its head is
// checked as soon as it is read: a refused request is answered then, without reading its body.
class BrowserExchange final : public platform::Exchange {
 public:
  BrowserExchange(BrowserServer& server, const http::RequestRules& rules, std::string client)
      : server_(server), reader_(rules), client_(std::move(client)) {}
  // Hands back what admit() reserved; admitted_ stays 0 for a refused or bodiless request, and
  // release() then returns at once.
  ~BrowserExchange() override { server_.release(client_, admitted_); }

  // admit() runs once, the first time the reader gets past the head. After a refusal, complete
  // stops any more reading, so the body is never held.
  platform::Progress received(std::string_view bytes) override {
    const Stage stage = reader_.feed(bytes);
    if (!head_checked_ && (stage == Stage::body || stage == Stage::complete)) {
      head_checked_ = true;
      head_refusal_ = server_.admit(reader_.head(), client_, admitted_);
    }
    if (head_refusal_) return platform::Progress::complete;
    return progress(stage);
  }
  // Called when the connection ends or times out before the request is complete.
  platform::Progress ended(bool timed_out) override {
    if (head_refusal_) return platform::Progress::complete;
    return progress(reader_.end(timed_out));
  }

  // A refusal from the head takes precedence, then the reader's own refusal; only a fully read
  // request reaches the server.
  std::optional<platform::Answer> answer() override {
    if (head_refusal_) return platform::Answer{serialize_http_response(*head_refusal_), nullptr};
    if (reader_.stage() == Stage::refused)
      return platform::Answer{serialize_http_response(refusal_response(reader_.refusal_status())), nullptr};
    http::Request& parsed = reader_.request();
    // A list header may come over several lines; the request keeps only the last of each name.
    std::string accept_encoding = http::joined_header(parsed, "accept-encoding");
    // from_parsed keeps the last value of each header name, so the joined Accept-Encoding is put
    // back afterwards.
    HttpRequest request = from_parsed(std::move(parsed));
    if (!accept_encoding.empty()) request.headers["accept-encoding"] = std::move(accept_encoding);
    return platform::Answer{serialize_http_response(server_.answer(request)), nullptr};
  }

 private:
  using Stage = http::RequestReader::Stage;

  // A refusal with a status is answered; one without (nothing arrived) is closed.
  platform::Progress progress(Stage stage) const {
    switch (stage) {
      case Stage::head: return platform::Progress::head;
      case Stage::body: return platform::Progress::body;
      case Stage::complete: return platform::Progress::complete;
      case Stage::refused: break;
    }
    // A refusal with status 0 means nothing arrived, so the connection is closed without an
    // answer.
    return reader_.refusal_status() != 0 ? platform::Progress::complete : platform::Progress::close;
  }

  BrowserServer& server_;
  http::RequestReader reader_;
  std::string client_;
  bool head_checked_ = false;
  std::optional<HttpResponse> head_refusal_;
  // Body bytes admit() reserved for this exchange; 0 when none.
  std::size_t admitted_ = 0;
};

}  // namespace

// Either error comes back as the system's description. The server is built before the loop because
// the loop's factory needs the server's address.
std::variant<std::unique_ptr<BrowserServer>, std::string> BrowserServer::open(
    std::uint16_t port, std::string key, AssetLookup assets, Bridge bridge, BrowserLimits limits,
    std::filesystem::path development_folder) {
  auto listener = platform::TcpListener::listen_loopback(port);
  if (auto* error = std::get_if<std::string>(&listener)) return *error;
  std::unique_ptr<BrowserServer> server(new BrowserServer(std::move(key), std::move(assets), std::move(bridge)));
  server->development_folder_ = std::move(development_folder);

  platform::ConnectionLimits connection_limits;
  // Every client is this machine, so the cap per address is the cap.
  connection_limits.max_connections = limits.max_connections;
  connection_limits.max_per_address = limits.max_connections;
  connection_limits.head_deadline_ms = limits.head_deadline_ms;
  connection_limits.write_deadline_ms = 60000;  // a large document to a busy browser
  // The raw pointer stays valid for every exchange: loop_ is destroyed before the rest of the
  // server.
  BrowserServer* self = server.get();
  auto loop = platform::ConnectionLoop::create(
      std::move(std::get<0>(listener)), connection_limits,
      [self](const std::string& client) { return std::make_unique<BrowserExchange>(*self, self->rules_, client); });
  if (auto* error = std::get_if<std::string>(&loop)) return *error;
  server->loop_ = std::move(std::get<0>(loop));
  return server;
}

BrowserServer::BrowserServer(std::string key, AssetLookup assets, Bridge bridge)
    : key_(std::move(key)),
      assets_(std::move(assets)),
      bridge_(std::move(bridge)),
      rules_(browser_request_rules(kHttpBridgePath)) {}

bool BrowserServer::allowed_host(const std::string& host) const {
  const std::string port = std::to_string(loop_->port());
  return host == "127.0.0.1:" + port || host == "localhost:" + port;
}

// A request without an Origin header gives an empty text and is refused.
bool BrowserServer::allowed_origin(const std::string& origin) const {
  const std::string port = std::to_string(loop_->port());
  return origin == "http://127.0.0.1:" + port || origin == "http://localhost:" + port;
}

// Files only need an address Host, and an absent Host passes. The bridge checks method, Host,
// Origin and then key, and answers the first failure.
std::optional<HttpResponse> BrowserServer::guard_refusal(std::string_view method, std::string_view path,
                                                         const HeaderLookup& header) const {
  if (path != kHttpBridgePath) {
    const std::string host = header("host");
    if (!host.empty() && !http::is_address_host(host)) return foreign_host_refusal();
    return std::nullopt;
  }
  if (method != "POST") return json_refusal(405, "Appel refusé : le pont n'accepte que POST.");
  if (!allowed_host(header("host"))) return json_refusal(403, "Appel refusé : hôte non autorisé.");
  if (!allowed_origin(header("origin"))) return json_refusal(403, "Appel refusé : origine non autorisée.");
  if (!same_secret(header(kHttpBridgeKeyHeader), key_)) {
    return json_refusal(
        403, "Appel refusé : clé de session absente ou incorrecte. Rouvrez l'adresse affichée au lancement.");
  }
  return std::nullopt;
}

// Every Host line is tested. The first one that is not an address is checked in place of the
// header lookup's value, so a good later line cannot hide it.
std::optional<HttpResponse> BrowserServer::admit(const http::Request& head, const std::string& client,
                                                 std::size_t& reserved) {
  std::optional<HttpResponse> refusal;
  // Every Host line counts: a second one must not slip a name past the check of the last.
  for (const http::Header& line : head.headers) {
    if (line.name == "host" && !http::is_address_host(line.value)) {
      refusal = guard_refusal(head.method, head.path(), [&](std::string_view name) {
        return name == "host" ? line.value : std::string(head.header(name));
      });
      break;
    }
  }
  if (!refusal) {
    refusal =
        guard_refusal(head.method, head.path(), [&](std::string_view name) { return std::string(head.header(name)); });
  }
  if (refusal) {
    add_page_headers(*refusal);
    return refusal;
  }
  // A bodiless request reserves nothing and leaves `reserved` unchanged.
  if (head.content_length == 0) return std::nullopt;
  std::lock_guard<std::mutex> guard(admitted_lock_);
  // operator[] adds an entry at 0 for a new client. On refusal that entry is erased, so the map
  // keeps no zero counts. For example, with 300 MiB held, a 30 MiB body makes 330 MiB, which
  // exceeds 320 MiB and is refused; the entry stays at 300.
  std::size_t& from_client = admitted_[client];
  if (from_client + head.content_length > kMaxAdmittedPerClient) {
    if (from_client == 0) admitted_.erase(client);
    return plain_refusal(503, "Envoi refusé : trop de données en cours de réception. Réessayez dans un instant.");
  }
  from_client += head.content_length;
  reserved = head.content_length;
  return std::nullopt;
}

void BrowserServer::release(const std::string& client, std::size_t reserved) {
  if (reserved == 0) return;
  std::lock_guard<std::mutex> guard(admitted_lock_);
  auto it = admitted_.find(client);
  if (it == admitted_.end()) return;
  // The count is capped at zero rather than wrapping, and the entry is dropped when it reaches
  // zero.
  it->second -= std::min(it->second, reserved);
  if (it->second == 0) admitted_.erase(it);
}

std::size_t BrowserServer::admitted_bytes() const {
  std::lock_guard<std::mutex> guard(admitted_lock_);
  std::size_t total = 0;
  for (const auto& [client, bytes] : admitted_) total += bytes;
  return total;
}

// The guards run again here, so a request given straight to answer() without admit() is checked
// the same way.
HttpResponse BrowserServer::answer(const HttpRequest& request) {
  HttpResponse response;
  if (auto refusal = guard_refusal(request.method, request.path,
                                   [&](std::string_view name) { return request.header(std::string(name)); })) {
    response = std::move(*refusal);
  } else if (request.path == kHttpBridgePath) {
    response = answer_bridge(request);
  } else if (request.method != "GET" && request.method != "HEAD") {
    response.status = 405;
    response.body = "Méthode non autorisée.";
    response.headers["Allow"] = "GET, HEAD";
  } else {
    const std::string path = request.path == "/" ? "/index.html" : request.path;
    // The asset table gets the path and whether Accept-Encoding allows gzip, and it decides
    // whether the bytes it returns are gzip-coded.
    if (auto asset = assets_(path, http::accepts_gzip(request.header("accept-encoding")))) {
      response.content_type = asset->content_type;
      response.body = std::move(asset->bytes);
      if (asset->gzip) {
        response.headers["Content-Encoding"] = "gzip";
        response.headers["Vary"] = "Accept-Encoding";
      }
      // Hashed file names under /assets/ never change content; the rest may.
      response.headers["Cache-Control"] = path.starts_with("/assets/") ? "max-age=31536000, immutable" : "no-cache";
    } else if (auto file = read_development_file(development_folder_, std::string_view(path).substr(1))) {
      response.content_type = std::move(file->content_type);
      response.body = std::move(file->bytes);
      response.headers["Cache-Control"] = "no-cache";
    } else {
      response.status = 404;
      response.body = "Fichier introuvable.";
    }
    // The body stays in place for HEAD, so Content-Length still gives its size.
    response.head_only = request.method == "HEAD";
  }
  add_page_headers(response);
  return response;
}

// REQUIRES: guard_refusal() let the request through.
HttpResponse BrowserServer::answer_bridge(const HttpRequest& request) {
  HttpResponse response;
  response.content_type = "application/json";
  response.headers["Cache-Control"] = "no-store";
  std::lock_guard<std::mutex> one_at_a_time(command_lock_);
  response.body = bridge_(request.body);
  return response;
}

}  // namespace vontar::host
