// The seam between the host and the Linux window module. GTK and WebKit map some 150 shared
// libraries into a process, which browser mode never uses; so the window shell is a module of
// its own (vontar-fenetre.so) that the host loads with dlopen only when a window opens.
// Host and module are built together by the same compiler, so the call carries the shell's own
// C++ types; only the entry point has C linkage, so that dlsym finds it by a plain name.
#pragma once

#include <optional>
#include <string>

#include "platform/window_shell.h"

namespace vontar::platform {

// The arguments of run_window_shell and the place for its result, in one block.
struct WindowShellCall {
  const WindowConfig* config = nullptr;
  const WindowHandlers* handlers = nullptr;
  const std::optional<SelfTest>* self_test = nullptr;
  SelfTestReport* report = nullptr;
  std::optional<std::string>* outcome = nullptr;  // what run_window_shell returns
};

// The module's file name, and where it is looked for: beside the program (the build tree),
// then in the program's private library folder (the installed package: /usr/bin and
// /usr/lib/vontar-orvanel). Only these absolute paths are tried, never the library search path.
inline constexpr const char* kWindowModuleName = "vontar-fenetre.so";
inline constexpr const char* kWindowModulePrivateFolder = "../lib/vontar-orvanel";
inline constexpr const char* kWindowModuleEntry = "vontar_window_shell_run";

}  // namespace vontar::platform

// The module's entry point: runs the window as run_window_shell does.
extern "C" {
using VontarWindowShellRun = void (*)(const vontar::platform::WindowShellCall*);
}
