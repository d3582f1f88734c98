// Replacing a file whole: the text goes to a temporary file in the same folder, created readable
// and writable by its owner only, which is then renamed over the target, so a reader sees the old
// file or the new one, never half of one. The text and then the rename are synced to the disk, so
// that a power cut does not lose the file either.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vontar::platform {

// False when any step failed; the target is then left as it was.
bool replace_file_whole(const std::filesystem::path& target, std::string_view contents);

// The same, telling why: nullopt once replaced, else the system's description of the step that
// failed (e.g. "Is a directory" when the target is a folder).
std::optional<std::string> replace_file_whole_or_why(const std::filesystem::path& target, std::string_view contents);

// Removes the temporary files a replacement cut short (a crash between creation and rename) left
// beside `target`: names of `target`, a dot and six letters or digits.
// REQUIRES: no replacement of `target` is under way.
void remove_stale_temp_files(const std::filesystem::path& target);

// A file that only grows at its end, for a journal: each append is on the disk when it returns.
// One writer at a time (the caller serialises). Created readable and writable by its owner only.
class AppendFile {
 public:
  // Opens `path`, creating it when missing, and cuts it to its first `keep` bytes (a torn tail
  // already read past). Nothing and the system's description when it cannot.
  static std::unique_ptr<AppendFile> open(const std::filesystem::path& path, std::uint64_t keep, std::string& why);
  ~AppendFile();
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // Writes `bytes` at the end and syncs them. On failure the file is cut back to where it ended,
  // so that the next append starts on a boundary of the caller's own; nullopt once on the disk.
  std::optional<std::string> append_synced(std::string_view bytes);
  // Empties the file, synced.
  std::optional<std::string> clear();
  std::uint64_t size() const { return size_; }

 private:
  AppendFile(std::intptr_t handle, std::uint64_t size) : handle_(handle), size_(size) {}
  std::intptr_t handle_;
  std::uint64_t size_;
};

}  // namespace vontar::platform
