// The window where there is no embedded web view to use: a browser's own application window
// (no tabs, no address bar) on the host's loopback address. On Windows this is Microsoft Edge,
// present on every Windows 10 and 11 machine, with a profile folder of the application's own.
// The page's origin is the address's, so the address must never change between versions:
// the family's database is kept under it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vontar::platform {

struct AppWindowConfig {
  std::string address;                   // the page to open, with its launch key
  std::filesystem::path profile_folder;  // the browser's data for this application only
  int width = 0, height = 0;             // initial size, logical pixels
  std::string title;                     // of the fallback message
  // Shown when the application browser is missing and the default browser opened instead;
  // closing it ends the application, which then has no window of its own to close.
  std::string fallback_message;
};

// True where the application's window is an application-mode browser window rather than the
// embedded web view of window_shell.h.
bool window_is_app_browser();

// Opens the window and returns once the user has closed it (nullopt). When the application
// browser is missing, opens the address in the default browser, shows `fallback_message` and
// returns once that is closed. Otherwise returns the reason no window could be opened.
std::optional<std::string> run_app_window(const AppWindowConfig& config);

}  // namespace vontar::platform
