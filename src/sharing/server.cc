// The sharing server's side of the connection loop: each connection's request read by this
// server's rules, then answered by the routes.
#include "sharing/server.h"

#include "sharing/request.h"
#include "sharing/routes.h"

namespace vontar::sharing {
namespace {

using Stage = http::RequestReader::Stage;

// One exchange serves one connection. Bytes go through `received`, `ended` reports when input
// stops, and `answer` takes the parsed request out of the reader, so a request yields at most one
// answer.
class SharingExchange final : public platform::Exchange {
 public:
  SharingExchange(std::shared_ptr<ServerShared> shared, std::string client)
      : shared_(std::move(shared)), client_(std::move(client)), reader_(request_rules()) {}

  platform::Progress received(std::string_view bytes) override { return progress(reader_.feed(bytes)); }
  // `timed_out` is handed to the reader, which may end a body that arrived short of its declared
  // length.
  platform::Progress ended(bool timed_out) override { return progress(reader_.end(timed_out)); }

  std::optional<platform::Answer> answer() override {
    Request request = from_http(std::move(reader_.request()));
    // The HTTP layer does not know the peer, so the client address is set after conversion.
    request.client = client_;
    Response response = sharing::answer(request, shared_->lock, shared_->state, shared_->context, shared_->front_end);
    platform::Answer out;
    out.bytes = response_head(response);
    // Head and body are copied into one buffer. The shared tail is moved, not copied, so snapshot
    // bytes built once are reused across connections.
    out.bytes += response.body;
    out.tail = std::move(response.tail);
    out.trailer = std::move(response.trailer);
    return out;
  }

 private:
  // A refused request is closed without an answer, whatever the parser's status.
  static platform::Progress progress(Stage stage) {
    switch (stage) {
      case Stage::head: return platform::Progress::head;
      case Stage::body: return platform::Progress::body;
      case Stage::complete: return platform::Progress::complete;
      case Stage::refused: break;
    }
    // `refused` ends up here and closes the connection without writing any answer.
    return platform::Progress::close;
  }

  std::shared_ptr<ServerShared> shared_;
  std::string client_;
  http::RequestReader reader_;
};

}  // namespace

Listening open_server(const std::shared_ptr<ServerShared>& shared, std::uint16_t first_port) {
  const std::string prefix = "Impossible d'ouvrir le port Wi-Fi local : ";
  auto listener = platform::TcpListener::listen_any_from(first_port);
  // The listener result holds either a listener or an error text; only the text gets the French
  // prefix.
  if (auto* error = std::get_if<std::string>(&listener)) return {nullptr, prefix + *error};

  const ServerLimits& limits = shared->limits;
  platform::ConnectionLimits connection_limits;
  connection_limits.max_connections = limits.max_connections;
  connection_limits.max_per_address = limits.max_per_address;
  connection_limits.head_deadline_ms = limits.head_deadline_ms;
  connection_limits.body_deadline_ms = limits.body_deadline_ms;
  // One idle timeout serves both reading and writing.
  connection_limits.read_idle_ms = limits.io_timeout_ms;
  connection_limits.write_deadline_ms = limits.write_deadline_ms;
  connection_limits.write_idle_ms = limits.io_timeout_ms;
  // Linger is at most one second: the default 5000 gives 1000, while 300 stays 300.
  connection_limits.linger_ms = std::min(limits.io_timeout_ms, 1000);
  connection_limits.workers = limits.workers;
  auto loop = platform::ConnectionLoop::create(
      std::move(std::get<0>(listener)), connection_limits,
      [shared](const std::string& client) { return std::make_unique<SharingExchange>(shared, client); });
  if (auto* error = std::get_if<std::string>(&loop)) return {nullptr, prefix + *error};
  // The loop is returned without running; the caller starts `run` on its own thread.
  return {std::move(std::get<0>(loop)), {}};
}

}  // namespace vontar::sharing
