// Replacing a file whole: the text goes to a temporary file in the same folder, created readable
// and writable by its owner only, which is then renamed over the target, so a reader sees the old
// file or the new one, never half of one. The text and then the rename are synced to the disk, so
// that a power cut does not lose the file either.
#pragma once

#include <filesystem>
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

}  // namespace vontar::platform
