// Plain IPv4 TCP: the listeners of the two servers (loopback for browser mode; every interface
// with a port search for the sharing server), the LAN address shown to collaborators, and a
// blocking client connection with 5-second read and write time-outs for tests and tools.
// Listening sockets are non-blocking and close-on-exec, so that programs the host starts (the
// opener) never inherit the port.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace vontar::platform {

#ifdef _WIN32
using SocketHandle = std::uintptr_t;  // a Winsock SOCKET
#else
using SocketHandle = int;  // a file descriptor
#endif

class TcpListener {
 public:
  // Listens on 127.0.0.1:`port` (0: a port the system picks). The error is the system's
  // description, e.g. "Address already in use".
  static std::variant<std::unique_ptr<TcpListener>, std::string> listen_loopback(std::uint16_t port);
  // Listens on 0.0.0.0: `first_port`, then each following port below first_port + 10 (and at most
  // 65535), then a port the system chooses. The error is the system's description.
  static std::variant<std::unique_ptr<TcpListener>, std::string> listen_any_from(std::uint16_t first_port);
  ~TcpListener();
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;

  std::uint16_t port() const { return port_; }
  SocketHandle handle() const { return fd_; }  // for the connection loop

 private:
  TcpListener(SocketHandle fd, std::uint16_t port) : fd_(fd), port_(port) {}
  SocketHandle fd_;
  std::uint16_t port_;
};

// The local address the system would use towards common LAN gateways; "127.0.0.1" when none.
std::string discover_lan_address();

// Lets this process open as many files and sockets as the system allows it (the soft limit is
// often 1024, below what the connection caps need once listeners and files are counted).
void raise_open_file_limit();

// A blocking client-side connection.
class TcpConnection {
 public:
  explicit TcpConnection(SocketHandle fd) : fd_(fd) {}
  ~TcpConnection();
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;

  // Up to `max_bytes` bytes appended to `out`; 0 at the end of the stream, -1 on an error
  // or a time-out. A `wait_ms` of 0 or more shortens the wait for the first byte to that.
  long read_some(std::string& out, std::size_t max_bytes, int wait_ms = -1);
  bool write_all(std::string_view bytes);

 private:
  SocketHandle fd_;
};

// A client connection to 127.0.0.1:`port`, for tests; null on failure. With `from` set, the
// socket is first bound to that local address (any of 127.0.0.0/8 on Linux), so that a test
// can play several client machines.
std::unique_ptr<TcpConnection> connect_loopback(std::uint16_t port, const char* from = nullptr);

}  // namespace vontar::platform
