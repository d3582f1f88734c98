// The built front end, embedded in the executable. Every file of dist/ is stored under its
// site-root path ("/index.html", "/assets/index-3f2a.js", "/icones/accueil.svg", ...) with its
// content type: a text file that gzip shrinks well is stored as the gzip stream that clients
// accepting gzip receive as is, any other file Brotli-compressed; a lookup for the plain bytes
// decompresses. The table is generated at build time (asset_generator.cc); lookups are
// thread-safe.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vontar::host {

struct Asset {
  std::string content_type;  // e.g. "text/html; charset=utf-8"
  std::string bytes;         // the file as it is in dist/, or its gzip stream when `gzip`
  bool gzip = false;         // only ever set when the lookup was told gzip is accepted
};

// The file stored under `path`, an exact site-root path with its leading "/" and no query;
// nullopt when there is none. With `gzip_accepted`, a file stored as gzip comes as that stream;
// otherwise, and for every other file, as its plain bytes.
// "/" is not an alias of "/index.html": callers map it.
std::optional<Asset> find_asset(std::string_view path, bool gzip_accepted = false);

// Every site-root path in the table, in ascending order.
std::vector<std::string_view> asset_paths();

// How servers receive the table, so that tests can hand them a table of their own. Same contract
// as find_asset; a table that holds no gzip stream may ignore the flag.
using AssetLookup = std::function<std::optional<Asset>(std::string_view path, bool gzip_accepted)>;

// The embedded table as an AssetLookup.
AssetLookup embedded_assets();

}  // namespace vontar::host
