// UTF-8 repair, trimming, lower-casing and time formatting for the sharing server.
#include "sharing/text.h"

#include <cstdio>

#include "platform/text_case.h"

namespace vontar::sharing {
namespace {

// The UTF-8 encoding of U+FFFD, the replacement character. It is written once for each invalid
// subpart of the input.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Encodes a code point in 1 to 4 bytes chosen by its range. Example: 0xE9 gives C3 A9. Callers
// pass code points taken from valid text or from the lower-casing table.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes the code point at `i` of a valid UTF-8 text and advances `i`.
char32_t next_code_point(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  // The length comes from the lead byte alone. A sequence cut off by the end of the text is
  // shortened to what remains, so `i` never passes the end.
  if (i + len > s.size()) len = s.size() - i;
  char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += len;
  return cp;
}

// Covers the ASCII controls 9 to 13, space, U+0085, the no-break spaces, the Unicode space
// separators and U+FEFF, so a leading byte order mark is trimmed too.
bool is_unicode_space(char32_t cp) {
  switch (cp) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF: return true;
    default: return cp >= 0x2000 && cp <= 0x200A;
  }
}

bool is_ascii_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Keeps well-formed UTF-8 as it is. The per-lead-byte ranges refuse overlong forms (E0 with a
// second byte below A0, F0 below 90), surrogates (ED above 9F) and values beyond U+10FFFF (F4
// above 8F). Example: E2 82 followed by "A" gives one replacement character, then "A".
std::string repair_utf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF)
      len = 2;
    else if (b == 0xE0) {
      len = 3;
      lo = 0xA0;
    } else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF)
      len = 3;
    else if (b == 0xED) {
      len = 3;
      hi = 0x9F;
    } else if (b == 0xF0) {
      len = 4;
      lo = 0x90;
    } else if (b >= 0xF1 && b <= 0xF3)
      len = 4;
    else if (b == 0xF4) {
      len = 4;
      hi = 0x8F;
    }
    // Continuation bytes, and the bytes C0, C1 and F5 to FF, cannot start a sequence, so each one
    // is replaced on its own.
    if (len == 0) {
      out += kReplacement;
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool complete = true;
    for (std::size_t k = 1; k < len; ++k, ++j) {
      if (j >= s.size()) {
        complete = false;
        break;
      }
      auto c = static_cast<unsigned char>(s[j]);
      // Only the second byte has a narrowed range; every later byte accepts any continuation byte
      // from 80 to BF.
      unsigned char l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
      if (c < l || c > h) {
        complete = false;
        break;
      }
    }
    if (complete) {
      out.append(s.substr(i, len));
      i += len;
    } else {
      out += kReplacement;
      i = j;  // the valid prefix counts as one invalid subpart
    }
  }
  return out;
}

// "+" becomes a space and %XX becomes its byte. A "%" not followed by two hex digits is kept as it
// is. The bytes are repaired afterwards, so "%FF" comes out as U+FFFD.
std::string decode_form_value(std::string_view raw) {
  std::string bytes;
  bytes.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '+') {
      bytes += ' ';
    } else if (c == '%' && i + 2 < raw.size() && hex_value(raw[i + 1]) >= 0 && hex_value(raw[i + 2]) >= 0) {
      bytes += static_cast<char>(hex_value(raw[i + 1]) * 16 + hex_value(raw[i + 2]));
      i += 2;
    } else {
      bytes += c;
    }
  }
  return repair_utf8(bytes);
}

// Walks code points forward from the start. From the end, it steps back over continuation bytes to
// each lead byte. It stops at the first non-space on each side and returns a view into `text`, so
// `text` must be valid UTF-8 and must outlive the result.
std::string_view trim(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t next = start;
    if (!is_unicode_space(next_code_point(text, next))) break;
    start = next;
  }
  std::size_t end = text.size();
  while (end > start) {
    std::size_t begin = end - 1;
    while (begin > start && (static_cast<unsigned char>(text[begin]) & 0xC0) == 0x80) --begin;
    std::size_t probe = begin;
    if (!is_unicode_space(next_code_point(text, probe))) break;
    end = begin;
  }
  return text.substr(start, end - start);
}

// Removes only the six ASCII white-space bytes; the bytes of multibyte characters are never
// touched.
std::string_view trim_ascii(std::string_view text) {
  while (!text.empty() && is_ascii_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_ascii_space(text.back())) text.remove_suffix(1);
  return text;
}

// Repairs the text first, because next_code_point expects valid UTF-8. ASCII is lowered here;
// other code points are lowered through platform::lower_case_code_point.
std::string lower_case(std::string_view text) {
  std::string valid = repair_utf8(text);
  std::string out;
  out.reserve(valid.size());
  std::size_t i = 0;
  while (i < valid.size()) {
    char32_t cp = next_code_point(valid, i);
    if (cp == 0x130) {  // capital I with dot above lowers to i followed by the combining dot
      out += 'i';
      append_utf8(out, 0x307);
      continue;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp >= 'A' && cp <= 'Z' ? cp + 32 : cp);
    } else {
      append_utf8(out, platform::lower_case_code_point(cp));
    }
  }
  return out;
}

// Changes only a to z (and A to Z below); the bytes of UTF-8 sequences are all 0x80 or above and
// stay unchanged.
std::string ascii_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

// Splits the time into whole days and milliseconds within the day. A negative remainder moves into
// the previous day, so -1 ms gives day -1 and 86 399 999 ms, that is 1969-12-31T23:59:59.999Z.
std::string iso_utc_ms(std::int64_t ms) {
  std::int64_t days = ms / 86400000;
  std::int64_t rest = ms % 86400000;
  if (rest < 0) {
    rest += 86400000;
    --days;
  }
  // Civil date from days since 1970-01-01 (proleptic Gregorian calendar).
  std::int64_t z = days + 719468;
  // Eras are 400-year cycles of 146097 days, floor-divided so that negative days work. Years start
  // on 1 March. Example: day 0 gives z 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10, so
  // month 1 and day 1; year 1969 is then raised to 1970.
  std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  std::int64_t doe = z - era * 146097;
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t y = yoe + era * 400;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::int64_t mp = (5 * doy + 2) / 153;
  std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
  std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%03lldZ", static_cast<long long>(y),
                static_cast<long long>(m), static_cast<long long>(d), static_cast<long long>(rest / 3600000),
                static_cast<long long>(rest / 60000 % 60), static_cast<long long>(rest / 1000 % 60),
                static_cast<long long>(rest % 1000));
  return buf;
}

// Counts code points, not bytes: "été" with a count of 2 gives "ét", which is 3 bytes. A count
// beyond the end gives the whole text.
std::string first_characters(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < count && i < text.size(); ++n) next_code_point(text, i);
  return std::string(text.substr(0, i));
}

}  // namespace vontar::sharing
