// POSIX implementation of the whole-file replacement.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "atomic_file.h"

namespace vontar::sharing {

bool replace_file_whole(const std::filesystem::path& target, std::string_view contents) {
  // The temporary file sits beside the target, e.g. "state.json" gives "state.json.XXXXXX" with
  // the X's replaced by mkstemp, so the rename stays on one file system.
  std::string temp = (target.parent_path() / (target.filename().string() + ".XXXXXX")).string();
  int fd = mkstemp(temp.data());  // created with mode 0600
  if (fd < 0) return false;
  bool ok = fchmod(fd, S_IRUSR | S_IWUSR) == 0;
  std::size_t written = 0;
  while (ok && written < contents.size()) {
    ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
    // An interrupted write is retried, a short one continues where it stopped, and a write of zero
    // bytes counts as failure.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else written += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(temp.c_str(), target.c_str()) != 0) ok = false;
  // On any failure the temporary file is removed and the target is left untouched.
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace vontar::sharing
