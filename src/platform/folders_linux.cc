// Folder rules for Linux: the Windows variables first, so that a profile set up for the
// Windows build (and the tests) behaves the same, then the XDG equivalents.
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/folders.h"

namespace vontar::platform {

namespace {

std::optional<std::filesystem::path> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

}  // namespace

std::filesystem::path documents_base_folder() {
  if (auto profile = variable("USERPROFILE")) return *profile / "Documents";
  if (auto local = variable("LOCALAPPDATA")) return *local;
  if (auto documents = variable("XDG_DOCUMENTS_DIR")) return *documents;
  if (auto home = variable("HOME")) return *home / "Documents";
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  return ec ? std::filesystem::path("/tmp") : temp;
}

std::optional<std::filesystem::path> local_app_data_folder() { return local_app_data_folder_in(environment_variable); }

std::optional<std::string> environment_variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::optional<std::filesystem::path> local_app_data_folder_in(const VariableLookup& variables) {
  auto set = [&](const char* name) -> std::optional<std::filesystem::path> {
    auto value = variables(name);
    if (!value || value->empty()) return std::nullopt;
    return std::filesystem::path(*value);
  };
  if (auto local = set("LOCALAPPDATA")) return local;
  // The XDG rules ignore a relative value.
  if (auto data = set("XDG_DATA_HOME"); data && data->is_absolute()) return data;
  if (auto home = set("HOME")) return *home / ".local" / "share";
  return std::nullopt;
}

}  // namespace vontar::platform
