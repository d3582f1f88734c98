// Linux has its embedded web view (window_shell_gtk.cc): no application-mode browser window.
#include "platform/app_window.h"

namespace vontar::platform {

bool window_is_app_browser() { return false; }

std::optional<std::string> run_app_window(const AppWindowConfig&) {
  return "la fenêtre d'application par navigateur n'existe que sous Windows.";
}

}  // namespace vontar::platform
