// Replacing a file whole: the text goes to a temporary file in the same folder, created readable
// and writable by its owner only, which is then renamed over the target, so a reader sees the old
// file or the new one, never half of one.
#pragma once

#include <filesystem>
#include <string_view>

namespace vontar::sharing {

// False when any step failed; the target is then left as it was.
bool replace_file_whole(const std::filesystem::path& target, std::string_view contents);

}  // namespace vontar::sharing
