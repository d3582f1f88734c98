// The built front end, embedded in the executable. Every file of dist/ is stored
// Brotli-compressed under its site-root path ("/index.html", "/assets/index-3f2a.js",
// "/icones/accueil.svg", ...) with its content type, and is decompressed on each lookup.
// The table is generated at build time (asset_generator.cc); lookups are thread-safe.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vontar::host {

struct Asset {
  std::string content_type;  // e.g. "text/html; charset=utf-8"
  std::string bytes;         // the file as it is in dist/, decompressed
};

// The file stored under `path`, an exact site-root path with its leading "/" and no query;
// nullopt when there is none. "/" is not an alias of "/index.html": callers map it.
std::optional<Asset> find_asset(std::string_view path);

// Every site-root path in the table, in ascending order.
std::vector<std::string_view> asset_paths();

// How servers receive the table, so that tests can hand them a table of their own.
using AssetLookup = std::function<std::optional<Asset>(std::string_view path)>;

// The embedded table as an AssetLookup.
AssetLookup embedded_assets();

}  // namespace vontar::host
