// Browser mode (--navigateur, or no display): the owner's interface in the user's own browser.
// Serves on http://127.0.0.1:47819/ (fixed: the browser keeps the page's data per origin, so
// another port would show an empty application); a port already taken stops the start.
// The address printed carries this launch's secret key in its fragment (#cle=...), which the
// page keeps and sends with each command. The default browser is opened on it unless
// VONTAR_SANS_NAVIGATEUR is set to a non-empty value.
#pragma once

#include <optional>
#include <string>

#include "host/asset_table.h"
#include "host/command_table.h"
#include "platform/app_window.h"

namespace vontar::host {

inline constexpr int kBrowserModePort = 47819;

// Serves until the process ends. Returns only when the start failed, with the description
// of the failure for the start-up error text.
// With `window` (where the system's window is an application browser, platform/app_window.h),
// opens the interface there instead of in the default browser, and returns once that window is
// closed: an empty text then.
std::string run_browser_mode(const CommandTable& commands, const AssetLookup& assets,
                             const std::optional<platform::AppWindowConfig>& window = std::nullopt);

}  // namespace vontar::host
