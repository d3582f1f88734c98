// BCryptGenRandom with the system's preferred generator: no algorithm handle to open or keep.
#include <windows.h>
// windows.h first: bcrypt.h needs its types.
#include <bcrypt.h>

#include <vector>

#include "platform/randomness.h"

namespace vontar::platform {

std::optional<std::string> random_hex(std::size_t byte_count) {
  std::vector<unsigned char> bytes(byte_count);
  std::size_t filled = 0;
  while (filled < byte_count) {
    const ULONG chunk = static_cast<ULONG>(std::min<std::size_t>(byte_count - filled, 1u << 20));
    if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, bytes.data() + filled, chunk, BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
      return std::nullopt;
    filled += chunk;
  }
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(byte_count * 2);
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  SecureZeroMemory(bytes.data(), bytes.size());
  return out;
}

}  // namespace vontar::platform
