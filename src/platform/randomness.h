// Secret random bytes from the operating system's CSPRNG.
#pragma once

#include <optional>
#include <string>

namespace vontar::platform {

// `byte_count` random bytes as lower-case hexadecimal; nullopt if the system source fails.
std::optional<std::string> random_hex(std::size_t byte_count);

}  // namespace vontar::platform
