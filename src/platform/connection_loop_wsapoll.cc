// The connection loop on Winsock's WSAPoll: the same design, caps, deadlines and answers as the
// Linux epoll loop, with the system calls of Windows.
//
// WSAPoll takes the whole set of sockets at each turn; the loop rebuilds it from the table of
// connections, which costs a pass over at most about a thousand entries per turn, far less than
// the answers themselves. A connection waiting for its worker is left out of the set, as the
// epoll loop takes it out of its own. A loopback datagram socket sending to itself wakes the loop
// when a worker has finished or stop() is called.
//
// Deadlines live in one ordered set keyed by time; the loop sleeps until the earliest one.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/connection_loop.h"
#include "platform/system_error.h"

namespace vontar::platform {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::uint64_t kListenerId = 0;
constexpr std::uint64_t kWakeId = 1;
constexpr int kReadsPerTurn = 4;
constexpr int kLingerReads = 256;

enum class Phase { reading, answering, writing, lingering };

struct Connection {
  SOCKET fd = INVALID_SOCKET;
  std::uint32_t address = 0;
  bool counted_for_address = true;
  Phase phase = Phase::reading;
  Progress progress = Progress::head;
  std::unique_ptr<Exchange> exchange;
  Clock::time_point stage_deadline;
  Clock::time_point idle_deadline = Clock::time_point::max();
  bool timer_set = false;
  Clock::time_point timer;  // its key in the timer set when set
  Answer answer;
  std::size_t sent = 0;
  int lingering_reads = 0;
};

struct Job {
  std::uint64_t id;
  std::unique_ptr<Exchange> exchange;
};

struct Done {
  std::uint64_t id;
  std::optional<Answer> answer;
};

}  // namespace

struct ConnectionLoop::State {
  std::unique_ptr<TcpListener> listener;
  ConnectionLimits limits;
  ExchangeFactory exchanges;
  SOCKET wake_socket = INVALID_SOCKET;
  std::atomic<bool> stopping{false};

  std::unordered_map<std::uint64_t, Connection> connections;
  std::unordered_map<std::uint32_t, int> per_address;
  std::set<std::pair<Clock::time_point, std::uint64_t>> timers;
  std::uint64_t next_id = 2;
  bool accept_paused = false;
  Clock::time_point accept_resume;

  std::mutex lock;  // guards jobs and done
  std::condition_variable work_ready;
  std::deque<Job> jobs;
  std::vector<Done> done;
  std::vector<std::thread> workers;

  ~State() {
    if (wake_socket != INVALID_SOCKET) closesocket(wake_socket);
  }

  void wake() {
    // A full buffer already holds a wake-up: losing this one loses nothing.
    const char one = 1;
    ::send(wake_socket, &one, 1, 0);
  }

  void arm(std::uint64_t id, Connection& c) {
    if (c.timer_set) timers.erase({c.timer, id});
    c.timer = std::min(c.stage_deadline, c.idle_deadline);
    c.timer_set = true;
    timers.insert({c.timer, id});
  }

  void disarm(std::uint64_t id, Connection& c) {
    if (c.timer_set) timers.erase({c.timer, id});
    c.timer_set = false;
  }

  Clock::time_point after(int ms) const { return Clock::now() + milliseconds(ms); }
  Clock::time_point read_idle() const {
    return limits.read_idle_ms > 0 ? after(limits.read_idle_ms) : Clock::time_point::max();
  }

  void close_connection(std::uint64_t id) {
    auto it = connections.find(id);
    if (it == connections.end()) return;
    Connection& c = it->second;
    disarm(id, c);
    closesocket(c.fd);
    uncount(c);
    connections.erase(it);
  }

  void uncount(Connection& c) {
    if (!c.counted_for_address) return;
    c.counted_for_address = false;
    if (auto from = per_address.find(c.address); from != per_address.end() && --from->second <= 0) {
      per_address.erase(from);
    }
  }

