// The page with its marker and the embedded files.
#include "sharing/front_end.h"

#include "sharing/text.h"

namespace vontar::sharing {
namespace {

Response not_found() { return plain_text(404, "Not Found"); }

Response serve_page(const FrontEndSource& source) {
  // The page is asked for without gzip because the marker must be put into its plain text; with an
  // empty lookup this gives 404.
  std::optional<Asset> page = source.assets ? source.assets("/index.html", false) : std::nullopt;
  if (!page) return plain_text(404, "index.html introuvable");
  return Response{200, std::string(kHtmlType), with_host_marker(repair_utf8(page->bytes)), nullptr};
}

}  // namespace

// For example, "<head></head>" becomes "<head>" followed by the marker, then "</head>"; every
// "</head>" gets its own marker.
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

Response serve_front_end(std::string_view path, const FrontEndSource& source, bool gzip_accepted) {
  constexpr std::string_view kJoin = "/rejoindre-equipe";
  // The slash after the prefix is required, so "/rejoindre-equipe/x" serves the page while
  // "/rejoindre-equipex" does not.
  if (path == "/" || path == kJoin ||
      (path.size() > kJoin.size() && path.substr(0, kJoin.size() + 1) == "/rejoindre-equipe/")) {
    return serve_page(source);
  }
  std::string_view rest = path;
  while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  // A path without any "." is taken as a page route of the front end and gets the page.
  if (rest.find('.') == std::string_view::npos) return serve_page(source);
  // Any "..", even inside a name such as "a..b.js", is refused before the lookup.
  if (rest.find("..") != std::string_view::npos) return not_found();

  const std::string name(rest);
  if (source.assets) {
    if (auto asset = source.assets("/" + name, gzip_accepted)) {
      // The last field carries whether the stored bytes are gzip-coded, as the lookup reported
      // them.
      return Response{200, std::move(asset->content_type), std::move(asset->bytes), nullptr, asset->gzip};
    }
  }
  return not_found();
}

}  // namespace vontar::sharing
