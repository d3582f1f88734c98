// FormatMessageW: the system's own text for a Win32 or Winsock error number, in the user's
// language, converted to UTF-8.
#include <windows.h>

#include "platform/system_error.h"
#include "platform/wide_text_win.h"

namespace vontar::platform {

std::string describe_system_error(int error_number) {
  wchar_t* buffer = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, static_cast<DWORD>(error_number), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length > 0 && buffer != nullptr ? std::wstring(buffer, length) : std::wstring();
  if (buffer != nullptr) LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' || text.back() == L'.'))
    text.pop_back();
  return text.empty() ? "erreur " + std::to_string(error_number) : to_utf8(text);
}

}  // namespace vontar::platform
