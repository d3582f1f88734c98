// POSIX sockets for the sharing server: listener, LAN address, accept loop, connections.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "sharing/request.h"
#include "sharing/routes.h"
#include "sharing/server.h"

namespace vontar::sharing {
namespace {

using Clock = std::chrono::steady_clock;

std::string system_error(int code) { return std::strerror(code); }

int fd_of(SocketHandle socket) { return static_cast<int>(socket); }

bool usable_lan_address(std::uint32_t host_order) {
  if ((host_order >> 24) == 127) return false;
  if (host_order == 0) return false;
  if ((host_order >> 16) == ((169u << 8) | 254u)) return false;
  return true;
}

// Clamped at 0, so a passed deadline gives poll a zero timeout rather than a negative one, which
// poll would take as waiting forever.
int milliseconds_until(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(left);
}

// Waits until `fd` is ready for `events` or `timeout_ms` passes; false on time-out or error.
bool wait_ready(int fd, short events, int timeout_ms) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (true) {
    pollfd p{fd, events, 0};
    // The timeout is recomputed from the fixed deadline on each pass, so a poll interrupted by a
    // signal resumes with only the time that is left.
    int r = ::poll(&p, 1, milliseconds_until(deadline));
    if (r > 0) return true;
    if (r == 0) return false;
    if (errno != EINTR) return false;
  }
}

// Reads at most kReadChunk bytes within `timeout_ms` and appends them. Returns the count read,
// 0 when the peer closed, -1 on error or time-out.
long read_chunk(int fd, std::string& out, int timeout_ms) {
  while (true) {
    if (!wait_ready(fd, POLLIN, timeout_ms)) return -1;
    char chunk[kReadChunk];
    ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    // n == 0 is an orderly close by the peer, and n < 0 is any other receive error; both are
    // passed back unchanged.
    if (n <= 0) return n;
    out.append(chunk, static_cast<std::size_t>(n));
    return n;
  }
}

// Writes the answer; false when a write fails, waits more than `timeout_ms`, or `deadline` passes.
bool write_all(int fd, const std::string& head, const Response& response, int timeout_ms, Clock::time_point deadline) {
  // The head, the body and the optional tail go out together through one iovec array, without
  // being joined into one string.
  std::string_view parts[3] = {head, response.body, response.tail ? std::string_view(*response.tail) : std::string_view()};
  std::size_t part = 0, offset = 0;
  while (part < 3) {
    // Empty pieces and fully sent ones are stepped over here, so every sendmsg below gets at least
    // one non-empty buffer.
    if (offset == parts[part].size()) {
      ++part;
      offset = 0;
      continue;
    }
    iovec vec[3];
    int count = 0;
    for (std::size_t p = part; p < 3; ++p) {
      std::size_t skip = p == part ? offset : 0;
      if (parts[p].size() == skip) continue;
      vec[count].iov_base = const_cast<char*>(parts[p].data() + skip);
      vec[count].iov_len = parts[p].size() - skip;
      ++count;
    }
    msghdr message{};
    message.msg_iov = vec;
    message.msg_iovlen = static_cast<std::size_t>(count);
    // MSG_NOSIGNAL makes a write to a closed peer fail with an error instead of raising SIGPIPE in
    // the host.
    ssize_t n = ::sendmsg(fd, &message, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        // A full socket buffer waits for POLLOUT, but never past the overall write deadline; with
        // no time left the write is given up.
        int left = std::min(timeout_ms, milliseconds_until(deadline));
        if (left > 0 && wait_ready(fd, POLLOUT, left)) continue;
      }
      return false;
    }
    std::size_t sent = static_cast<std::size_t>(n);
    // Advances through the pieces by the count sent: with a 100-byte head and a 50-byte body,
    // sending 120 bytes finishes the head and leaves the body at offset 20.
    while (sent > 0 && part < 3) {
      std::size_t left = parts[part].size() - offset;
      if (sent < left) {
        offset += sent;
        sent = 0;
      } else {
        sent -= left;
        ++part;
        offset = 0;
      }
    }
  }
  return true;
}

// After the answer: stop sending, then read what the client may still send until it closes, so
// that unread bytes do not make the system reset the connection before the answer is read.
void finish_connection(int fd, int timeout_ms) {
  ::shutdown(fd, SHUT_WR);
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  std::string sink;
  // Both the 256-read cap and the deadline bound the draining, so a client that keeps sending
  // cannot hold the thread.
  for (int reads = 0; reads < 256; ++reads) {
    int left = milliseconds_until(deadline);
    if (left == 0) break;
    sink.clear();
    if (read_chunk(fd, sink, left) <= 0) break;
  }
}

