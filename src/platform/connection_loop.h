// The connection layer of both servers: one request and one answer per connection. One thread
// accepts and reads every connection; a waiting connection costs memory, never a thread. Limits:
// at most `max_connections` open at once and `max_per_address` from one client address not yet
// answered (more are closed at once, unanswered); the header block within `head_deadline_ms` of the accept, the body
// within `body_deadline_ms` after it, at most `read_idle_ms` between two arrivals, however the
// bytes trickle in. A complete request goes to one of `workers` threads, which builds its answer;
// the loop then writes it without blocking, within `write_deadline_ms` in all and `write_idle_ms`
// between two progresses, so a phone that stops reading holds no thread at all.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/tcp.h"

namespace vontar::platform {

struct ConnectionLimits {
  int max_connections = 1024;
  int max_per_address = 16;
  int head_deadline_ms = 10000;
  int body_deadline_ms = 30000;
  int read_idle_ms = 5000;  // 0: no limit between arrivals
  int write_deadline_ms = 30000;
  int write_idle_ms = 5000;
  // After the answer: stop sending, then read and drop what the client still sends until it
  // closes, up to this long, so that unread bytes do not make the system reset the connection
  // before the client has read the answer.
  int linger_ms = 1000;
  int workers = 4;
  int accept_error_pause_ms = 60;  // e.g. out of file descriptors
};

// Where a request stands after the bytes that arrived.
enum class Progress { head, body, complete, close };

struct Answer {
  std::string bytes;
  std::shared_ptr<const std::string> tail;  // sent after `bytes`; shared by answers built once
  std::string trailer{};                    // sent after `tail`
};

// One connection's request, as the server's protocol reads and answers it. The loop thread calls
// received() and ended() while it reads; once complete, one worker thread calls answer().
class Exchange {
 public:
  virtual ~Exchange() = default;
  virtual Progress received(std::string_view bytes) = 0;
  // The client has sent all it will (`timed_out` false), or the stage's deadline passed (true).
  virtual Progress ended(bool timed_out) = 0;
  // Nothing, or an exception, closes the connection without an answer.
  virtual std::optional<Answer> answer() = 0;
};

class ConnectionLoop {
 public:
  // Called for each accepted connection with the client's address ("192.168.1.20"), so that a
  // server can count what one device does.
  using ExchangeFactory = std::function<std::unique_ptr<Exchange>(const std::string& client)>;

  // Takes the listener. The error is the system's description.
  static std::variant<std::unique_ptr<ConnectionLoop>, std::string> create(std::unique_ptr<TcpListener> listener,
                                                                           ConnectionLimits limits,
                                                                           ExchangeFactory exchanges);
  ~ConnectionLoop();
  ConnectionLoop(const ConnectionLoop&) = delete;
  ConnectionLoop& operator=(const ConnectionLoop&) = delete;

  std::uint16_t port() const { return port_; }

  // Serves until stop(); then closes the listener and every connection, and returns once no
  // worker is building an answer. Call it once.
  void run();
  // From any thread, before or during run().
  void stop();

 private:
  struct State;
  ConnectionLoop(std::unique_ptr<State> state, std::uint16_t port);

  std::unique_ptr<State> state_;
  std::uint16_t port_;
};

}  // namespace vontar::platform