  void accept_all() {
    for (int accepted = 0; accepted < 64; ++accepted) {
      sockaddr_in peer{};
      int size = sizeof peer;
      SOCKET fd = ::accept(static_cast<SOCKET>(listener->handle()), reinterpret_cast<sockaddr*>(&peer), &size);
      if (fd == INVALID_SOCKET) {
        const int error = WSAGetLastError();
        if (error == WSAEINTR || error == WSAECONNRESET || error == WSAECONNABORTED) continue;
        if (error == WSAEWOULDBLOCK) return;
        // Out of buffers or sockets: the pending connection stays queued and the listener
        // stays readable, so it is set aside for a moment rather than spun on.
        accept_paused = true;
        accept_resume = after(limits.accept_error_pause_ms);
        return;
      }
      const std::uint32_t address = peer.sin_family == AF_INET ? ntohl(peer.sin_addr.s_addr) : 0;
      auto from = per_address.find(address);
      const int already = from == per_address.end() ? 0 : from->second;
      if (static_cast<int>(connections.size()) >= limits.max_connections || already >= limits.max_per_address) {
        closesocket(fd);
        continue;
      }
      // An accepted socket takes the listener's non-blocking mode; inheritance is turned off
      // here too, so a program started meanwhile cannot hold the connection open.
      u_long non_blocking = 1;
      ioctlsocket(fd, FIONBIO, &non_blocking);
      SetHandleInformation(reinterpret_cast<HANDLE>(fd), HANDLE_FLAG_INHERIT, 0);
      std::unique_ptr<Exchange> exchange;
      try {
        char text[INET_ADDRSTRLEN] = "";
        if (peer.sin_family == AF_INET) ::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
        exchange = exchanges(text);
      } catch (...) {
      }
      if (!exchange) {
        closesocket(fd);
        continue;
      }
      ++per_address[address];
      const std::uint64_t id = next_id++;
      Connection& c = connections[id];
      c.fd = fd;
      c.address = address;
      c.exchange = std::move(exchange);
      c.stage_deadline = after(limits.head_deadline_ms);
      c.idle_deadline = read_idle();
      arm(id, c);
    }
  }

  // Acts on where the request stands; false when the connection left the reading phase.
  bool advance(std::uint64_t id, Connection& c, Progress progress) {
    switch (progress) {
      case Progress::head:
      case Progress::body:
        if (progress == Progress::body && c.progress == Progress::head) {
          c.stage_deadline = after(limits.body_deadline_ms);
        }
        c.progress = progress;
        c.idle_deadline = read_idle();
        arm(id, c);
        return true;
      case Progress::complete: dispatch(id, c); return false;
      case Progress::close: break;
    }
    close_connection(id);
    return false;
  }

  void dispatch(std::uint64_t id, Connection& c) {
    disarm(id, c);
    // Out of the polled set while a worker answers (see poll_set): a client that hangs up
    // meanwhile would otherwise be reported again and again.
    c.phase = Phase::answering;
    {
      std::lock_guard<std::mutex> guard(lock);
      jobs.push_back({id, std::move(c.exchange)});
    }
    work_ready.notify_one();
  }

  void on_readable(std::uint64_t id, Connection& c) {
    char chunk[16384];
    for (int turn = 0; turn < kReadsPerTurn; ++turn) {
      const int n = ::recv(c.fd, chunk, sizeof chunk, 0);
      if (n < 0 && WSAGetLastError() == WSAEINTR) continue;
      if (n < 0 && WSAGetLastError() == WSAEWOULDBLOCK) return;
      if (n < 0) return close_connection(id);
      if (c.phase == Phase::lingering) {
        if (n == 0 || ++c.lingering_reads > kLingerReads) return close_connection(id);
        continue;
      }
      if (n == 0) {
        Progress last = c.exchange->ended(false);
        if (last == Progress::complete) return dispatch(id, c);
        return close_connection(id);
      }
      if (!advance(id, c, c.exchange->received(std::string_view(chunk, static_cast<std::size_t>(n))))) return;
    }
  }

  void on_answered() {
    char drained[64];
    while (::recv(wake_socket, drained, sizeof drained, 0) > 0) {
    }
    std::vector<Done> ready;
    {
      std::lock_guard<std::mutex> guard(lock);
      ready.swap(done);
    }
    for (Done& d : ready) {
      auto it = connections.find(d.id);
      if (it == connections.end()) continue;
      if (!d.answer) {
        close_connection(d.id);
        continue;
      }
      Connection& c = it->second;
      c.phase = Phase::writing;
      c.answer = std::move(*d.answer);
      c.stage_deadline = after(limits.write_deadline_ms);
      c.idle_deadline = after(limits.write_idle_ms);
      arm(d.id, c);
      on_writable(d.id, c);
    }
  }

