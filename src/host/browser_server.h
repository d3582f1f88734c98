// Browser mode: the owner's interface served to a browser on this machine, at
// http://127.0.0.1:<port>/, with the command bridge at POST /vontar-pont/invoquer.
// Listens on the loopback interface only. A request for a file whose Host is not an address or
// localhost (http/host_name.h) is answered 421. A bridge call is run only when all of these hold,
// otherwise it is answered 403 and nothing runs:
//   - the header "X-Vontar-Cle" equals this launch's secret key (compared in constant time);
//   - Host is 127.0.0.1:<port> or localhost:<port> (a rebound DNS name is refused);
//   - Origin is http://127.0.0.1:<port> or http://localhost:<port> (another site is refused).
// These guards are checked from the request's head, before any of its body is read, so that a
// request that will be refused never makes the server hold its body; and the bodies being read
// from one client address may not add up to more than 320 MiB (more is answered 503 from the head).
// Files are served to anyone on the loopback interface: they are the same files the sharing
// server gives collaborators, gzip-coded (as stored) when the request's Accept-Encoding takes it. Commands run one at a
// time, each to completion. Connections go through the host's connection loop (platform/connection_loop.h): at most 32
// open at once (more are closed at once), each header block within 10 seconds, answers built by four workers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "host/asset_table.h"
#include "host/http_message.h"
#include "platform/connection_loop.h"

namespace vontar::host {

struct BrowserLimits {
  int max_connections = 32;
  int head_deadline_ms = 10000;  // the whole header block
};

class BrowserServer {
 public:
  // Answers one bridge message (bridge_message.h) with its answer text.
  using Bridge = std::function<std::string(std::string_view message)>;

  // Binds the port (0: any, for tests). The error is the system's description. Files missing from
  // `assets` are read from `development_folder` when one is given (development_folder.h).
  static std::variant<std::unique_ptr<BrowserServer>, std::string> open(std::uint16_t port, std::string key,
                                                                        AssetLookup assets, Bridge bridge,
                                                                        BrowserLimits limits = {},
                                                                        std::filesystem::path development_folder = {});

  std::uint16_t port() const { return loop_->port(); }
  // Serves until stop() is called, on the calling thread; returns once no answer is being built.
  void run() { loop_->run(); }
  // From any thread, before or during run().
  void stop() { loop_->stop(); }

  // One request, answered; public for tests that need no socket.
  HttpResponse answer(const HttpRequest& request);

  // A request whose head has just been read: the refusal to answer it with at once, or nothing
  // when its body may be read. Bytes admitted are counted for `client` until release() is
  // called with the same `reserved`.
  std::optional<HttpResponse> admit(const http::Request& head, const std::string& client, std::size_t& reserved);
  void release(const std::string& client, std::size_t reserved);
  // Body bytes admitted and not yet released, for every client together (for tests).
  std::size_t admitted_bytes() const;

  // One document of the largest size (256 MiB) with room for the small calls around it.
  static constexpr std::size_t kMaxAdmittedPerClient = 320 * 1024 * 1024;

 private:
  BrowserServer(std::string key, AssetLookup assets, Bridge bridge);
  using HeaderLookup = std::function<std::string(std::string_view lower_name)>;
  // The guards above, on a request's method, path and headers.
  std::optional<HttpResponse> guard_refusal(std::string_view method, std::string_view path,
                                            const HeaderLookup& header) const;
  HttpResponse answer_bridge(const HttpRequest& request);
  bool allowed_host(const std::string& host) const;
  bool allowed_origin(const std::string& origin) const;

  std::string key_;
  AssetLookup assets_;
  std::filesystem::path development_folder_;
  Bridge bridge_;
  http::RequestRules rules_;
  std::mutex command_lock_;
  mutable std::mutex admitted_lock_;
  std::map<std::string, std::size_t> admitted_;  // body bytes being read, by client address
  // Last, so that it ends first: its workers call answer().
  std::unique_ptr<platform::ConnectionLoop> loop_;
};

}  // namespace vontar::host
