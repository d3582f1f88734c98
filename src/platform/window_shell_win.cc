// Windows has no embedded web view in this build (the WebView2 SDK is the later path, see
// docs/windows-webview2.md): the window is the application browser of app_window.h, and the
// start-up goes there before it would come here.
#include "platform/window_shell.h"

namespace vontar::platform {

// A graphical program on Windows always starts inside a desktop session.
bool display_available() { return true; }

std::optional<std::string> run_window_shell(const WindowConfig&, const WindowHandlers&, const std::optional<SelfTest>&,
                                            SelfTestReport*) {
  return "la fenêtre intégrée n'existe pas dans cette version pour Windows.";
}

}  // namespace vontar::platform
