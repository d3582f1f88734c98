#include "host/browser_server.h"

#include <openssl/crypto.h>

#include <nlohmann/json.hpp>
#include <chrono>
#include <thread>

#include "host/content_policy.h"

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
  return !key.empty() && given.size() == key.size() && CRYPTO_memcmp(given.data(), key.data(), key.size()) == 0;
}

}  // namespace

std::variant<std::unique_ptr<BrowserServer>, std::string> BrowserServer::open(std::uint16_t port, std::string key,
                                                                              AssetLookup assets, Bridge bridge,
                                                                              BrowserLimits limits) {
  auto listener = platform::TcpListener::listen_loopback(port);
  if (auto* error = std::get_if<std::string>(&listener)) return *error;
  return std::unique_ptr<BrowserServer>(new BrowserServer(
      std::move(std::get<0>(listener)), std::move(key), std::move(assets), std::move(bridge), limits));
}

BrowserServer::BrowserServer(std::unique_ptr<platform::TcpListener> listener, std::string key, AssetLookup assets,
                             Bridge bridge, BrowserLimits limits)
    : listener_(std::move(listener)),
      key_(std::move(key)),
      assets_(std::move(assets)),
      bridge_(std::move(bridge)),
      limits_(limits) {}

BrowserServer::~BrowserServer() {
  stopping_ = true;
  while (open_connections_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void BrowserServer::run() {
  while (!stopping_) {
    std::shared_ptr<platform::TcpConnection> connection = listener_->accept_within(200);
    if (!connection) continue;
    // Browsers open idle connections ahead of time; a thread each keeps them from holding
    // up the others until their time-out. Past the cap a connection is closed unanswered, so
    // that a local program opening thousands cannot exhaust the host's threads.
    if (open_connections_.fetch_add(1) >= limits_.max_connections) {
      --open_connections_;
      continue;
    }
    try {
      std::thread([this, connection] {
        struct Done {
          std::atomic<int>& count;
          ~Done() { --count; }
        } done{open_connections_};
        // An exception leaving a detached thread would end the host; the browser loses one answer.
        try {
          serve(*connection);
        } catch (...) {
        }
      }).detach();
    } catch (...) {
      // No thread: the count must drop here, or the destructor would wait for it for ever.
      --open_connections_;
    }
  }
}

void BrowserServer::serve(platform::TcpConnection& connection) {
  HttpReadResult read = read_http_request(connection, {limits_.head_deadline_ms, kHttpBridgePath});
  if (!read.request) {
    if (read.error_status != 0) {
      HttpResponse refusal;
      refusal.status = read.error_status;
      refusal.body = "Requête refusée.";
      connection.write_all(serialize_http_response(refusal));
    }
    return;
  }
  connection.write_all(serialize_http_response(answer(*read.request)));
}

bool BrowserServer::allowed_host(const std::string& host) const {
  const std::string port = std::to_string(listener_->port());
  return host == "127.0.0.1:" + port || host == "localhost:" + port;
}

bool BrowserServer::allowed_origin(const std::string& origin) const {
  const std::string port = std::to_string(listener_->port());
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
    if (auto asset = assets_(path)) {
      response.content_type = asset->content_type;
      response.body = std::move(asset->bytes);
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
    return json_refusal(403, "Appel refusé : clé de session absente ou incorrecte. Rouvrez l'adresse affichée au lancement.");
  }
  HttpResponse response;
  response.content_type = "application/json";
  response.headers["Cache-Control"] = "no-store";
  std::lock_guard<std::mutex> one_at_a_time(command_lock_);
  response.body = bridge_(request.body);
  return response;
}

}  // namespace vontar::host
