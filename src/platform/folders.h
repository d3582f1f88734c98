// Where the host keeps what it writes for the user.
//   documents_base_folder(): USERPROFILE/Documents; else LOCALAPPDATA itself; else, on Linux,
//     the user's documents folder (XDG_DOCUMENTS_DIR, else $HOME/Documents); else the
//     system's temporary folder.
//   local_app_data_folder(): LOCALAPPDATA; else, on Linux, $XDG_DATA_HOME, else
//     $HOME/.local/share; nullopt when none of them is set.
// Variables set to an empty text count as unset. Read at each call, never cached.
#pragma once

#include <filesystem>
#include <optional>

namespace vontar::platform {

std::filesystem::path documents_base_folder();
std::optional<std::filesystem::path> local_app_data_folder();

}  // namespace vontar::platform
