// Winsock 2 for the listeners, the LAN address and the test client. Sockets are created
// non-inheritable, so that programs the host starts (the opener, the browser) never hold the port.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <mutex>

#include "platform/system_error.h"
#include "platform/tcp.h"

namespace vontar::platform {

namespace {

// Winsock is started once for the process and left running until it ends.
bool winsock_ready() {
  // A function-local static is initialised once even under concurrent calls, so WSAStartup runs
  // once; a failure is remembered and every later socket request returns INVALID_SOCKET.
  static const bool ready = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return ready;
}

SOCKET new_socket(int type, int protocol) {
  if (!winsock_ready()) return INVALID_SOCKET;
  // WSA_FLAG_NO_HANDLE_INHERIT keeps the socket out of started programs; WSA_FLAG_OVERLAPPED gives
  // the overlapped-capable socket that socket() would create.
  return WSASocketW(AF_INET, type, protocol, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT | WSA_FLAG_OVERLAPPED);
}

void set_timeouts(SOCKET s) {
  // Winsock takes the time-out as a DWORD of milliseconds, where POSIX takes a timeval.
  DWORD five_seconds = 5000;
  setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&five_seconds), sizeof five_seconds);
  setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&five_seconds), sizeof five_seconds);
}

sockaddr_in ipv4(std::uint32_t host_order_address, std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(host_order_address);
  return address;
}

// A non-blocking listening socket on `address`, or INVALID_SOCKET with `error` set.
SOCKET open_listening(sockaddr_in address, int backlog, int& error) {
  SOCKET s = new_socket(SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) {
    error = WSAGetLastError();
    return INVALID_SOCKET;
  }
  // On Windows SO_REUSEADDR would let another program take over a port in use; exclusive use
  // refuses that, and a restarted server can still bind beside connections in TIME_WAIT.
  BOOL one = TRUE;
  // The option only takes effect when set before bind.
  setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&one), sizeof one);
  // WSASocketW has no non-blocking flag, so FIONBIO switches the mode once the socket is
  // listening; a failure here also closes it.
  u_long non_blocking = 1;
  if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(s, backlog) != 0 ||
      ioctlsocket(s, FIONBIO, &non_blocking) != 0) {
    // The error is read before closesocket, which could replace it.
    error = WSAGetLastError();
    closesocket(s);
    return INVALID_SOCKET;
  }
  return s;
}

// Reads back the port actually bound, which differs from the requested one when 0 was asked for.
std::uint16_t bound_port(SOCKET s) {
  sockaddr_in address{};
  int length = sizeof address;
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

bool usable_lan_address(std::uint32_t host_order) {
  if ((host_order >> 24) == 127) return false;
  if (host_order == 0) return false;
  if ((host_order >> 16) == ((169u << 8) | 254u)) return false;
  return true;
}

}  // namespace

// A backlog of 64 for the loopback listener, half that of the sharing listener.
std::variant<std::unique_ptr<TcpListener>, std::string> TcpListener::listen_loopback(std::uint16_t port) {
  int error = 0;
  SOCKET s = open_listening(ipv4(INADDR_LOOPBACK, port), 64, error);
  if (s == INVALID_SOCKET) return describe_system_error(error);
  return std::unique_ptr<TcpListener>(new TcpListener(s, bound_port(s)));
}

std::variant<std::unique_ptr<TcpListener>, std::string> TcpListener::listen_any_from(std::uint16_t first_port) {
  int error = 0;
  SOCKET s = INVALID_SOCKET;
  // Summed in unsigned so first_port + 9 cannot wrap: 8080 tries 8080 to 8089, 65530 tries only
  // 65530 to 65535.
  const unsigned last = std::min<unsigned>(first_port + 9u, 65535u);
  for (unsigned port = first_port; port <= last && s == INVALID_SOCKET; ++port) {
    s = open_listening(ipv4(INADDR_ANY, static_cast<std::uint16_t>(port)), 128, error);
  }
  // Port 0 lets the system pick; if even that fails, `error` holds this last attempt's code, since
  // each try overwrites it.
  if (s == INVALID_SOCKET) s = open_listening(ipv4(INADDR_ANY, 0), 128, error);
  if (s == INVALID_SOCKET) return describe_system_error(error);
  return std::unique_ptr<TcpListener>(new TcpListener(s, bound_port(s)));
}

