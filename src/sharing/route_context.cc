// The real clock and token source.
#include "sharing/route_context.h"

#include <chrono>

#include "sharing/token.h"

namespace vontar::sharing {

RouteContext system_route_context() {
  RouteContext context;
  // System wall-clock time, so a change to the device clock shifts it too.
  context.now_ms = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  // Whatever optional new_session_token returns is passed through as it is; save_state stays
  // empty, so save() does nothing.
  context.new_token = [] { return new_session_token(); };
  return context;
}

}  // namespace vontar::sharing
