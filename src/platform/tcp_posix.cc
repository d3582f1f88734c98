// BSD sockets for the listeners, the LAN address and the test client.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/system_error.h"
#include "platform/tcp.h"

namespace vontar::platform {

namespace {

// Gives a blocking client socket 5-second receive and send limits, so a stalled peer makes recv or
// send return -1 instead of waiting forever.
void set_timeouts(int fd) {
  timeval five_seconds{5, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &five_seconds, sizeof five_seconds);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &five_seconds, sizeof five_seconds);
}

sockaddr_in ipv4(std::uint32_t host_order_address, std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(host_order_address);
  return address;
}

// A non-blocking listening socket on `address`, or -1 with `error` set.
int open_listening(sockaddr_in address, int backlog, int& error) {
  // SOCK_NONBLOCK makes later calls on the listener return at once instead of waiting;
  // SOCK_CLOEXEC keeps it out of programs started later.
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  // Lets a restarted server take its port back from connections still in TIME_WAIT; on Linux it
  // never lets two listeners share a port.
  int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  // Either failure keeps errno from the failing call and closes the socket before returning, so
  // the caller never gets a half-set-up descriptor.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, backlog) != 0) {
    error = errno;
    ::close(fd);
    return -1;
  }
  return fd;
}

// Reads back the port actually bound, which differs from the requested one when 0 was asked for
// and the system chose.
std::uint16_t bound_port(int fd) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

bool usable_lan_address(std::uint32_t host_order) {
  if ((host_order >> 24) == 127) return false;
  if (host_order == 0) return false;
  if ((host_order >> 16) == ((169u << 8) | 254u)) return false;
  return true;
}

}  // namespace

// A backlog of 64 for the local browser listener, half that of the sharing listener.
std::variant<std::unique_ptr<TcpListener>, std::string> TcpListener::listen_loopback(std::uint16_t port) {
  int error = 0;
  int fd = open_listening(ipv4(INADDR_LOOPBACK, port), 64, error);
  if (fd < 0) return describe_system_error(error);
  return std::unique_ptr<TcpListener>(new TcpListener(fd, bound_port(fd)));
}

std::variant<std::unique_ptr<TcpListener>, std::string> TcpListener::listen_any_from(std::uint16_t first_port) {
  int error = 0, fd = -1;
  // Summed in unsigned so first_port + 9 cannot wrap: 8080 tries 8080 to 8089, 65530 tries only
  // 65530 to 65535.
  const unsigned last = std::min<unsigned>(first_port + 9u, 65535u);
  for (unsigned port = first_port; port <= last && fd < 0; ++port) {
    fd = open_listening(ipv4(INADDR_ANY, static_cast<std::uint16_t>(port)), 128, error);
  }
  // Port 0 lets the system pick any free port; if even that fails, `error` holds this last
  // attempt's errno, since each try overwrites it.
  if (fd < 0) fd = open_listening(ipv4(INADDR_ANY, 0), 128, error);
  if (fd < 0) return describe_system_error(error);
  return std::unique_ptr<TcpListener>(new TcpListener(fd, bound_port(fd)));
}

TcpListener::~TcpListener() { ::close(fd_); }

// Tries the targets in order and returns the first local address the routing table picks that is
// usable; with none, loopback.
std::string discover_lan_address() {
  static constexpr const char* kTargets[] = {"192.168.1.1", "192.168.0.1", "192.168.137.1", "192.168.43.1",
                                             "10.0.0.1",    "172.16.0.1",  "8.8.8.8"};
  for (const char* target : kTargets) {
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) continue;
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(80);
    ::inet_pton(AF_INET, target, &remote.sin_addr);
    sockaddr_in local{};
    socklen_t size = sizeof local;
    // A datagram socket's connect sends nothing: it only asks the routing table.
    bool found = ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) == 0 &&
                 ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) == 0 &&
                 usable_lan_address(ntohl(local.sin_addr.s_addr));
    ::close(fd);
    if (found) {
      char text[INET_ADDRSTRLEN] = {};
      ::inet_ntop(AF_INET, &local.sin_addr, text, sizeof text);
      return text;
    }
  }
  return "127.0.0.1";
}

// Raises only the soft limit, up to the hard limit; nothing changes when getrlimit fails or the
// soft limit already equals the hard one.
void raise_open_file_limit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

TcpConnection::~TcpConnection() { ::close(fd_); }

long TcpConnection::read_some(std::string& out, std::size_t max_bytes, int wait_ms) {
  // poll returns 0 on a time-out and -1 on an error; both become -1, and EINTR restarts the wait.
  if (wait_ms >= 0) {
    pollfd waiting{fd_, POLLIN, 0};
    int ready;
    do ready = ::poll(&waiting, 1, wait_ms);
    while (ready < 0 && errno == EINTR);
    if (ready <= 0) return -1;
  }
  char buffer[16384];
  // Clamps the read to the 16384-byte stack buffer, so a large `max_bytes` still takes several
  // calls.
  std::size_t want = max_bytes < sizeof buffer ? max_bytes : sizeof buffer;
  for (;;) {
    ssize_t n = ::recv(fd_, buffer, want, 0);
    // Only EINTR is retried; a time-out set by set_timeouts ends the loop with -1.
    if (n < 0 && errno == EINTR) continue;
    if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
    return static_cast<long>(n);
  }
}

bool TcpConnection::write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE failure instead of a SIGPIPE that
    // would end the process.
    ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    // A send of 0 bytes counts as failure, so the loop cannot spin without progress.
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::unique_ptr<TcpConnection> connect_loopback(std::uint16_t port, const char* from) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  if (from != nullptr) {
    // Port 0 leaves the local port to the system; only the address comes from `from`, which must
    // be dotted IPv4 or the call returns null.
    sockaddr_in local = ipv4(0, 0);
    if (::inet_pton(AF_INET, from, &local.sin_addr) != 1 ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
      ::close(fd);
      return nullptr;
    }
  }
  sockaddr_in address = ipv4(INADDR_LOOPBACK, port);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return nullptr;
  }
  // Time-outs are set after connect, so the connect itself waits as long as the system allows.
  set_timeouts(fd);
  return std::make_unique<TcpConnection>(fd);
}

}  // namespace vontar::platform
