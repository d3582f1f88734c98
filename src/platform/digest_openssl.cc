// OpenSSL's libcrypto, as the rest of the Linux build.
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include "platform/digest.h"

namespace vontar::platform {

// Hashes the whole view with libcrypto's one-shot SHA256 into 32 bytes, then writes each byte as
// two lower-case hex digits, high nibble first, so the result is always 64 characters; e.g. byte
// 0xA7 becomes "a7".
std::string sha256_hex(std::string_view bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(sizeof digest * 2, '0');
  for (std::size_t i = 0; i < sizeof digest; ++i) {
    out[2 * i] = kDigits[digest[i] >> 4];
    out[2 * i + 1] = kDigits[digest[i] & 0x0F];
  }
  return out;
}

// CRYPTO_memcmp's running time does not depend on where the bytes differ; it returns 0 only when
// all `size` bytes match.
bool equal_in_constant_time(const void* a, const void* b, std::size_t size) { return CRYPTO_memcmp(a, b, size) == 0; }

}  // namespace vontar::platform
