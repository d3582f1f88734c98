#include "host/save_local_file.h"

#include <filesystem>

#include "host/base64.h"
#include "host/name_cleaning.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/opener.h"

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
  // Written whole or not at all: a file already there (a document saved again) is never left
  // cut short by a full disk or a crash.
  if (auto error = platform::replace_file_whole_or_why(target, *bytes)) {
    return CommandReply::failure("Écriture fichier impossible : " + *error);
  }

  // UTF-8 whatever the system's own path encoding (UTF-16 on Windows, where string() would
  // give the ANSI code page). The reply is serialised with invalid UTF-8 replaced, which covers
  // paths the file system stores as bytes outside Unicode.
  const std::u8string utf8 = target.u8string();
  const std::string path(utf8.begin(), utf8.end());
  if (request.open_after) (void)platform::open_with_default_application(path);
  return CommandReply::success(path);
}

}  // namespace vontar::host