void serve_connection(const std::shared_ptr<ServerShared>& shared, int fd) {
  const ServerLimits& limits = shared->limits;
  const auto head_deadline = Clock::now() + std::chrono::milliseconds(limits.head_deadline_ms);
  std::string buffer;
  std::optional<std::size_t> head_end;
  while (!head_end) {
    // Each read waits at most io_timeout_ms and never past the deadline for the whole head;
    // reaching that deadline drops the connection unanswered.
    int left = std::min(limits.io_timeout_ms, milliseconds_until(head_deadline));
    if (left == 0) return;
    // The scan starts three bytes before the old end, so a terminator split across two reads can
    // still be matched without rescanning the buffer.
    std::size_t scanned = buffer.size() >= 3 ? buffer.size() - 3 : 0;
    if (read_chunk(fd, buffer, left) <= 0) return;
    head_end = find_head_end(buffer, scanned);
    if (!head_end && buffer.size() > kMaxHeadBytes) return;
  }
  // head_end lies past four terminator bytes, which are cut off before parsing. A head that does
  // not parse gets no answer.
  std::optional<Request> request = parse_head(std::string_view(buffer).substr(0, *head_end - 4));
  if (!request) return;

  // Bytes read beyond the head already belong to the body. The head buffer's memory is then
  // released.
  std::string body = buffer.substr(*head_end);
  buffer.clear();
  buffer.shrink_to_fit();
  // A client trickling its body a byte at a time would otherwise hold this thread for days.
  const auto body_deadline = Clock::now() + std::chrono::milliseconds(limits.body_deadline_ms);
  while (body.size() < request->content_length) {
    int left = std::min(limits.io_timeout_ms, milliseconds_until(body_deadline));
    // Reading stops at content_length, the body deadline, a close or an error; the request is then
    // answered with whatever arrived.
    if (left == 0 || read_chunk(fd, body, left) <= 0) break;
  }
  if (body.size() > request->content_length) body.resize(request->content_length);
  request->body = std::move(body);

  Response response = answer(*request, shared->lock, shared->state, shared->context, shared->front_end);
  // The write deadline starts only once the answer is built. The drain after a successful write is
  // capped at one second.
  const auto write_deadline = Clock::now() + std::chrono::milliseconds(limits.write_deadline_ms);
  if (write_all(fd, response_head(response), response, limits.io_timeout_ms, write_deadline)) {
    finish_connection(fd, std::min(limits.io_timeout_ms, 1000));
  }
}

void accept_loop(std::shared_ptr<ServerShared> shared, int listener) {
  const ServerLimits& limits = shared->limits;
  // Polling for at most accept_pause_ms lets the loop notice a cleared running flag even when no
  // client connects.
  while (shared->running.load()) {
    pollfd p{listener, POLLIN, 0};
    int ready = ::poll(&p, 1, limits.accept_pause_ms);
    if (ready == 0) continue;
    if (ready < 0) {
      if (errno != EINTR) std::this_thread::sleep_for(std::chrono::milliseconds(limits.error_pause_ms));
      continue;
    }
    int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        std::this_thread::sleep_for(std::chrono::milliseconds(limits.error_pause_ms));
      }
      continue;
    }
    // fetch_add returns the count before this connection. With max_connections 32 and 32 already
    // open it returns 32, so the count is restored and the socket closed.
    if (shared->open_connections.fetch_add(1) >= limits.max_connections) {
      shared->open_connections.fetch_sub(1);
      ::close(fd);
      continue;
    }
    try {
      // The thread holds its own copy of `shared`, which keeps the state alive. Only this thread
      // closes `fd` and lowers the count.
      std::thread([shared, fd] {
        // An exception leaving a detached thread would end the whole host (a body too large for
        // memory, a failing file read); the client only loses its answer.
        try {
          serve_connection(shared, fd);
        } catch (...) {
        }
        ::close(fd);
        shared->open_connections.fetch_sub(1);
      }).detach();
    } catch (const std::system_error&) {
      // std::thread throws std::system_error when no thread can start; the slot and the socket are
      // given back and the loop goes on.
      shared->open_connections.fetch_sub(1);
      ::close(fd);
    }
  }
  ::close(listener);
}

}  // namespace

void close_socket(SocketHandle socket) { ::close(fd_of(socket)); }

// Tries ten ports from `first_port` (47820 gives 47820 to 47829, capped at 65535), then port 0 so
// the system picks one. `error` keeps the errno of the last failure.
ListenOutcome open_listener(std::uint16_t first_port) {
  ListenOutcome outcome;
  auto try_port = [](std::uint16_t port, int& error) -> int {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      error = errno;
      return -1;
    }
    // On Linux this only lets a restarted server bind over connections still in TIME_WAIT; it
    // never lets two listeners share a port.
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(port);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 128) != 0) {
      error = errno;
      ::close(fd);
      return -1;
    }
    return fd;
  };

  int error = 0, fd = -1;
  const unsigned last = std::min<unsigned>(first_port + 9u, 65535u);
  for (unsigned port = first_port; port <= last && fd < 0; ++port) fd = try_port(static_cast<std::uint16_t>(port), error);
  if (fd < 0) fd = try_port(0, error);
  if (fd < 0) {
    outcome.error = "Impossible d'ouvrir le port Wi-Fi local : " + system_error(error);
    return outcome;
  }
  sockaddr_in bound{};
  socklen_t size = sizeof bound;
  // The bound port is read back, because port 0 leaves the choice to the system.
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &size) != 0) {
    outcome.error = "Adresse locale indisponible : " + system_error(errno);
    ::close(fd);
    return outcome;
  }
  int flags = ::fcntl(fd, F_GETFL, 0);
  // Non-blocking, so an accept4 issued after a readiness report cannot stall the loop if the
  // connection has gone meanwhile.
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
    outcome.error = "Configuration socket impossible : " + system_error(errno);
    ::close(fd);
    return outcome;
  }
  outcome.ok = true;
  outcome.socket = fd;
  outcome.port = ntohs(bound.sin_port);
  return outcome;
}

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
    // Connecting a UDP socket sends nothing. It only makes the system choose a route, and so the
    // local address it would use toward each target, tried in order.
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

std::thread start_accept_thread(std::shared_ptr<ServerShared> shared, SocketHandle listener) {
  // The caller must join or detach the returned thread. accept_loop closes the listener once
  // running turns false.
  return std::thread(accept_loop, std::move(shared), fd_of(listener));
}

}  // namespace vontar::sharing
