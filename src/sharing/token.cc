// Token generation and digests through the platform's randomness and digest.
#include "sharing/token.h"

#include "platform/digest.h"
#include "platform/randomness.h"

namespace vontar::sharing {

std::optional<std::string> new_session_token() { return platform::random_hex(32); }

std::string token_digest(std::string_view token) { return platform::sha256_hex(token); }

bool constant_time_equal(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty() || a.size() != b.size()) return false;
  return platform::equal_in_constant_time(a.data(), b.data(), a.size());
}

}  // namespace vontar::sharing
