// The desktop window: one top-level window with the system web view, its pages served from
// the host's own URI scheme, and the command bridge as script messages with reply.
// The shell knows nothing of commands or assets: it asks the host through two callbacks,
// both called on the main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vontar::platform {

struct ServedFile {
  std::string content_type;
  std::string bytes;
};

struct WindowConfig {
  std::string label;  // "main"
  std::string title;
  int width = 0, height = 0;            // initial inner size, logical pixels
  int min_width = 0, min_height = 0;    // the window refuses to become smaller
  std::string scheme;                   // "vontar": registered as secure, so storage and crypto work
  std::string scheme_host;              // the only host the scheme serves
  std::string start_url;                // e.g. vontar://orvanel/index.html
  std::string content_security_policy;  // sent with every file served
  std::string message_name;             // the script message handler's name
  std::string bridge_script;            // run first in every page of the scheme
  std::string data_folder;              // the web view's storage; empty: kept in memory only
};

struct WindowHandlers {
  // The file at a site-root path ("/index.html"), or nullopt.
  std::function<std::optional<ServedFile>(std::string_view path)> serve;
  // One bridge message text in, its answer text out.
  std::function<std::string(std::string_view message)> bridge;
};

// A hidden check run by the window tests: once the start page has loaded, `script` runs as
// the body of an async function in the page; its result (as JSON), the window's size after an
// attempt to shrink it to 100 × 100, and a PNG of the window at `screenshot_path` are
// produced, then the window closes.
struct SelfTest {
  std::string script;
  std::string screenshot_path;
};
struct SelfTestReport {
  std::string result_json;  // "null" when the script failed; then `error` says why
  std::string error;
  int width_after_shrink = 0, height_after_shrink = 0;
  bool screenshot_written = false;
};

// Whether a graphical display is there to open a window on.
bool display_available();

// Opens the window and runs the event loop until it is closed. nullopt on a normal end;
// otherwise the description of why the shell could not start (no window is left).
// `report`, when a self-test is given, receives its outcome.
std::optional<std::string> run_window_shell(const WindowConfig& config, const WindowHandlers& handlers,
                                            const std::optional<SelfTest>& self_test, SelfTestReport* report);

}  // namespace vontar::platform
