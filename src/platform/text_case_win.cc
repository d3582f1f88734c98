// LCMapStringEx with the invariant locale, over the code point's UTF-16 form (one unit, or a
// surrogate pair beyond the basic plane).
#include <windows.h>

#include "platform/text_case.h"

namespace vontar::platform {

char32_t lower_case_code_point(char32_t code_point) {
  if (code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) return code_point;
  wchar_t in[2];
  int in_size = 1;
  if (code_point < 0x10000) {
    in[0] = static_cast<wchar_t>(code_point);
  } else {
    const char32_t v = code_point - 0x10000;
    in[0] = static_cast<wchar_t>(0xD800 + (v >> 10));
    in[1] = static_cast<wchar_t>(0xDC00 + (v & 0x3FF));
    in_size = 2;
  }
  wchar_t out[4];
  const int out_size = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, in, in_size, out, 4, nullptr, nullptr, 0);
  if (out_size == 1) return out[0];
  if (out_size == 2 && out[0] >= 0xD800 && out[0] <= 0xDBFF && out[1] >= 0xDC00 && out[1] <= 0xDFFF) {
    return 0x10000 + ((static_cast<char32_t>(out[0]) - 0xD800) << 10) + (static_cast<char32_t>(out[1]) - 0xDC00);
  }
  return code_point;
}

}  // namespace vontar::platform
