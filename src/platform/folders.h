// Where the host keeps what it writes for the user.
//   documents_base_folder(): USERPROFILE/Documents; else LOCALAPPDATA itself; else, on Linux,
//     the user's documents folder (XDG_DOCUMENTS_DIR, else $HOME/Documents); else the
//     system's temporary folder.
//   local_app_data_folder(): LOCALAPPDATA; else, on Linux, $XDG_DATA_HOME when it is an
//     absolute path, else $HOME/.local/share; on Windows, the user's known local application
//     data folder; nullopt when none of them is there.
// Variables set to an empty text count as unset. Read at each call, never cached.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace vontar::platform {

std::filesystem::path documents_base_folder();
std::optional<std::filesystem::path> local_app_data_folder();

// An environment variable's value in UTF-8, whatever the system's own encoding; nullopt when it
// is unset.
std::optional<std::string> environment_variable(const char* name);

// local_app_data_folder()'s rule over `variables` (UTF-8 values) instead of the process's own.
using VariableLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::filesystem::path> local_app_data_folder_in(const VariableLookup& variables);

}  // namespace vontar::platform
