/*
 * Serves the front end and the command bridge on a fixed local port, guarded by a random key. The
 * key is passed in the address's fragment. With a window configuration, an app window shows that
 * address on its own thread. Otherwise the address is printed and opened in the default browser.
 */
#include "host/browser_mode.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "host/bridge_message.h"
#include "host/browser_server.h"
#include "host/development_folder.h"
#include "platform/opener.h"
#include "platform/randomness.h"

namespace vontar::host {

std::string run_browser_mode(const CommandTable& commands, const AssetLookup& assets,
                             const std::optional<platform::AppWindowConfig>& window) {
  // Without a random key the mode cannot start, so the French reason is returned.
  std::optional<std::string> key = platform::random_hex(32);
  if (!key) return "la source de hasard du système ne répond pas.";

  auto opened = BrowserServer::open(
      kBrowserModePort, *key, assets,
      [&commands](std::string_view message) { return answer_bridge_message(commands, message); }, BrowserLimits{},
      development_folder());
  // Failing to open means the fixed port is taken, most likely by another running copy.
  if (auto* error = std::get_if<std::string>(&opened)) {
    return "le port " + std::to_string(kBrowserModePort) + " de cette machine est indisponible (" + *error +
           "). Une autre fenêtre de VONTAR Orvanel Pro est peut-être déjà ouverte : fermez-la puis relancez.";
  }
  BrowserServer& server = *std::get<0>(opened);

  // The key travels in the fragment after "#cle=", which the page reads.
  const std::string address = "http://127.0.0.1:" + std::to_string(kBrowserModePort) + "/#cle=" + *key;
  if (window) {
    platform::AppWindowConfig config = *window;
    config.address = address;
    std::optional<std::string> window_error;
    // The window runs on its own thread while this one serves. When run_app_window returns, the
    // server is stopped, and the thread is joined once run returns.
    std::thread window_thread([&] {
      window_error = platform::run_app_window(config);
      server.stop();
    });
    server.run();
    window_thread.join();
    return window_error ? "la fenêtre de l'application n'a pas pu s'ouvrir (" + *window_error + ")." : std::string();
  }

  std::printf("VONTAR Orvanel Pro (mode navigateur) : %s\n", address.c_str());
  // Setting VONTAR_SANS_NAVIGATEUR to any non-empty value keeps the browser closed, leaving only
  // the printed address.
  const char* no_browser = std::getenv("VONTAR_SANS_NAVIGATEUR");
  if (no_browser == nullptr || *no_browser == '\0') {
    if (platform::open_with_default_application(address)) {
      std::printf("Ouvrez cette adresse dans votre navigateur.\n");
    }
  }
  std::fflush(stdout);
  server.run();
  return {};
}

}  // namespace vontar::host
