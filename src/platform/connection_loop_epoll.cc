// The connection loop on Linux epoll.
//
// Why epoll directly rather than standalone Asio: the two servers need one readiness loop over at
// most about a thousand sockets, a deadline per connection and a way to hand work to threads and
// back, nothing else (no TLS, no name resolution, no coroutines). That is this one file with no
// new dependency to package, and it stays behind connection_loop.h like every other system call;
// a Windows build gets its own file behind the same header.
//
// Level-triggered throughout: a connection with more bytes than one turn reads is simply reported
// again, so one fast client cannot starve the others. Deadlines live in one ordered set keyed by
// time; the loop sleeps until the earliest one.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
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

// Tags for epoll_event.data.u64; connection ids start at 2 (next_id), so they never collide with
// the listener's or the eventfd's.
constexpr std::uint64_t kListenerId = 0;
constexpr std::uint64_t kWakeId = 1;
// Caps the recv calls made per report; level-triggered epoll reports a connection that still holds
// bytes again on the next turn.
constexpr int kReadsPerTurn = 4;
// A lingering client that keeps sending is closed after this many further reads, even before
// linger_ms ends.
constexpr int kLingerReads = 256;

// answering: out of the epoll set and with no timer while a worker holds the exchange; lingering:
// write side shut, input read and dropped until close or deadline.
enum class Phase { reading, answering, writing, lingering };

struct Connection {
  int fd = -1;
  std::uint32_t address = 0;
  // Whether this connection holds one of its address's per_address slots; uncount clears it so the
  // slot is released only once.
  bool counted_for_address = true;
  Phase phase = Phase::reading;
  Progress progress = Progress::head;
  std::unique_ptr<Exchange> exchange;
  Clock::time_point stage_deadline;
  Clock::time_point idle_deadline = Clock::time_point::max();
  // Mirror of this connection's entry in State::timers, the exact (time, id) pair inserted, so
  // that it can be erased.
  bool timer_set = false;
  Clock::time_point timer;  // its key in the timer set when set
  Answer answer;
  std::size_t sent = 0;
  int lingering_reads = 0;
};

// The exchange moves out of its Connection; the worker owns it from here and destroys it.
struct Job {
  std::uint64_t id;
  std::unique_ptr<Exchange> exchange;
};

// Picked up by the loop thread; a nullopt answer closes the connection unanswered.
struct Done {
  std::uint64_t id;
  std::optional<Answer> answer;
};

}  // namespace

// Connections, per_address and timers are used only by the loop thread during run(); workers touch
// only jobs, done, work_ready, stopping and the eventfd.
struct ConnectionLoop::State {
  std::unique_ptr<TcpListener> listener;
  ConnectionLimits limits;
  ExchangeFactory exchanges;
  int epoll_fd = -1;
  int wake_fd = -1;
  std::atomic<bool> stopping{false};

