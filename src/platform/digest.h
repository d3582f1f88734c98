// The two digest operations the servers need: SHA-256 (session tokens are kept as their digest)
// and a comparison of secrets whose time does not depend on where they differ.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vontar::platform {

// SHA-256 of `bytes`, as 64 lower-case hexadecimal digits.
std::string sha256_hex(std::string_view bytes);

// Whether the `size` bytes at `a` and `b` are equal, reading all of them whatever they hold.
bool equal_in_constant_time(const void* a, const void* b, std::size_t size);

}  // namespace vontar::platform
