// The window shell as the host sees it on Linux: finds the window module beside the program or
// in its private library folder and loads it when the window opens (window_shell_module.h).
#include <dlfcn.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <variant>

#include "platform/window_shell.h"
#include "platform/window_shell_module.h"

namespace vontar::platform {

namespace {

// The folder of the running program, read from the kernel rather than argv[0] or PATH.
std::optional<std::filesystem::path> program_folder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  return program.parent_path();
}

// Loads the module once for the process; the entry point, or the reason it could not be loaded.
std::variant<VontarWindowShellRun, std::string> load_window_module() {
  const auto folder = program_folder();
  if (!folder) return std::string("dossier du programme introuvable");
  const std::array candidates = {*folder / kWindowModuleName,
                                 (*folder / kWindowModulePrivateFolder / kWindowModuleName).lexically_normal()};
  std::string reasons;
  for (const auto& path : candidates) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) continue;
    // RTLD_LOCAL: GTK's symbols stay the module's own. The module is never unloaded: GTK and
    // WebKit keep threads and global state for the rest of the process.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      const char* why = dlerror();
      reasons += (reasons.empty() ? "" : " ; ") + std::string(why != nullptr ? why : path.c_str());
      continue;
    }
    if (void* entry = dlsym(module, kWindowModuleEntry)) return reinterpret_cast<VontarWindowShellRun>(entry);
    reasons += (reasons.empty() ? "" : " ; ") + path.string() + " n'est pas le module de fenêtre attendu";
  }
  if (reasons.empty())
    reasons = std::string(kWindowModuleName) + " absent de " + candidates[0].parent_path().string() + " et de " +
              candidates[1].parent_path().string();
  return reasons;
}

}  // namespace

bool display_available() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

std::optional<std::string> run_window_shell(const WindowConfig& config, const WindowHandlers& handlers,
                                            const std::optional<SelfTest>& self_test, SelfTestReport* report) {
  auto loaded = load_window_module();
  if (auto* why = std::get_if<std::string>(&loaded)) {
    return "le module de la fenêtre n'a pas pu être chargé (" + *why + ").";
  }
  std::optional<std::string> outcome;
  const WindowShellCall call{&config, &handlers, &self_test, report, &outcome};
  std::get<VontarWindowShellRun>(loaded)(&call);
  return outcome;
}

}  // namespace vontar::platform
