// The sharing server's connections: the listener on every interface with its port search, and the
// connection loop (platform/connection_loop.h) reading requests by the rules of request.h. Limits:
// the header block within 10 seconds, the body within 30 seconds after it, at most 5 seconds
// between two arrivals or two progresses of the answer, the whole answer within 30 seconds; at
// most 1024 connections open at once and 16 from one address, so that one device cannot take
// every place (more are closed at once, unanswered). Waiting connections hold no thread; 32
// workers build answers, each under the sharing state's lock, written after it is released. A
// change's answer also waits for its journal entry to reach the disk (pending_journal.h): that
// wait holds a worker but no lock, and the more workers wait together, the more changes one
// write and one sync carry.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/connection_loop.h"
#include "sharing/front_end.h"
#include "sharing/route_context.h"
#include "sharing/sharing_state.h"

namespace vontar::sharing {

struct ServerLimits {
  int io_timeout_ms = 5000;       // between two arrivals, or two progresses of the answer
  int head_deadline_ms = 10000;   // the whole header block
  int body_deadline_ms = 30000;   // the whole body, from the end of the header block; it then ends early
  int write_deadline_ms = 30000;  // the whole answer; the connection is then closed
  int max_connections = 1024;
  int max_per_address = 16;
  int workers = 32;
};

// What the connection loop's workers share with the host commands; each holds its own reference.
struct ServerShared {
  std::mutex lock;  // guards `state`
  SharingState state;
  std::atomic<bool> running{false};
  RouteContext context;
  FrontEndSource front_end;
  ServerLimits limits;
};

struct Listening {
  std::unique_ptr<platform::ConnectionLoop> loop;  // null on failure
  std::string error;                               // the French error text on failure
};

// Listens on 0.0.0.0 from `first_port` (platform/tcp.h says which ports are tried) and prepares
// the loop that serves `shared`; the caller runs it.
Listening open_server(const std::shared_ptr<ServerShared>& shared, std::uint16_t first_port);

}  // namespace vontar::sharing
