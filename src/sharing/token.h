// Session tokens: 256 bits from the system's CSPRNG, written as 64 lower-case hexadecimal digits
// and sent once to the collaborator. The host keeps only each token's SHA-256 digest (64
// lower-case hex digits) and checks a bearer token by hashing it and comparing digests in
// constant time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vontar::sharing {

// A fresh token, or nothing when the random source fails.
std::optional<std::string> new_session_token();

// SHA-256 of the token's bytes, as 64 lower-case hexadecimal digits.
std::string token_digest(std::string_view token);

// True when both texts have the same length and the same bytes, compared without stopping at
// the first difference. An empty text never matches.
bool constant_time_equal(std::string_view a, std::string_view b);

}  // namespace vontar::sharing
