// Serving the front end to collaborators' browsers. "/", "/rejoindre-equipe" (and below it) and
// every path without a "." serve the page, `index.html` with the marker
// <meta name="vontar-wifi-host" content="1" /> that tells the front end it came from an owner
// device; a path with a "." serves that file from the embedded assets (gzip-coded, as stored,
// when the client accepts it), and from nowhere else: whatever the build, this server reads no
// file of the disk, since every device on the Wi-Fi reaches it. A name holding ".." is refused.
// The marked page is always sent plain: it is built per request and is small.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/asset_table.h"
#include "sharing/response.h"

namespace vontar::sharing {

// The embedded asset table's lookup: site-root path ("/index.html") → bytes (plain, or gzip when
// accepted and so stored) and type.
using Asset = host::Asset;
using AssetLookup = host::AssetLookup;

struct FrontEndSource {
  AssetLookup assets;  // may be empty: no embedded asset
};

inline constexpr std::string_view kHostMarker = "<meta name=\"vontar-wifi-host\" content=\"1\" />";

// GET or HEAD on a path that no API route answers. Needs no lock.
Response serve_front_end(std::string_view path, const FrontEndSource& source, bool gzip_accepted = false);

// The page text with the marker put before every </head> (or in front when there is none).
std::string with_host_marker(std::string_view html);

}  // namespace vontar::sharing
