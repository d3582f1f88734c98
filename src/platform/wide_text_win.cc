// MultiByteToWideChar and WideCharToMultiByte with the UTF-8 code page, whatever the system's
// ANSI code page is.
#include "platform/wide_text_win.h"

#include <windows.h>

#include <climits>

namespace vontar::platform {

std::wstring to_wide(std::string_view utf8) {
  // Empty input, and input too long for the API's int length, both give an empty string instead of
  // a partial conversion.
  if (utf8.empty() || utf8.size() > INT_MAX) return {};
  const int size = static_cast<int>(utf8.size());
  // This first pass has no buffer and only measures: it returns the number of UTF-16 units needed,
  // or 0 when the conversion fails.
  const int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(count), L'\0');
  if (count > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), count);
  return out;
}

std::string to_utf8(std::wstring_view wide) {
  if (wide.empty() || wide.size() > INT_MAX) return {};
  const int size = static_cast<int>(wide.size());
  // Same measure-then-fill pattern as to_wide, counting UTF-8 bytes instead; a count of 0 again
  // leaves the result empty.
  const int count = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(count), '\0');
  if (count > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, out.data(), count, nullptr, nullptr);
  return out;
}

}  // namespace vontar::platform