  void on_writable(std::uint64_t id, Connection& c) {
    const std::string_view parts[3] = {
        c.answer.bytes, c.answer.tail ? std::string_view(*c.answer.tail) : std::string_view(), c.answer.trailer};
    const std::size_t total = parts[0].size() + parts[1].size() + parts[2].size();
    bool progressed = false;
    while (c.sent < total) {
      WSABUF vec[3];
      DWORD count = 0;
      std::size_t skip = c.sent;
      for (std::string_view part : parts) {
        if (skip >= part.size()) {
          skip -= part.size();
          continue;
        }
        vec[count].buf = const_cast<char*>(part.data() + skip);
        vec[count].len = static_cast<ULONG>(std::min<std::size_t>(part.size() - skip, 1u << 30));
        ++count;
        skip = 0;
      }
      DWORD n = 0;
      if (WSASend(c.fd, vec, count, &n, 0, nullptr, nullptr) != 0) {
        const int error = WSAGetLastError();
        if (error == WSAEINTR) continue;
        if (error == WSAEWOULDBLOCK) break;
        return close_connection(id);
      }
      c.sent += static_cast<std::size_t>(n);
      progressed = true;
    }
    if (c.sent < total) {
      if (progressed) {
        c.idle_deadline = after(limits.write_idle_ms);
        arm(id, c);
      }
      return;
    }
    if (limits.linger_ms <= 0) return close_connection(id);
    ::shutdown(c.fd, SD_SEND);
    // Answered: the client may already be opening its next connection, which must not find its
    // place still taken by this one.
    uncount(c);
    c.phase = Phase::lingering;
    c.answer = Answer{};
    c.stage_deadline = after(limits.linger_ms);
    c.idle_deadline = Clock::time_point::max();
    arm(id, c);
  }

  void on_event(std::uint64_t id, SHORT events) {
    auto it = connections.find(id);
    if (it == connections.end()) return;  // closed earlier in this turn
    Connection& c = it->second;
    if (c.phase == Phase::writing) {
      if (events & (POLLWRNORM | POLLERR | POLLHUP)) on_writable(id, c);
    } else if (c.phase != Phase::answering) {
      on_readable(id, c);
    }
  }

  void expire_timers() {
    const auto now = Clock::now();
    while (!timers.empty() && timers.begin()->first <= now) {
      const std::uint64_t id = timers.begin()->second;
      timers.erase(timers.begin());
      auto it = connections.find(id);
      if (it == connections.end()) continue;
      Connection& c = it->second;
      c.timer_set = false;
      if (c.phase != Phase::reading) {
        close_connection(id);
        continue;
      }
      if (c.exchange->ended(true) == Progress::complete)
        dispatch(id, c);
      else
        close_connection(id);
    }
    if (accept_paused && now >= accept_resume) accept_paused = false;
  }

  // The sockets to wait on this turn, and the id of each: the wake socket, the listener unless
  // accepting is paused, and every connection not waiting for its worker.
  void poll_set(std::vector<WSAPOLLFD>& sockets, std::vector<std::uint64_t>& ids) const {
    sockets.clear();
    ids.clear();
    sockets.push_back({wake_socket, POLLRDNORM, 0});
    ids.push_back(kWakeId);
    if (!accept_paused) {
      sockets.push_back({static_cast<SOCKET>(listener->handle()), POLLRDNORM, 0});
      ids.push_back(kListenerId);
    }
    for (const auto& [id, c] : connections) {
      if (c.phase == Phase::answering) continue;
      sockets.push_back({c.fd, static_cast<SHORT>(c.phase == Phase::writing ? POLLWRNORM : POLLRDNORM), 0});
      ids.push_back(id);
    }
  }

  int wait_ms() const {
    Clock::time_point next = Clock::time_point::max();
    if (!timers.empty()) next = timers.begin()->first;
    if (accept_paused) next = std::min(next, accept_resume);
    if (next == Clock::time_point::max()) return -1;
    auto left = std::chrono::duration_cast<milliseconds>(next - Clock::now()).count() + 1;
    return static_cast<int>(std::clamp<long long>(left, 0, std::numeric_limits<int>::max()));
  }

