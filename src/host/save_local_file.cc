#include "host/save_local_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "host/base64.h"
#include "host/name_cleaning.h"
#include "platform/folders.h"
#include "platform/opener.h"
#include "platform/system_error.h"

namespace vontar::host {

namespace fs = std::filesystem;

CommandReply save_local_file(const SaveLocalFileRequest& request) {
  const std::string folder = clean_name(request.folder_name, "VONTAR");
  const std::string file = clean_name(request.file_name, "document-vontar.pdf");
  std::optional<std::string> bytes = decode_base64(request.content_base64);
  if (!bytes) return CommandReply::failure("Caractère base64 invalide");

  const fs::path target_folder = platform::documents_base_folder() / folder;
  std::error_code ec;
  fs::create_directories(target_folder, ec);
  if (ec) return CommandReply::failure("Création dossier impossible : " + ec.message());

  const fs::path target = target_folder / file;
  std::FILE* out = std::fopen(target.c_str(), "wb");
  if (out == nullptr) {
    return CommandReply::failure("Écriture fichier impossible : " + platform::describe_system_error(errno));
  }
  bool written = std::fwrite(bytes->data(), 1, bytes->size(), out) == bytes->size();
  int write_error = errno;
  if (std::fclose(out) != 0 && written) {
    written = false;
    write_error = errno;
  }
  if (!written) {
    return CommandReply::failure("Écriture fichier impossible : " + platform::describe_system_error(write_error));
  }

  if (request.open_after) (void)platform::open_with_default_application(target.string());
  // The reply is serialised with invalid UTF-8 replaced, which covers paths the file system
  // stores as bytes outside Unicode.
  return CommandReply::success(target.string());
}

}  // namespace vontar::host
