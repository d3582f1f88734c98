/*
 * Cleans a name in two passes. A byte walk keeps allowed ASCII bytes and writes one "_" for each
 * other ASCII byte and for each UTF-8 sequence or stray byte. Then spaces and dots are trimmed
 * from both ends, and a result still holding ".." falls back.
 */
#include "host/name_cleaning.h"

namespace vontar::host {

namespace {

bool kept(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
         c == '-' || c == '.';
}

// Length of the well-formed UTF-8 sequence starting at `s[i]`, or 1 for a stray byte.
std::size_t utf8_length(std::string_view s, std::size_t i) {
  auto b = static_cast<unsigned char>(s[i]);
  // The lead byte gives the length: F0–F4 four, E0–EF three, C2–DF two, anything else one. Bytes
  // F5–FF also land on three here, so the next line resets them to one; "é" as C3 A9 gives 2, one
  // "_".
  std::size_t n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 1;
  if (b >= 0xF5) n = 1;
  if (n == 1 || i + n > s.size()) return 1;
  for (std::size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

}  // namespace

std::string clean_name(std::string_view name, std::string_view fallback) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x80) {
      out += kept(c) ? static_cast<char>(c) : '_';
      ++i;
    } else {
      out += '_';
      i += utf8_length(name, i);
    }
  }
  // Only spaces can be left as white space after step 1.
  std::size_t first = out.find_first_not_of(' ');
  if (first == std::string::npos) return std::string(fallback);
  // Spaces are trimmed before dots, so " .a. " becomes ".a." and then "a".
  out = out.substr(first, out.find_last_not_of(' ') - first + 1);
  first = out.find_first_not_of('.');
  if (first == std::string::npos) return std::string(fallback);
  out = out.substr(first, out.find_last_not_of('.') - first + 1);
  // A ".." inside the name, as in "a..b", gives the fallback although it holds no separator.
  if (out.empty() || out.find("..") != std::string::npos) return std::string(fallback);
  return out;
}

}  // namespace vontar::host
