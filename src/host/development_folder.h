// The front end's build folder (`../dist` from the working directory), which a development build
// of browser mode reads for files its embedded table lacks, so that a front end rebuilt alone can
// be tried without rebuilding the host. A release build never reads it, and the sharing server,
// which the whole Wi-Fi reaches, never does in any build: it would serve whatever lies there.
// A name holding "..", ":", a backslash or a NUL byte is never read, nor a file whose resolved
// path (links followed) lies outside the folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vontar::host {

// The folder browser mode falls back on: empty (none) in a release build.
std::filesystem::path development_folder();

struct DevelopmentFile {
  std::string content_type;
  std::string bytes;
};

// The file `name` (a site-root path without its leading "/") inside `folder`; nothing when it is
// missing, refused, or `folder` is empty.
std::optional<DevelopmentFile> read_development_file(const std::filesystem::path& folder, std::string_view name);

// Content type from the end of a file name.
std::string_view content_type_for(std::string_view name);

}  // namespace vontar::host
