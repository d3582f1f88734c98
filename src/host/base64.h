// Base64 decoding with the standard alphabet (A-Z, a-z, 0-9, "+", "/"), as the page sends
// file contents. Decoding stops at the first "=" or at the end of the text; any other
// character, white space and line breaks included, is refused. Bits left over at the end
// that do not make a whole byte are dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vontar::host {

// The decoded bytes, or nullopt when the text holds a character outside the alphabet.
std::optional<std::string> decode_base64(std::string_view text);

}  // namespace vontar::host
