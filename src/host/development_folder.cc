// Safe reads from the development folder.
#include "host/development_folder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vontar::host {
namespace {

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The file `name` names inside the folder, or nothing when it would leave the folder.
std::optional<std::filesystem::path> path_inside(const std::filesystem::path& folder, std::string_view name) {
  // A NUL byte would cut the name short at the system call and name another file; a drive letter
  // or a backslash names something else than a file below the folder on Windows.
  if (name.find_first_of(std::string_view(":\\\0", 3)) != std::string_view::npos) return std::nullopt;
  if (name.find("..") != std::string_view::npos) return std::nullopt;
  std::error_code error;
  const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
  if (error) return std::nullopt;
  // Resolved, so that a link inside the folder that points outside it is refused as well.
  const std::filesystem::path file = std::filesystem::weakly_canonical(folder / std::string(name), error);
  if (error) return std::nullopt;
  const std::filesystem::path inside = file.lexically_relative(root);
  if (inside.empty() || *inside.begin() == ".." || inside == ".") return std::nullopt;
  return file;
}

}  // namespace

std::filesystem::path development_folder() {
#ifdef NDEBUG
  return {};
#else
  return "../dist";
#endif
}

std::optional<DevelopmentFile> read_development_file(const std::filesystem::path& folder, std::string_view name) {
  if (folder.empty()) return std::nullopt;
  std::optional<std::filesystem::path> file = path_inside(folder, name);
  if (!file) return std::nullopt;
  std::error_code error;
  if (!std::filesystem::is_regular_file(*file, error)) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return DevelopmentFile{std::string(content_type_for(name)), bytes.str()};
}

std::string_view content_type_for(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
  if (lower.size() < 3) return "application/octet-stream";
  if (ends_with(lower, ".html")) return "text/html; charset=utf-8";
  if (ends_with(lower, ".js") || ends_with(lower, ".mjs")) return "application/javascript; charset=utf-8";
  if (ends_with(lower, ".css")) return "text/css; charset=utf-8";
  if (ends_with(lower, ".svg")) return "image/svg+xml";
  if (ends_with(lower, ".png")) return "image/png";
  if (ends_with(lower, ".jpg") || ends_with(lower, ".jpeg")) return "image/jpeg";
  if (ends_with(lower, ".json")) return "application/json; charset=utf-8";
  if (ends_with(lower, ".woff2")) return "font/woff2";
  if (ends_with(lower, ".ico")) return "image/x-icon";
  return "application/octet-stream";
}

}  // namespace vontar::host
