// BSD sockets. Listening sockets are close-on-exec so that programs the host starts (the
// opener) never inherit the port.
#include "platform/tcp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system_error.h"

namespace vontar::platform {

namespace {

void set_timeouts(int fd) {
  timeval five_seconds{5, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &five_seconds, sizeof five_seconds);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &five_seconds, sizeof five_seconds);
}

sockaddr_in loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

}  // namespace

TcpConnection::~TcpConnection() { ::close(fd_); }

long TcpConnection::read_some(std::string& out, std::size_t max_bytes, int wait_ms) {
  if (wait_ms >= 0) {
    pollfd waiting{fd_, POLLIN, 0};
    int ready;
    do ready = ::poll(&waiting, 1, wait_ms);
    while (ready < 0 && errno == EINTR);
    if (ready <= 0) return -1;
  }
  char buffer[16384];
  std::size_t want = max_bytes < sizeof buffer ? max_bytes : sizeof buffer;
  for (;;) {
    ssize_t n = ::recv(fd_, buffer, want, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
    return static_cast<long>(n);
  }
}

bool TcpConnection::write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::variant<std::unique_ptr<TcpListener>, std::string> TcpListener::listen_loopback(std::uint16_t port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return describe_system_error(errno);
  // Lets a restarted host take its port back from connections still in TIME_WAIT; a port
  // another program listens on is still refused.
  int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address = loopback(port);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 64) != 0) {
    int error = errno;
    ::close(fd);
    return describe_system_error(error);
  }
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  return std::unique_ptr<TcpListener>(new TcpListener(fd, ntohs(address.sin_port)));
}

TcpListener::~TcpListener() { ::close(fd_); }

std::unique_ptr<TcpConnection> TcpListener::accept_within(int timeout_ms) {
  pollfd waiting{fd_, POLLIN, 0};
  if (::poll(&waiting, 1, timeout_ms) <= 0) return nullptr;
  int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return nullptr;
  set_timeouts(fd);
  return std::make_unique<TcpConnection>(fd);
}

std::unique_ptr<TcpConnection> connect_loopback(std::uint16_t port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  sockaddr_in address = loopback(port);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return nullptr;
  }
  set_timeouts(fd);
  return std::make_unique<TcpConnection>(fd);
}

}  // namespace vontar::platform
