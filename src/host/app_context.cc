#include "host/app_context.h"

#include "host/bridge_script.h"
#include "host/content_policy.h"

namespace vontar::host {

AppContextResult build_app_context(AssetLookup assets, const std::string& data_folder) {
  // The start page is decompressed once here, so a damaged table stops the start, not the page.
  if (!assets("/index.html", /*gzip_accepted=*/false))
    return {std::nullopt, "la page d'accueil index.html manque dans l'exécutable."};
  AppContext context;
  platform::WindowConfig& w = context.window;
  w.label = "main";
  w.title = kProductName;
  w.width = 1200;
  w.height = 800;
  w.min_width = 360;
  w.min_height = 560;
  w.scheme = kAssetScheme;
  w.scheme_host = kAssetHost;
  w.start_url = kStartPage;
  w.content_security_policy = content_security_policy();
  w.message_name = kScriptMessageName;
  w.bridge_script = window_bridge_script();
  w.data_folder = data_folder;
  context.assets = std::move(assets);
  return {std::move(context), {}};
}

std::optional<platform::ServedFile> serve_site_path(const AssetLookup& assets, std::string_view path) {
  // The window's scheme handler hands the web view the file itself, never a coded stream.
  auto asset = assets(path == "/" ? std::string_view("/index.html") : path, /*gzip_accepted=*/false);
  if (!asset) return std::nullopt;
  return platform::ServedFile{std::move(asset->content_type), std::move(asset->bytes)};
}

}  // namespace vontar::host
