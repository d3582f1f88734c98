// The sharing server's network side: the listening socket with its port search, the LAN address,
// the accept thread and one thread per connection. A connection carries one request: its header
// block must arrive whole within 10 seconds (at most 65535 bytes buffered before the blank line),
// the body within 30 seconds after it and the answer within 30 seconds, every read and write has
// 5 seconds, and at most 128 connections are served at once (more are closed at once). Answers are written after the sharing state's lock is released, so a slow
// reader holds up only its own connection.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "sharing/front_end.h"
#include "sharing/route_context.h"
#include "sharing/sharing_state.h"

namespace vontar::sharing {

struct ServerLimits {
  int io_timeout_ms = 5000;     // each read or write
  int head_deadline_ms = 10000; // the whole header block
  int body_deadline_ms = 30000; // the whole body, from the end of the header block; it then ends early
  int write_deadline_ms = 30000; // the whole answer; the connection is then closed
  int max_connections = 128;
  int accept_pause_ms = 30;     // longest wait before a stop or a new connection is noticed
  int error_pause_ms = 60;
};

// What the accept thread and every connection thread share with the host commands; each thread
// holds its own reference, so it outlives whichever finishes last.
struct ServerShared {
  std::mutex lock;          // guards `state`
  SharingState state;
  std::atomic<bool> running{false};
  std::atomic<int> open_connections{0};
  RouteContext context;
  FrontEndSource front_end;
  ServerLimits limits;
};

using SocketHandle = std::intptr_t;

struct ListenOutcome {
  bool ok = false;
  SocketHandle socket = -1;
  std::uint16_t port = 0;
  std::string error;  // the French error text when not ok
};

// Binds 0.0.0.0 on `first_port`, then on each following port below first_port + 10 (and at most
// 65535), then on a port the system chooses; the socket listens in non-blocking mode.
ListenOutcome open_listener(std::uint16_t first_port);
void close_socket(SocketHandle socket);

// The local address the system would use towards common LAN gateways; "127.0.0.1" when none.
std::string discover_lan_address();

// Starts the accept thread on a listening socket it then owns. It runs until `running` is cleared.
std::thread start_accept_thread(std::shared_ptr<ServerShared> shared, SocketHandle listener);

}  // namespace vontar::sharing