  std::unordered_map<std::uint64_t, Connection> connections;
  std::unordered_map<std::uint32_t, int> per_address;
  // Ordered by time, then id: begin() is the earliest deadline, and equal times from different
  // connections stay separate entries.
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
    if (epoll_fd >= 0) ::close(epoll_fd);
    if (wake_fd >= 0) ::close(wake_fd);
  }

  void wake() {
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t ignored = ::write(wake_fd, &one, sizeof one);
  }

  void watch(int op, int fd, std::uint64_t id, std::uint32_t events) {
    epoll_event event{};
    event.events = events;
    event.data.u64 = id;
    ::epoll_ctl(epoll_fd, op, fd, &event);
  }

  // One entry per connection, at the earlier of its two deadlines: e.g. a body stage due in 30 s
  // with a 5 s idle limit is keyed 5 s out.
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

  // Releases the timer, the descriptor (and with it the epoll registration) and the per-address
  // slot together; an unknown id is ignored.
  void close_connection(std::uint64_t id) {
    auto it = connections.find(id);
    if (it == connections.end()) return;
    Connection& c = it->second;
    disarm(id, c);
    ::close(c.fd);  // also takes it out of the epoll set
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
    // At most 64 accepts per report so that a burst cannot hold up the turn; epoll reports the
    // listener again.
    for (int accepted = 0; accepted < 64; ++accepted) {
      sockaddr_in peer{};
      socklen_t size = sizeof peer;
      int fd = ::accept4(listener->handle(), reinterpret_cast<sockaddr*>(&peer), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return;
        // Out of descriptors or memory: the pending connection stays queued and the listener
        // stays readable, so it is set aside for a moment rather than spun on.
        watch(EPOLL_CTL_MOD, listener->handle(), kListenerId, 0);
        accept_paused = true;
        accept_resume = after(limits.accept_error_pause_ms);
        return;
      }
      // Kept in host order; anything not IPv4 is counted under 0, so all such clients share one
      // per-address limit.
      const std::uint32_t address = peer.sin_family == AF_INET ? ntohl(peer.sin_addr.s_addr) : 0;
      auto from = per_address.find(address);
      const int already = from == per_address.end() ? 0 : from->second;
      // Over either limit, or when the factory throws or returns nothing, the socket is closed
      // before anything is read.
      if (static_cast<int>(connections.size()) >= limits.max_connections || already >= limits.max_per_address) {
        ::close(fd);
        continue;
      }
      std::unique_ptr<Exchange> exchange;
      try {
        char text[INET_ADDRSTRLEN] = "";
        if (peer.sin_family == AF_INET) ::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
        exchange = exchanges(text);
      } catch (...) {
      }
      if (!exchange) {
        ::close(fd);
        continue;
      }
      // Counted only once the connection is kept, so refused sockets never take a slot.
      ++per_address[address];
      const std::uint64_t id = next_id++;
      Connection& c = connections[id];
      c.fd = fd;
      c.address = address;
      c.exchange = std::move(exchange);
      // The head stage starts at accept: with the defaults, the header block within 10 s and no
      // gap over 5 s.
      c.stage_deadline = after(limits.head_deadline_ms);
      c.idle_deadline = read_idle();
      watch(EPOLL_CTL_ADD, fd, id, EPOLLIN | EPOLLRDHUP);
      arm(id, c);
    }
  }

  // Acts on where the request stands; false when the connection left the reading phase.
  bool advance(std::uint64_t id, Connection& c, Progress progress) {
    switch (progress) {
      case Progress::head:
      case Progress::body:
        // The body deadline starts once, at the move from head to body; later chunks only refresh
        // the idle deadline.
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

  // No timer runs while a worker builds the answer, so a slow answer is never cut off by the read
  // deadlines.
  void dispatch(std::uint64_t id, Connection& c) {
    disarm(id, c);
    // Out of the epoll set while a worker answers: a client that hangs up meanwhile would
    // otherwise be reported again and again.
    ::epoll_ctl(epoll_fd, EPOLL_CTL_DEL, c.fd, nullptr);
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
      ssize_t n = ::recv(c.fd, chunk, sizeof chunk, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      if (n < 0) return close_connection(id);
      if (c.phase == Phase::lingering) {
        if (n == 0 || ++c.lingering_reads > kLingerReads) return close_connection(id);
        continue;
      }
      // The client closed its side: the exchange decides whether what arrived is a complete
      // request; anything else closes the connection.
      if (n == 0) {
        Progress last = c.exchange->ended(false);
        if (last == Progress::complete) return dispatch(id, c);
        return close_connection(id);
      }
      if (!advance(id, c, c.exchange->received(std::string_view(chunk, static_cast<std::size_t>(n))))) return;
    }
  }

  // Drains the eventfd, then takes every finished answer in one swap so that the lock is held only
  // briefly.
  void on_answered() {
    std::uint64_t count;
    [[maybe_unused]] ssize_t ignored = ::read(wake_fd, &count, sizeof count);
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
      // With the defaults, the whole answer within 30 s and no more than 5 s between two
      // progresses.
      c.phase = Phase::writing;
      c.answer = std::move(*d.answer);
      c.stage_deadline = after(limits.write_deadline_ms);
      c.idle_deadline = after(limits.write_idle_ms);
      // ADD, not MOD: dispatch took the socket out of the epoll set.
      watch(EPOLL_CTL_ADD, c.fd, d.id, EPOLLOUT);
      arm(d.id, c);
      on_writable(d.id, c);
    }
  }

  // Sends bytes, tail and trailer as one stream with `sent` as offset: e.g. parts of 200, 5000 and
  // 0 bytes with sent = 1200 skip the first part, start the iovec 1000 bytes into the tail, and
  // give the empty trailer no iovec.
  void on_writable(std::uint64_t id, Connection& c) {
    const std::string_view parts[3] = {
        c.answer.bytes, c.answer.tail ? std::string_view(*c.answer.tail) : std::string_view(), c.answer.trailer};
    const std::size_t total = parts[0].size() + parts[1].size() + parts[2].size();
    bool progressed = false;
    while (c.sent < total) {
      iovec vec[3];
      int count = 0;
      std::size_t skip = c.sent;
      for (std::string_view part : parts) {
        if (skip >= part.size()) {
          skip -= part.size();
          continue;
        }
        vec[count].iov_base = const_cast<char*>(part.data() + skip);
        vec[count].iov_len = part.size() - skip;
        ++count;
        skip = 0;
      }
      msghdr message{};
      message.msg_iov = vec;
      message.msg_iovlen = static_cast<std::size_t>(count);
      // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE that would end
      // the process.
      ssize_t n = ::sendmsg(c.fd, &message, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
      if (n < 0) return close_connection(id);
      c.sent += static_cast<std::size_t>(n);
      progressed = true;
    }
    // The idle deadline moves only when bytes went out, so a client that reads nothing is closed
    // when it expires.
    if (c.sent < total) {
      if (progressed) {
        c.idle_deadline = after(limits.write_idle_ms);
        arm(id, c);
      }
      return;
    }
    if (limits.linger_ms <= 0) return close_connection(id);
    ::shutdown(c.fd, SHUT_WR);
    // Answered: the client may already be opening its next connection, which must not find its
    // place still taken by this one.
    uncount(c);
    // Lingering ends at the client's close, after kLingerReads reads, or at linger_ms; the idle
    // limit is off.
    c.phase = Phase::lingering;
    c.answer = Answer{};
    c.stage_deadline = after(limits.linger_ms);
    c.idle_deadline = Clock::time_point::max();
    watch(EPOLL_CTL_MOD, c.fd, id, EPOLLIN | EPOLLRDHUP);
    arm(id, c);
  }

  void on_event(std::uint64_t id, std::uint32_t events) {
    auto it = connections.find(id);
    if (it == connections.end()) return;  // closed earlier in this turn
    Connection& c = it->second;
    if (c.phase == Phase::writing) {
      if (events & (EPOLLOUT | EPOLLERR | EPOLLHUP)) on_writable(id, c);
    } else if (c.phase != Phase::answering) {
      on_readable(id, c);
    }
  }

  // A reading connection past a deadline gets ended(true) and is still answered if the exchange
  // holds a whole request; a writing or lingering one is closed.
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
    // wait_ms counts accept_resume, so the loop wakes in time to re-enable the listener.
    if (accept_paused && now >= accept_resume) {
      accept_paused = false;
      watch(EPOLL_CTL_MOD, listener->handle(), kListenerId, EPOLLIN);
    }
  }

  // -1 waits without limit when nothing is due; otherwise the milliseconds to the earliest
  // deadline plus one, e.g. 2.4 ms left truncates to 2 and waits 3, so the loop does not wake just
  // before it; a past deadline gives 0.
  int wait_ms() const {
    Clock::time_point next = Clock::time_point::max();
    if (!timers.empty()) next = timers.begin()->first;
    if (accept_paused) next = std::min(next, accept_resume);
    if (next == Clock::time_point::max()) return -1;
    auto left = std::chrono::duration_cast<milliseconds>(next - Clock::now()).count() + 1;
    return static_cast<int>(std::clamp<long long>(left, 0, std::numeric_limits<int>::max()));
  }

  // Takes jobs in arrival order, builds each answer outside the lock, posts it to `done`, then
  // wakes the loop.
  void work() {
    while (true) {
      Job job;
      {
        std::unique_lock<std::mutex> guard(lock);
        work_ready.wait(guard, [this] { return stopping.load() || !jobs.empty(); });
        // Once stopping, a worker leaves even with jobs still queued; stop_workers drops them.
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

  // stopping is set under the lock so that no waiting worker misses it; returns once each worker
  // has finished its current answer.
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
  state->epoll_fd = ::epoll_create1(EPOLL_CLOEXEC);
  if (state->epoll_fd < 0) return describe_system_error(errno);
  state->wake_fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (state->wake_fd < 0) return describe_system_error(errno);
  state->limits = limits;
  state->exchanges = std::move(exchanges);
  state->listener = std::move(listener);
  const std::uint16_t port = state->listener->port();
  state->watch(EPOLL_CTL_ADD, state->wake_fd, kWakeId, EPOLLIN);
  state->watch(EPOLL_CTL_ADD, state->listener->handle(), kListenerId, EPOLLIN);
  return std::unique_ptr<ConnectionLoop>(new ConnectionLoop(std::move(state), port));
}

ConnectionLoop::ConnectionLoop(std::unique_ptr<State> state, std::uint16_t port)
    : state_(std::move(state)), port_(port) {}

ConnectionLoop::~ConnectionLoop() {
  if (!state_->workers.empty()) state_->stop_workers();
  for (auto& [id, c] : state_->connections) ::close(c.fd);
}

void ConnectionLoop::run() {
  State& s = *state_;
  // At least one worker even when limits.workers is 0 or less; if none starts, run() goes straight
  // to teardown.
  for (int i = 0; i < std::max(1, s.limits.workers); ++i) {
    try {
      s.workers.emplace_back([&s] { s.work(); });
    } catch (const std::system_error&) {
      break;  // fewer workers still serve, only more slowly
    }
  }
  epoll_event events[64];
  while (!s.stopping && !s.workers.empty()) {
    int count = ::epoll_wait(s.epoll_fd, events, 64, s.wait_ms());
    // Any other epoll_wait failure pauses briefly rather than spinning.
    if (count < 0 && errno != EINTR) std::this_thread::sleep_for(milliseconds(s.limits.accept_error_pause_ms));
    for (int i = 0; i < count; ++i) {
      const std::uint64_t id = events[i].data.u64;
      if (id == kListenerId)
        s.accept_all();
      else if (id == kWakeId)
        s.on_answered();
      else
        s.on_event(id, events[i].events);
    }
    s.expire_timers();
  }
  // Workers are joined before sockets close, so no answer is still being built for a connection
  // that is gone.
  s.stop_workers();
  for (auto& [id, c] : s.connections) ::close(c.fd);
  s.connections.clear();
  s.per_address.clear();
  s.timers.clear();
  ::epoll_ctl(s.epoll_fd, EPOLL_CTL_DEL, s.listener->handle(), nullptr);
  s.listener.reset();
}

// From any thread: the flag ends the loop at its next check, and the eventfd wakes an epoll_wait
// that may be sleeping without limit.
void ConnectionLoop::stop() {
  state_->stopping = true;
  state_->wake();
}

}  // namespace vontar::platform
