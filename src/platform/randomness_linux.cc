// getrandom(2): blocks only until the kernel pool is first initialised, never fails later.
#include <sys/random.h>

#include <cerrno>
#include <vector>

#include "platform/randomness.h"

namespace vontar::platform {

std::optional<std::string> random_hex(std::size_t byte_count) {
  std::vector<unsigned char> bytes(byte_count);
  std::size_t filled = 0;
  while (filled < byte_count) {
    ssize_t n = getrandom(bytes.data() + filled, byte_count - filled, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    filled += static_cast<std::size_t>(n);
  }
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(byte_count * 2);
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

}  // namespace vontar::platform
