// The application context the window shell starts from: the fixed configuration of the
// product's window and the embedded front end it serves.
#pragma once

#include <optional>
#include <string>

#include "host/asset_table.h"
#include "platform/window_shell.h"

namespace vontar::host {

inline constexpr const char* kProductName = "VONTAR Orvanel Pro";
// VONTAR_VERSION comes from the build (package.json), the one place the version is written.
inline constexpr const char* kProductVersion = VONTAR_VERSION;
inline constexpr const char* kApplicationId = "com.vontar.orvanel";

struct AppContext {
  platform::WindowConfig window;
  AssetLookup assets;
};

// The context, or the French description of what is missing (e.g. the start page).
// `data_folder`: where the web view keeps the page's storage; empty: in memory only.
struct AppContextResult {
  std::optional<AppContext> context;
  std::string error;
};
AppContextResult build_app_context(AssetLookup assets, const std::string& data_folder);

// The file a site-root path names, "/" being the start page.
std::optional<platform::ServedFile> serve_site_path(const AssetLookup& assets, std::string_view path);

}  // namespace vontar::host
