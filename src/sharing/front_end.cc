// The page with its marker, embedded files and the development folder.
#include "sharing/front_end.h"

#include <fstream>
#include <sstream>

#include "sharing/text.h"

namespace vontar::sharing {
namespace {

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

Response not_found() { return plain_text(404, "Not Found"); }

Response serve_page(const FrontEndSource& source) {
  std::optional<Asset> page = source.assets ? source.assets("/index.html", false) : std::nullopt;
  if (!page) return plain_text(404, "index.html introuvable");
  return Response{200, std::string(kHtmlType), with_host_marker(repair_utf8(page->bytes)), nullptr};
}

// The file `name` names inside the development folder, or nothing when it would leave the folder.
std::optional<std::filesystem::path> dev_file_path(const std::filesystem::path& folder, const std::string& name) {
  // A NUL byte would cut the name short at the system call and name another file; a drive letter
  // or a backslash names something else than a file below the folder on Windows.
  if (name.find_first_of(std::string_view(":\\\0", 3)) != std::string::npos) return std::nullopt;
  std::error_code error;
  const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
  if (error) return std::nullopt;
  // Resolved, so that a link inside the folder that points outside it is refused as well.
  const std::filesystem::path file = std::filesystem::weakly_canonical(folder / name, error);
  if (error) return std::nullopt;
  const std::filesystem::path inside = file.lexically_relative(root);
  if (inside.empty() || *inside.begin() == ".." || inside == ".") return std::nullopt;
  return file;
}

std::optional<std::string> read_dev_file(const FrontEndSource& source, const std::string& name) {
  if (source.dev_folder.empty()) return std::nullopt;
  std::optional<std::filesystem::path> file = dev_file_path(source.dev_folder, name);
  if (!file) return std::nullopt;
  std::error_code error;
  if (!std::filesystem::is_regular_file(*file, error)) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

std::string with_host_marker(std::string_view html) {
  constexpr std::string_view kHeadEnd = "</head>";
  if (html.find(kHeadEnd) == std::string_view::npos) return std::string(kHostMarker) + std::string(html);
  std::string out;
  out.reserve(html.size() + 64);
  std::size_t pos = 0;
  while (true) {
    std::size_t at = html.find(kHeadEnd, pos);
    if (at == std::string_view::npos) break;
    out.append(html.substr(pos, at - pos));
    out += kHostMarker;
    out += kHeadEnd;
    pos = at + kHeadEnd.size();
  }
  out.append(html.substr(pos));
  return out;
}

std::string_view content_type_for(std::string_view name) {
  std::string lower = ascii_lower(name);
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

Response serve_front_end(std::string_view path, const FrontEndSource& source, bool gzip_accepted) {
  constexpr std::string_view kJoin = "/rejoindre-equipe";
  if (path == "/" || path == kJoin ||
      (path.size() > kJoin.size() && path.substr(0, kJoin.size() + 1) == "/rejoindre-equipe/")) {
    return serve_page(source);
  }
  std::string_view rest = path;
  while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  if (rest.find('.') == std::string_view::npos) return serve_page(source);
  if (rest.find("..") != std::string_view::npos) return not_found();

  const std::string name(rest);
  if (source.assets) {
    if (auto asset = source.assets("/" + name, gzip_accepted)) {
      return Response{200, std::move(asset->content_type), std::move(asset->bytes), nullptr, asset->gzip};
    }
  }
  if (auto bytes = read_dev_file(source, name)) {
    return Response{200, std::string(content_type_for(name)), std::move(*bytes), nullptr};
  }
  return not_found();
}

}  // namespace vontar::sharing
