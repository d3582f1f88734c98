// Windows implementation of the whole-file replacement: a new temporary file beside the target,
// flushed to the disk, then moved over the target with MoveFileExW, which replaces it in one step
// and, with MOVEFILE_WRITE_THROUGH, returns only once the move itself is on the disk. The file
// inherits the folder's ACL: under the user's profile, the user's alone.
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>

#include "platform/atomic_file.h"
#include "platform/randomness.h"
#include "platform/system_error.h"

namespace vontar::platform {
namespace {

constexpr std::size_t kTempLetters = 6;  // the same shape as the POSIX build's temporary names
constexpr int kNameAttempts = 16;

// A new, empty temporary file beside `target`; INVALID_HANDLE_VALUE when none could be made.
HANDLE create_temp(const std::filesystem::path& target, std::wstring& name) {
  static constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::optional<std::string> random = random_hex(kTempLetters);
    if (!random) return INVALID_HANDLE_VALUE;
    std::wstring suffix;
    for (std::size_t i = 0; i < kTempLetters; ++i) {
      suffix += kLetters[std::stoul(random->substr(2 * i, 2), nullptr, 16) % (sizeof kLetters / sizeof *kLetters - 1)];
    }
    name = target.native() + L"." + suffix;
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

std::optional<std::string> replace_file_whole_or_why(const std::filesystem::path& target, std::string_view contents) {
  std::wstring temp;
  HANDLE file = create_temp(target, temp);
  if (file == INVALID_HANDLE_VALUE) return describe_system_error(static_cast<int>(GetLastError()));
  DWORD error = 0;
  std::size_t written = 0;
  while (error == 0 && written < contents.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(contents.size() - written, 1u << 30));
    DWORD n = 0;
    if (!WriteFile(file, contents.data() + written, chunk, &n, nullptr))
      error = GetLastError();
    else if (n == 0)
      error = ERROR_WRITE_FAULT;
    else
      written += n;
  }
  // The bytes must be on disk before the move makes them the file.
  if (error == 0 && !FlushFileBuffers(file)) error = GetLastError();
  if (!CloseHandle(file) && error == 0) error = GetLastError();
  if (error == 0 && !MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    error = GetLastError();
  if (error == 0) return std::nullopt;
  DeleteFileW(temp.c_str());
  return describe_system_error(static_cast<int>(error));
}

bool replace_file_whole(const std::filesystem::path& target, std::string_view contents) {
  return !replace_file_whole_or_why(target, contents);
}

void remove_stale_temp_files(const std::filesystem::path& target) {
  const std::wstring prefix = target.filename().native() + L".";
  std::error_code error;
  std::filesystem::directory_iterator entries(target.parent_path(), error);
  if (error) return;
  for (const auto& entry : entries) {
    const std::wstring name = entry.path().filename().native();
    if (name.size() != prefix.size() + kTempLetters || name.compare(0, prefix.size(), prefix) != 0) continue;
    bool generated = true;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
      if (name[i] > 127 || !std::isalnum(static_cast<unsigned char>(name[i]))) generated = false;
    }
    std::error_code ignored;
    if (generated && entry.is_regular_file(ignored)) std::filesystem::remove(entry.path(), ignored);
  }
}

// Shared like a POSIX file: a later opener (a new host while an old one still holds the file) must
// be able to take the journal over.
std::unique_ptr<AppendFile> AppendFile::open(const std::filesystem::path& path, std::uint64_t keep, std::string& why) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    why = describe_system_error(static_cast<int>(GetLastError()));
    return nullptr;
  }
  LARGE_INTEGER length{};
  DWORD error = GetFileSizeEx(file, &length) ? 0 : GetLastError();
  const std::uint64_t size =
      error == 0 ? std::min<std::uint64_t>(keep, static_cast<std::uint64_t>(length.QuadPart)) : 0;
  if (error == 0 && static_cast<std::uint64_t>(length.QuadPart) != size) {
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(size);
    if (!SetFilePointerEx(file, at, nullptr, FILE_BEGIN) || !SetEndOfFile(file) || !FlushFileBuffers(file))
      error = GetLastError();
  }
  if (error != 0) {
    CloseHandle(file);
    why = describe_system_error(static_cast<int>(error));
    return nullptr;
  }
  return std::unique_ptr<AppendFile>(new AppendFile(reinterpret_cast<std::intptr_t>(file), size));
}

AppendFile::~AppendFile() { CloseHandle(reinterpret_cast<HANDLE>(handle_)); }

namespace {

// Moves to `size` and makes it the end of the file.
bool cut_at(HANDLE file, std::uint64_t size) {
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(size);
  return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && SetEndOfFile(file);
}

}  // namespace

std::optional<std::string> AppendFile::append_synced(std::string_view bytes) {
  HANDLE file = reinterpret_cast<HANDLE>(handle_);
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(size_);
  DWORD error = SetFilePointerEx(file, at, nullptr, FILE_BEGIN) ? 0 : GetLastError();
  std::size_t written = 0;
  while (error == 0 && written < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1u << 30));
    DWORD n = 0;
    if (!WriteFile(file, bytes.data() + written, chunk, &n, nullptr))
      error = GetLastError();
    else if (n == 0)
      error = ERROR_WRITE_FAULT;
    else
      written += n;
  }
  if (error == 0 && !FlushFileBuffers(file)) error = GetLastError();
  if (error != 0) {
    if (cut_at(file, size_)) FlushFileBuffers(file);
    return describe_system_error(static_cast<int>(error));
  }
  size_ += bytes.size();
  return std::nullopt;
}

std::optional<std::string> AppendFile::clear() {
  HANDLE file = reinterpret_cast<HANDLE>(handle_);
  if (!cut_at(file, 0) || !FlushFileBuffers(file)) return describe_system_error(static_cast<int>(GetLastError()));
  size_ = 0;
  return std::nullopt;
}

}  // namespace vontar::platform