TcpListener::~TcpListener() { closesocket(fd_); }

// Tries the targets in order and returns the first usable local address the routing table chooses;
// with none, loopback.
std::string discover_lan_address() {
  static constexpr const char* kTargets[] = {"192.168.1.1", "192.168.0.1", "192.168.137.1", "192.168.43.1",
                                             "10.0.0.1",    "172.16.0.1",  "8.8.8.8"};
  for (const char* target : kTargets) {
    SOCKET s = new_socket(SOCK_DGRAM, IPPROTO_UDP);
    if (s == INVALID_SOCKET) continue;
    // Starts from port 80 with a zero address, which inet_pton then replaces with the target's.
    sockaddr_in remote = ipv4(0, 80);
    inet_pton(AF_INET, target, &remote.sin_addr);
    sockaddr_in local{};
    int size = sizeof local;
    // A datagram socket's connect sends nothing: it only asks the routing table.
    bool found = ::connect(s, reinterpret_cast<sockaddr*>(&remote), sizeof remote) == 0 &&
                 getsockname(s, reinterpret_cast<sockaddr*>(&local), &size) == 0 &&
                 usable_lan_address(ntohl(local.sin_addr.s_addr));
    closesocket(s);
    // The socket is already closed here; only the copied `local` address is still used.
    if (found) {
      char text[INET_ADDRSTRLEN] = {};
      inet_ntop(AF_INET, &local.sin_addr, text, sizeof text);
      return text;
    }
  }
  return "127.0.0.1";
}

// Windows counts sockets against no per-process descriptor limit.
void raise_open_file_limit() {}

TcpConnection::~TcpConnection() { closesocket(fd_); }

// WSAPoll returns 0 on a time-out and SOCKET_ERROR on failure; both become -1 before any recv.
long TcpConnection::read_some(std::string& out, std::size_t max_bytes, int wait_ms) {
  if (wait_ms >= 0) {
    WSAPOLLFD waiting{fd_, POLLRDNORM, 0};
    if (WSAPoll(&waiting, 1, wait_ms) <= 0) return -1;
  }
  char buffer[16384];
  // The cast to int is within range because the length is clamped to the 16384-byte buffer.
  const int want = static_cast<int>(max_bytes < sizeof buffer ? max_bytes : sizeof buffer);
  const int n = ::recv(fd_, buffer, want, 0);
  if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
  // SOCKET_ERROR, including a receive time-out, is returned as -1; 0 still means the peer closed.
  return n < 0 ? -1 : n;
}

bool TcpConnection::write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    // Sends at most 1 MiB (1 << 20 bytes) per call, so the int length cannot overflow for larger
    // views.
    const int chunk = static_cast<int>(std::min<std::size_t>(bytes.size(), 1u << 20));
    const int n = ::send(fd_, bytes.data(), chunk, 0);
    // A send of 0 bytes or SOCKET_ERROR counts as failure, so the loop cannot spin without
    // progress.
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A client socket for tests; any failure after creation closes it before returning null.
std::unique_ptr<TcpConnection> connect_loopback(std::uint16_t port, const char* from) {
  SOCKET s = new_socket(SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return nullptr;
  if (from != nullptr) {
    // Port 0 leaves the local port to the system; `from` must be dotted IPv4 or the call returns
    // null.
    sockaddr_in local = ipv4(0, 0);
    if (inet_pton(AF_INET, from, &local.sin_addr) != 1 ||
        ::bind(s, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
      closesocket(s);
      return nullptr;
    }
  }
  sockaddr_in address = ipv4(INADDR_LOOPBACK, port);
  if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    closesocket(s);
    return nullptr;
  }
  // Time-outs are set after connect, so the connect itself waits as long as the system allows.
  set_timeouts(s);
  return std::make_unique<TcpConnection>(s);
}

}  // namespace vontar::platform
