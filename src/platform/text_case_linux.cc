// glibc's C.UTF-8 locale, made once: the same tables whatever locale the process runs in.
#include <locale.h>

#include <cwctype>

#include "platform/text_case.h"

namespace vontar::platform {

char32_t lower_case_code_point(char32_t code_point) {
  static const locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  if (loc == static_cast<locale_t>(nullptr)) return code_point;
  return static_cast<char32_t>(towlower_l(static_cast<wint_t>(code_point), loc));
}

}  // namespace vontar::platform
