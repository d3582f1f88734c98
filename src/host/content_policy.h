// The names under which the page meets the host, and the Content-Security-Policy the host
// sends with every page and file it serves (the window's scheme and browser mode alike).
//   asset scheme:   vontar://orvanel/...   (the window's pages; registered as secure)
//   bridge:         script messages named "vontarPont"; in browser mode POST /vontar-pont/invoquer
//   page globals:   window.vontarHote.core.invoke (public), window.__VONTAR_PONT__.invoke (internal)
// The policy names the bridge and asset origins in their http and https localhost forms too,
// which the Windows web view uses for custom schemes.
#pragma once

#include <string>

namespace vontar::host {

inline constexpr const char* kAssetScheme = "vontar";
inline constexpr const char* kAssetHost = "orvanel";
inline constexpr const char* kStartPage = "vontar://orvanel/index.html";
inline constexpr const char* kScriptMessageName = "vontarPont";
inline constexpr const char* kHttpBridgePath = "/vontar-pont/invoquer";
inline constexpr const char* kHttpBridgeKeyHeader = "x-vontar-cle";

std::string content_security_policy();

}  // namespace vontar::host