  void work() {
    while (true) {
      Job job;
      {
        std::unique_lock<std::mutex> guard(lock);
        work_ready.wait(guard, [this] { return stopping.load() || !jobs.empty(); });
        if (stopping) return;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      std::optional<Answer> answer;
      // An exception leaving a worker would end the whole host; the client only loses its answer.
      try {
        answer = job.exchange->answer();
      } catch (...) {
      }
      job.exchange.reset();
      {
        std::lock_guard<std::mutex> guard(lock);
        done.push_back({job.id, std::move(answer)});
      }
      wake();
    }
  }

  void stop_workers() {
    {
      std::lock_guard<std::mutex> guard(lock);
      stopping = true;
      jobs.clear();
    }
    work_ready.notify_all();
    for (std::thread& worker : workers) worker.join();
    workers.clear();
  }
};

std::variant<std::unique_ptr<ConnectionLoop>, std::string> ConnectionLoop::create(std::unique_ptr<TcpListener> listener,
                                                                                  ConnectionLimits limits,
                                                                                  ExchangeFactory exchanges) {
  auto state = std::make_unique<State>();
  // Winsock is already started: the listener exists.
  state->wake_socket =
      WSASocketW(AF_INET, SOCK_DGRAM, IPPROTO_UDP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT | WSA_FLAG_OVERLAPPED);
  if (state->wake_socket == INVALID_SOCKET) return describe_system_error(WSAGetLastError());
  sockaddr_in self{};
  self.sin_family = AF_INET;
  self.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int self_size = sizeof self;
  u_long non_blocking = 1;
  if (::bind(state->wake_socket, reinterpret_cast<sockaddr*>(&self), sizeof self) != 0 ||
      getsockname(state->wake_socket, reinterpret_cast<sockaddr*>(&self), &self_size) != 0 ||
      ::connect(state->wake_socket, reinterpret_cast<sockaddr*>(&self), sizeof self) != 0 ||
      ioctlsocket(state->wake_socket, FIONBIO, &non_blocking) != 0) {
    return describe_system_error(WSAGetLastError());
  }
  state->limits = limits;
  state->exchanges = std::move(exchanges);
  state->listener = std::move(listener);
  const std::uint16_t port = state->listener->port();
  return std::unique_ptr<ConnectionLoop>(new ConnectionLoop(std::move(state), port));
}

ConnectionLoop::ConnectionLoop(std::unique_ptr<State> state, std::uint16_t port)
    : state_(std::move(state)), port_(port) {}

ConnectionLoop::~ConnectionLoop() {
  if (!state_->workers.empty()) state_->stop_workers();
  for (auto& [id, c] : state_->connections) closesocket(c.fd);
}

void ConnectionLoop::run() {
  State& s = *state_;
  for (int i = 0; i < std::max(1, s.limits.workers); ++i) {
    try {
      s.workers.emplace_back([&s] { s.work(); });
    } catch (const std::system_error&) {
      break;  // fewer workers still serve, only more slowly
    }
  }
  std::vector<WSAPOLLFD> sockets;
  std::vector<std::uint64_t> ids;
  while (!s.stopping && !s.workers.empty()) {
    s.poll_set(sockets, ids);
    const int count = WSAPoll(sockets.data(), static_cast<ULONG>(sockets.size()), s.wait_ms());
    if (count < 0) std::this_thread::sleep_for(milliseconds(s.limits.accept_error_pause_ms));
    for (std::size_t i = 0; count > 0 && i < sockets.size(); ++i) {
      if (sockets[i].revents == 0) continue;
      if (ids[i] == kListenerId)
        s.accept_all();
      else if (ids[i] == kWakeId)
        s.on_answered();
      else
        s.on_event(ids[i], sockets[i].revents);
    }
    s.expire_timers();
  }
  s.stop_workers();
  for (auto& [id, c] : s.connections) closesocket(c.fd);
  s.connections.clear();
  s.per_address.clear();
  s.timers.clear();
  s.listener.reset();
}

void ConnectionLoop::stop() {
  state_->stopping = true;
  state_->wake();
}

}  // namespace vontar::platform
