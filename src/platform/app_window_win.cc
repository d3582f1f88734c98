// Microsoft Edge in application mode: found through the registry's App Paths (where Edge
// registers itself, per machine or per user), else in its usual folders; started directly with
// CreateProcessW and an argument line quoted by the rules Edge parses it with, never through a
// command interpreter. Edge's own profile folder makes the started process the browser process
// of that profile, so it lives exactly as long as the application's window.
#include <windows.h>

#include <cstdlib>
#include <vector>

#include "platform/app_window.h"
#include "platform/opener.h"
#include "platform/system_error.h"
#include "platform/wide_text_win.h"

namespace vontar::platform {

namespace {

bool is_file(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::optional<std::wstring> registered_edge(HKEY root) {
  wchar_t value[MAX_PATH * 2] = {};
  DWORD size = sizeof value;
  if (RegGetValueW(root, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\msedge.exe", nullptr, RRF_RT_REG_SZ,
                   nullptr, value, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::wstring path(value);
  if (path.size() >= 2 && path.front() == L'"' && path.back() == L'"') path = path.substr(1, path.size() - 2);
  return is_file(path) ? std::optional<std::wstring>(path) : std::nullopt;
}

std::optional<std::wstring> find_edge() {
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    if (auto found = registered_edge(root)) return found;
  }
  for (const wchar_t* variable : {L"ProgramFiles(x86)", L"ProgramFiles", L"LOCALAPPDATA"}) {
    const wchar_t* base = _wgetenv(variable);
    if (base == nullptr || *base == L'\0') continue;
    const std::wstring candidate = std::wstring(base) + L"\\Microsoft\\Edge\\Application\\msedge.exe";
    if (is_file(candidate)) return candidate;
  }
  return std::nullopt;
}

// One argument quoted for CommandLineToArgvW and the C runtime: backslashes are literal except
// before a quote, where they and the quote are escaped.
void append_argument(std::wstring& line, const std::wstring& argument) {
  if (!line.empty()) line += L' ';
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += argument;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

}  // namespace

bool window_is_app_browser() { return true; }

std::optional<std::string> run_app_window(const AppWindowConfig& config) {
  const std::optional<std::wstring> edge = find_edge();
  if (!edge) {
    if (auto error = open_with_default_application(config.address)) return error;
    MessageBoxW(nullptr, to_wide(config.fallback_message).c_str(), to_wide(config.title).c_str(),
                MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
    return std::nullopt;
  }
  std::error_code ignored;
  std::filesystem::create_directories(config.profile_folder, ignored);
  std::wstring line;
  append_argument(line, *edge);
  append_argument(line, L"--app=" + to_wide(config.address));
  append_argument(line, L"--user-data-dir=" + config.profile_folder.native());
  append_argument(line, L"--window-size=" + std::to_wstring(config.width) + L"," + std::to_wstring(config.height));
  append_argument(line, L"--no-first-run");
  append_argument(line, L"--no-default-browser-check");
  std::vector<wchar_t> writable(line.begin(), line.end());
  writable.push_back(L'\0');

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(edge->c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return describe_system_error(static_cast<int>(GetLastError()));
  }
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hProcess);
  return std::nullopt;
}

}  // namespace vontar::platform
