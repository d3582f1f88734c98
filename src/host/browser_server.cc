#include "host/browser_server.h"

#include <nlohmann/json.hpp>

#include "host/content_policy.h"
#include "http/accept_encoding.h"
#include "platform/digest.h"

namespace vontar::host {

namespace {

HttpResponse json_refusal(int status, const std::string& message) {
  HttpResponse response;
  response.status = status;
  response.content_type = "application/json";
  response.body = nlohmann::json{{"ok", false}, {"erreur", message}}.dump();
  return response;
}

bool same_secret(const std::string& given, const std::string& key) {
  return !key.empty() && given.size() == key.size() &&
         platform::equal_in_constant_time(given.data(), key.data(), key.size());
}

// One connection's request, read by browser mode's rules and answered by the server.
class BrowserExchange final : public platform::Exchange {
 public:
  BrowserExchange(BrowserServer& server, const http::RequestRules& rules) : server_(server), reader_(rules) {}

  platform::Progress received(std::string_view bytes) override { return progress(reader_.feed(bytes)); }
  platform::Progress ended(bool timed_out) override { return progress(reader_.end(timed_out)); }

  std::optional<platform::Answer> answer() override {
    if (reader_.stage() == Stage::refused)
      return platform::Answer{serialize_http_response(refusal_response(reader_.refusal_status())), nullptr};
    http::Request& parsed = reader_.request();
    // A list header may come over several lines; the request keeps only the last of each name.
    std::string accept_encoding = http::joined_header(parsed, "accept-encoding");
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
    return reader_.refusal_status() != 0 ? platform::Progress::complete : platform::Progress::close;
  }

  BrowserServer& server_;
  http::RequestReader reader_;
};

}  // namespace

std::variant<std::unique_ptr<BrowserServer>, std::string> BrowserServer::open(std::uint16_t port, std::string key,
                                                                              AssetLookup assets, Bridge bridge,
                                                                              BrowserLimits limits) {
  auto listener = platform::TcpListener::listen_loopback(port);
  if (auto* error = std::get_if<std::string>(&listener)) return *error;
  std::unique_ptr<BrowserServer> server(new BrowserServer(std::move(key), std::move(assets), std::move(bridge)));

  platform::ConnectionLimits connection_limits;
  // Every client is this machine, so the cap per address is the cap.
  connection_limits.max_connections = limits.max_connections;
  connection_limits.max_per_address = limits.max_connections;
  connection_limits.head_deadline_ms = limits.head_deadline_ms;
  connection_limits.write_deadline_ms = 60000;  // a large document to a busy browser
  BrowserServer* self = server.get();
  auto loop = platform::ConnectionLoop::create(std::move(std::get<0>(listener)), connection_limits, [self] {
    return std::make_unique<BrowserExchange>(*self, self->rules_);
  });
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

bool BrowserServer::allowed_origin(const std::string& origin) const {
  const std::string port = std::to_string(loop_->port());
  return origin == "http://127.0.0.1:" + port || origin == "http://localhost:" + port;
}

HttpResponse BrowserServer::answer(const HttpRequest& request) {
  HttpResponse response;
  if (request.path == kHttpBridgePath) {
    response = answer_bridge(request);
  } else if (request.method != "GET" && request.method != "HEAD") {
    response.status = 405;
    response.body = "Méthode non autorisée.";
    response.headers["Allow"] = "GET, HEAD";
  } else {
    const std::string path = request.path == "/" ? "/index.html" : request.path;
    if (auto asset = assets_(path, http::accepts_gzip(request.header("accept-encoding")))) {
      response.content_type = asset->content_type;
      response.body = std::move(asset->bytes);
      if (asset->gzip) {
        response.headers["Content-Encoding"] = "gzip";
        response.headers["Vary"] = "Accept-Encoding";
      }
      // Hashed file names under /assets/ never change content; the rest may.
      response.headers["Cache-Control"] = path.starts_with("/assets/") ? "max-age=31536000, immutable" : "no-cache";
    } else {
      response.status = 404;
      response.body = "Fichier introuvable.";
    }
    response.head_only = request.method == "HEAD";
  }
  response.headers["Content-Security-Policy"] = content_security_policy();
  response.headers["X-Content-Type-Options"] = "nosniff";
  response.headers["Referrer-Policy"] = "no-referrer";
  return response;
}

HttpResponse BrowserServer::answer_bridge(const HttpRequest& request) {
  if (request.method != "POST") return json_refusal(405, "Appel refusé : le pont n'accepte que POST.");
  if (!allowed_host(request.header("host"))) return json_refusal(403, "Appel refusé : hôte non autorisé.");
  if (!allowed_origin(request.header("origin"))) return json_refusal(403, "Appel refusé : origine non autorisée.");
  if (!same_secret(request.header(kHttpBridgeKeyHeader), key_)) {
    return json_refusal(
        403, "Appel refusé : clé de session absente ou incorrecte. Rouvrez l'adresse affichée au lancement.");
  }
  HttpResponse response;
  response.content_type = "application/json";
  response.headers["Cache-Control"] = "no-store";
  std::lock_guard<std::mutex> one_at_a_time(command_lock_);
  response.body = bridge_(request.body);
  return response;
}

}  // namespace vontar::host
