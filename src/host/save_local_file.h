// enregistrer_fichier_local: writes a file the page produced (a PDF, a CSV, a backup) into the
// user's documents, in a folder of the application's own:
//   <documents base>/<clean folder name, default "VONTAR">/<clean file name,
//   default "document-vontar.pdf">
// The documents base is platform::documents_base_folder(). The content arrives as base64.
// Success: the full path (invalid UTF-8 replaced). Errors: "Caractère base64 invalide",
// "Création dossier impossible : <system>", "Écriture fichier impossible : <system>".
// When `open_after` is true the written file is handed to the default application; a failure
// to start it is ignored.
#pragma once

#include <string>

#include "host/command_reply.h"

namespace vontar::host {

struct SaveLocalFileRequest {
  std::string folder_name;     // dossierApp
  std::string file_name;       // nomFichier
  std::string content_base64;  // contenuBase64
  bool open_after = false;     // ouvrirApres
};

CommandReply save_local_file(const SaveLocalFileRequest& request);

}  // namespace vontar::host
