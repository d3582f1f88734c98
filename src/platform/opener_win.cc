// ShellExecuteW with the target as the file to open: no command line is built and no command
// interpreter runs, so "&", "|" or quotes in a name or a link start nothing.
#include <windows.h>
// windows.h first.
#include <shellapi.h>

#include "platform/opener.h"
#include "platform/system_error.h"
#include "platform/wide_text_win.h"

namespace vontar::platform {

std::optional<std::string> open_with_default_application(const std::string& target) {
  if (target.empty()) return describe_system_error(ERROR_FILE_NOT_FOUND);
  const std::wstring wide = to_wide(target);
  // Some handlers are COM objects; the shell asks for an initialised apartment on this thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = L"open";
  info.lpFile = wide.c_str();
  info.nShow = SW_SHOWNORMAL;
  const bool started = ShellExecuteExW(&info) != FALSE;
  const DWORD error = started ? 0 : GetLastError();
  if (SUCCEEDED(com)) CoUninitialize();
  if (started) return std::nullopt;
  return describe_system_error(static_cast<int>(error));
}

}  // namespace vontar::platform
