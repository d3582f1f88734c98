// Plain TCP on the IPv4 loopback interface, for the browser-mode server and its tests.
// Every connection has 5-second read and write time-outs, so a silent peer cannot hold a
// thread for ever.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vontar::platform {

class TcpConnection {
 public:
  explicit TcpConnection(int fd) : fd_(fd) {}
  ~TcpConnection();
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;

  // Up to `max_bytes` bytes appended to `out`; 0 at the end of the stream, -1 on an error
  // or a time-out. A `wait_ms` of 0 or more shortens the wait for the first byte to that.
  long read_some(std::string& out, std::size_t max_bytes, int wait_ms = -1);
  bool write_all(std::string_view bytes);

 private:
  int fd_;
};

class TcpListener {
 public:
  // Listens on 127.0.0.1:`port` (0: a port the system picks). The error is the system's
  // description, e.g. "Address already in use".
  static std::variant<std::unique_ptr<TcpListener>, std::string> listen_loopback(std::uint16_t port);
  ~TcpListener();
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;

  std::uint16_t port() const { return port_; }
  // The next connection, or null when none arrived within `timeout_ms` or accept failed.
  std::unique_ptr<TcpConnection> accept_within(int timeout_ms);

 private:
  TcpListener(int fd, std::uint16_t port) : fd_(fd), port_(port) {}
  int fd_;
  std::uint16_t port_;
};

// A client connection to 127.0.0.1:`port`, for tests; null on failure.
std::unique_ptr<TcpConnection> connect_loopback(std::uint16_t port);

}  // namespace vontar::platform
