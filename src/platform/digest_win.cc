// CNG: BCryptHash with the SHA-256 provider, opened once (MinGW's headers lack the
// pseudo-handle BCRYPT_SHA256_ALG_HANDLE, so the provider is opened by name).
#include <windows.h>
// windows.h first: bcrypt.h needs its types.
#include <bcrypt.h>

#include <cstdlib>

#include "platform/digest.h"

namespace vontar::platform {

namespace {

BCRYPT_ALG_HANDLE sha256_provider() {
  static const BCRYPT_ALG_HANDLE provider = [] {
    BCRYPT_ALG_HANDLE opened = nullptr;
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&opened, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) opened = nullptr;
    return opened;
  }();
  return provider;
}

}  // namespace

std::string sha256_hex(std::string_view bytes) {
  unsigned char digest[32];
  BCRYPT_ALG_HANDLE provider = sha256_provider();
  // A token digest that could not be computed must never match anything: without the provider
  // (a system fault, not an input) the host cannot keep its sessions, so it stops.
  if (provider == nullptr || bytes.size() > 0xFFFFFFFFu ||
      !BCRYPT_SUCCESS(BCryptHash(provider, nullptr, 0, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())),
                                 static_cast<ULONG>(bytes.size()), digest, sizeof digest))) {
    std::abort();
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(sizeof digest * 2, '0');
  for (std::size_t i = 0; i < sizeof digest; ++i) {
    out[2 * i] = kDigits[digest[i] >> 4];
    out[2 * i + 1] = kDigits[digest[i] & 0x0F];
  }
  return out;
}

bool equal_in_constant_time(const void* a, const void* b, std::size_t size) {
  const volatile unsigned char* left = static_cast<const unsigned char*>(a);
  const volatile unsigned char* right = static_cast<const unsigned char*>(b);
  unsigned char difference = 0;
  for (std::size_t i = 0; i < size; ++i) difference |= left[i] ^ right[i];
  return difference == 0;
}

}  // namespace vontar::platform
