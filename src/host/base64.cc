/*
 * Turns standard-alphabet base64 text into bytes, or refuses it when it holds a character outside
 * the alphabet.
 */
#include "host/base64.h"

namespace vontar::host {

namespace {

int value_of(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::optional<std::string> decode_base64(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3 + 3);
  unsigned int buffer = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=') break;
    int v = value_of(c);
    if (v < 0) return std::nullopt;
    // Each character adds six bits and each full eight leave as a byte, so "TWE" gives "Ma" from
    // its first sixteen bits and drops the last two; `buffer` only needs its low bits, so older
    // bits may shift out.
    buffer = (buffer << 6) | static_cast<unsigned int>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xFF);
    }
  }
  return out;
}

}  // namespace vontar::host
