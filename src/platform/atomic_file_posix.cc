// POSIX implementation of the whole-file replacement.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/atomic_file.h"
#include "platform/system_error.h"

namespace vontar::platform {
namespace {

constexpr std::size_t kTempLetters = 6;  // what mkostemp puts in place of "XXXXXX"

// Without this the rename itself may be lost at a power cut, leaving the old file.
void sync_folder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<std::string> replace_file_whole_or_why(const std::filesystem::path& target, std::string_view contents) {
  std::string temp = (target.parent_path() / (target.filename().string() + ".XXXXXX")).string();
  int fd = mkostemp(temp.data(), O_CLOEXEC);  // created with mode 0600
  if (fd < 0) return describe_system_error(errno);
  int error = fchmod(fd, S_IRUSR | S_IWUSR) == 0 ? 0 : errno;
  std::size_t written = 0;
  while (error == 0 && written < contents.size()) {
    ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      error = n < 0 ? errno : EIO;
    else
      written += static_cast<std::size_t>(n);
  }
  // The bytes must be on disk before the rename makes them the file, or a crash could leave an
  // empty file in place of the old one.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return describe_system_error(error);
  }
  sync_folder(target.parent_path());
  return std::nullopt;
}

bool replace_file_whole(const std::filesystem::path& target, std::string_view contents) {
  return !replace_file_whole_or_why(target, contents);
}

void remove_stale_temp_files(const std::filesystem::path& target) {
  const std::string prefix = target.filename().string() + ".";
  std::error_code error;
  std::filesystem::directory_iterator entries(target.parent_path(), error);
  if (error) return;
  for (const auto& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (name.size() != prefix.size() + kTempLetters || name.compare(0, prefix.size(), prefix) != 0) continue;
    bool generated = true;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
      if (!std::isalnum(static_cast<unsigned char>(name[i]))) generated = false;
    }
    std::error_code ignored;
    if (generated && entry.is_regular_file(ignored)) std::filesystem::remove(entry.path(), ignored);
  }
}

std::unique_ptr<AppendFile> AppendFile::open(const std::filesystem::path& path, std::uint64_t keep, std::string& why) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    why = describe_system_error(errno);
    return nullptr;
  }
  struct stat info {};
  int error = ::fstat(fd, &info) == 0 ? 0 : errno;
  const std::uint64_t size = error == 0 ? std::min<std::uint64_t>(keep, static_cast<std::uint64_t>(info.st_size)) : 0;
  if (error == 0 && static_cast<std::uint64_t>(info.st_size) != size) {
    if (::ftruncate(fd, static_cast<off_t>(size)) != 0 || ::fsync(fd) != 0) error = errno;
  }
  if (error != 0) {
    ::close(fd);
    why = describe_system_error(error);
    return nullptr;
  }
  // A new file's name must reach the disk too, or a crash could lose the whole journal.
  sync_folder(path.parent_path());
  return std::unique_ptr<AppendFile>(new AppendFile(fd, size));
}

AppendFile::~AppendFile() { ::close(static_cast<int>(handle_)); }

std::optional<std::string> AppendFile::append_synced(std::string_view bytes) {
  const int fd = static_cast<int>(handle_);
  std::size_t written = 0;
  int error = 0;
  while (error == 0 && written < bytes.size()) {
    ssize_t n = ::pwrite(fd, bytes.data() + written, bytes.size() - written, static_cast<off_t>(size_ + written));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      error = n < 0 ? errno : EIO;
    else
      written += static_cast<std::size_t>(n);
  }
  // fdatasync also writes the new length, without which the bytes could not be read back.
  if (error == 0 && ::fdatasync(fd) != 0) error = errno;
  if (error != 0) {
    if (::ftruncate(fd, static_cast<off_t>(size_)) == 0) ::fdatasync(fd);
    return describe_system_error(error);
  }
  size_ += bytes.size();
  return std::nullopt;
}

std::optional<std::string> AppendFile::clear() {
  const int fd = static_cast<int>(handle_);
  if (::ftruncate(fd, 0) != 0 || ::fdatasync(fd) != 0) return describe_system_error(errno);
  size_ = 0;
  return std::nullopt;
}

}  // namespace vontar::platform
