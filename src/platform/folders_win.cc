// Folder rules for Windows: the variables first (read as UTF-16, so a user name with accents
// survives), then the shell's known folders, which hold even when the variables are missing.
#include <windows.h>
// windows.h first: the shell headers need its types.
#include <knownfolders.h>
#include <shlobj.h>

#include <cstdlib>
#include <system_error>

#include "platform/folders.h"
#include "platform/wide_text_win.h"

namespace vontar::platform {

namespace {

std::optional<std::filesystem::path> variable(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  if (value == nullptr || *value == L'\0') return std::nullopt;
  return std::filesystem::path(value);
}

std::optional<std::filesystem::path> known_folder(REFKNOWNFOLDERID id) {
  wchar_t* found = nullptr;
  std::optional<std::filesystem::path> folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &found)) && found != nullptr && *found != L'\0') {
    folder = std::filesystem::path(found);
  }
  CoTaskMemFree(found);
  return folder;
}

}  // namespace

std::filesystem::path documents_base_folder() {
  if (auto profile = variable(L"USERPROFILE")) return *profile / "Documents";
  if (auto local = variable(L"LOCALAPPDATA")) return *local;
  if (auto documents = known_folder(FOLDERID_Documents)) return *documents;
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  return ec ? std::filesystem::path(L"C:\\Windows\\Temp") : temp;
}

std::optional<std::filesystem::path> local_app_data_folder() { return local_app_data_folder_in(environment_variable); }

std::optional<std::string> environment_variable(const char* name) {
  const wchar_t* value = _wgetenv(to_wide(name).c_str());
  if (value == nullptr) return std::nullopt;
  return to_utf8(value);
}

std::optional<std::filesystem::path> local_app_data_folder_in(const VariableLookup& variables) {
  if (auto local = variables("LOCALAPPDATA"); local && !local->empty()) return std::filesystem::path(to_wide(*local));
  return known_folder(FOLDERID_LocalAppData);
}

}  // namespace vontar::platform
