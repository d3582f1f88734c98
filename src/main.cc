// VONTAR Orvanel Pro desktop host: creates the sharing runtime and the command table, builds
// the application context on a builder thread, then runs the window (or browser mode when
// asked with --navigateur or when there is no display). Any start-up failure ends the
// process with status 101 and one French line on the error stream.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string_view>

#include "host/app_context.h"
#include "host/bridge_message.h"
#include "host/browser_mode.h"
#include "host/command_table.h"
#include "platform/app_window.h"
#include "platform/builder_thread.h"
#include "platform/folders.h"
#include "platform/tcp.h"
#include "platform/window_shell.h"
#if VONTAR_AVEC_PARTAGE
#include "sharing/runtime.h"
#endif

namespace {

constexpr int kStartupFailure = 101;

int fail_start(const std::string& description) {
  std::fprintf(stderr, "Erreur au démarrage de l'application VONTAR : %s\n", description.c_str());
  return kStartupFailure;
}

// The window tests' hook: VONTAR_AUTOTEST_SCRIPT names a script to run in the loaded page,
// VONTAR_AUTOTEST_CAPTURE the PNG to write. Never set in normal use.
std::optional<vontar::platform::SelfTest> self_test_from_environment() {
  const char* script = std::getenv("VONTAR_AUTOTEST_SCRIPT");
  const char* capture = std::getenv("VONTAR_AUTOTEST_CAPTURE");
  if (script == nullptr || capture == nullptr) return std::nullopt;
  std::ifstream in(script, std::ios::binary);
  return vontar::platform::SelfTest{{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, capture};
}

// The application browser's window: 1200 × 800, with its profile beside the host's own data.
vontar::platform::AppWindowConfig app_window_config() {
  vontar::platform::AppWindowConfig config;
  if (auto local = vontar::platform::local_app_data_folder()) {
    config.profile_folder = *local / vontar::host::kApplicationId / "navigateur";
  }
  config.width = 1200;
  config.height = 800;
  config.title = "VONTAR Orvanel Pro";
  config.fallback_message =
      "Microsoft Edge est introuvable sur cet ordinateur : VONTAR Orvanel Pro s'ouvre dans votre navigateur "
      "habituel.\n\nGardez ce message ouvert tant que vous utilisez l'application ; fermez-le pour l'arrêter.";
  return config;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vontar;
  // The connection caps count on more open sockets than the usual default soft limit of 1024.
  platform::raise_open_file_limit();
  bool browser_mode = !platform::display_available();
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--navigateur") browser_mode = true;
  }

  std::unique_ptr<host::SharingRuntime> sharing;
#if VONTAR_AVEC_PARTAGE
  sharing = sharing::make_sharing_runtime(host::embedded_assets());
#endif
  const host::CommandTable commands(sharing.get());

  std::string data_folder;
  if (auto local = platform::local_app_data_folder()) {
    data_folder = (*local / host::kApplicationId / "vue-web").string();
  }
  host::AppContextResult built;
  constexpr std::size_t kBuilderStack = 8 * 1024 * 1024;
  const bool ran = platform::run_on_thread_with_stack(kBuilderStack, [&] {
    try {
      built = host::build_app_context(host::embedded_assets(), data_folder);
    } catch (const std::exception& e) {
      built.error = e.what();
    }
  });
  if (!ran) return fail_start("le fil de préparation de l'application n'a pas pu être créé.");
  if (!built.context) return fail_start(built.error);
  const host::AppContext& context = *built.context;

  if (browser_mode) return fail_start(host::run_browser_mode(commands, context.assets));
  if (platform::window_is_app_browser()) {
    const std::string error = host::run_browser_mode(commands, context.assets, app_window_config());
    return error.empty() ? 0 : fail_start(error);
  }

  platform::WindowHandlers handlers;
  handlers.serve = [&context](std::string_view path) { return host::serve_site_path(context.assets, path); };
  handlers.bridge = [&commands](std::string_view message) { return host::answer_bridge_message(commands, message); };
  const auto self_test = self_test_from_environment();
  platform::SelfTestReport report;
  if (auto error = platform::run_window_shell(context.window, handlers, self_test, &report)) return fail_start(*error);

  if (!self_test) return 0;
  std::printf("AUTOTEST_RESULTAT %s\nAUTOTEST_TAILLE_APRES_REDUCTION %d %d\nAUTOTEST_CAPTURE %s\n",
              report.result_json.c_str(), report.width_after_shrink, report.height_after_shrink,
              report.screenshot_written ? "ecrite" : "absente");
  if (!report.error.empty()) std::printf("AUTOTEST_ERREUR %s\n", report.error.c_str());
  return report.error.empty() && report.screenshot_written ? 0 : 1;
}
