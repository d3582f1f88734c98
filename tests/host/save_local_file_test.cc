// enregistrer_fichier_local on the real file system.
#include "host/save_local_file.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

using vontar::host::save_local_file;
#ifndef _WIN32
using vontar::testing::FakeOpener;
#endif
using vontar::testing::read_file;
using vontar::testing::ScopedEnv;
using vontar::testing::TempDir;
namespace fs = std::filesystem;

// The request fields are, going by the calls: folder name, file name, base64 content, and whether
// to open the file afterwards. USERPROFILE points at a fresh folder, so the file must land under
// its Documents.
TEST(SaveLocalFile, WritesTheExactBytesUnderDocuments) {
  TempDir home;
  ScopedEnv env{{"USERPROFILE", home.path().string()}};
  // "AAEC/+3u" is 00 01 02 ff ed ee: a zero byte and high bytes survive unchanged.
  auto reply = save_local_file({"VONTAR Orvanel Pro", "Liste des invités.pdf", "AAEC/+3u", false});
  ASSERT_TRUE(reply.ok) << reply.error;
  // The two-byte "é" becomes a single "_", as name cleaning replaces each character outside plain
  // ASCII with one underscore.
  const fs::path expected = home.path() / "Documents" / "VONTAR Orvanel Pro" / "Liste des invit_s.pdf";
  EXPECT_EQ(reply.value, expected.string());
  EXPECT_EQ(read_file(expected), std::string("\x00\x01\x02\xff\xed\xee", 6));
}

// The folder name ".." cleans to the folder default, and "../secret.pdf" loses its slash and
// leading dot.
TEST(SaveLocalFile, ReplacesAnExistingFileAndCleansHostileNames) {
  TempDir home;
  ScopedEnv env{{"USERPROFILE", home.path().string()}};
  ASSERT_TRUE(save_local_file({"..", "../secret.pdf", "QUJDREVG", false}).ok);
  // The second content is shorter than the first. Reading exactly "ABC" afterwards shows the file
  // was replaced whole, with no tail left from the longer first write.
  auto reply = save_local_file({"..", "../secret.pdf", "QUJD", false});
  ASSERT_TRUE(reply.ok);
  const fs::path expected = home.path() / "Documents" / "VONTAR" / "_secret.pdf";
  EXPECT_EQ(reply.value, expected.string());
  EXPECT_EQ(read_file(expected), "ABC");
  // Nothing was written beside the profile folder, outside Documents.
  EXPECT_FALSE(fs::exists(home.path() / "secret.pdf"));
}

// With USERPROFILE unset, LOCALAPPDATA is used directly, with no Documents level. The file name
// "..." falls back to the file default.
TEST(SaveLocalFile, WithoutUserProfileGoesToLocalAppDataItself) {
  TempDir local;
  ScopedEnv env{{"USERPROFILE", std::nullopt}, {"LOCALAPPDATA", local.path().string()}};
  auto reply = save_local_file({"Équipe", "...", "QUI=", false});
  ASSERT_TRUE(reply.ok) << reply.error;
  EXPECT_EQ(reply.value, (local.path() / "_quipe" / "document-vontar.pdf").string());
  EXPECT_EQ(read_file(local.path() / "_quipe" / "document-vontar.pdf"), "AB");
}

TEST(SaveLocalFile, RefusesBadBase64AndWritesNothing) {
  TempDir home;
  ScopedEnv env{{"USERPROFILE", home.path().string()}};
  // The newline makes the whole content invalid.
  auto reply = save_local_file({"VONTAR", "a.pdf", "QUJD\nQUJD", false});
  EXPECT_FALSE(reply.ok);
  EXPECT_EQ(reply.error, "Caractère base64 invalide");
  // No Documents folder exists afterwards, so decoding fails before any folder is created.
  EXPECT_FALSE(fs::exists(home.path() / "Documents"));
}

TEST(SaveLocalFile, ReportsFolderAndWriteFailuresWithTheSystemText) {
  TempDir home;
  ScopedEnv env{{"USERPROFILE", home.path().string()}};
  // "Documents" is a file: the folder cannot be created.
  vontar::testing::write_file(home.path() / "Documents", "x");
  // A plain file named Documents stands where the folder must go. The error is the fixed prefix
  // followed by the system's non-empty text.
  auto folder = save_local_file({"VONTAR", "a.pdf", "QUJD", false});
  ASSERT_FALSE(folder.ok);
  EXPECT_TRUE(folder.error.starts_with("Création dossier impossible : ")) << folder.error;
  EXPECT_GT(folder.error.size(), std::string("Création dossier impossible : ").size());

  // The target is a folder: the file cannot be written.
  fs::remove(home.path() / "Documents");
  // A folder at the file's own path makes the write fail while folder creation succeeds, which
  // isolates the write error.
  fs::create_directories(home.path() / "Documents" / "VONTAR" / "a.pdf");
  auto write = save_local_file({"VONTAR", "a.pdf", "QUJD", false});
  ASSERT_FALSE(write.ok);
#ifdef _WIN32
  // Windows's own text for the refused move, in the system's language.
  EXPECT_TRUE(write.error.starts_with("Écriture fichier impossible : ")) << write.error;
  EXPECT_GT(write.error.size(), std::string("Écriture fichier impossible : ").size());
#else
  // On Linux the text after the prefix is the system's message for writing over a directory.
  EXPECT_EQ(write.error, "Écriture fichier impossible : Is a directory");
#endif
}

// A profile folder whose name is not ASCII (a user called Hélène): the file lands under it and
// the reply names it in UTF-8, on Windows too, where paths are UTF-16.
TEST(SaveLocalFile, KeepsAProfileFolderNameOutsideAscii) {
  TempDir home;
  // The u8 literal gives the folder a name with two accented letters, built on disk before the
  // save.
  const fs::path profile = home.path() / fs::path(u8"H\u00e9l\u00e8ne");
  fs::create_directories(profile);
  // utf8 turns the path into UTF-8 text, both for the variable and for the expected reply. On a
  // system with wide paths the native string would not compare equal.
  ScopedEnv env{{"USERPROFILE", vontar::testing::utf8(profile)}};
  auto reply = save_local_file({"VONTAR", "a.pdf", "QUJD", false});
  ASSERT_TRUE(reply.ok) << reply.error;
  const fs::path expected = profile / "Documents" / "VONTAR" / "a.pdf";
  EXPECT_EQ(reply.value, vontar::testing::utf8(expected));
  EXPECT_EQ(read_file(expected), "ABC");
}

#ifndef _WIN32
TEST(SaveLocalFile, OpensTheSavedFileOnlyWhenAsked) {
  TempDir home;
  ScopedEnv env{{"USERPROFILE", home.path().string()}};
  FakeOpener opener;
  auto quiet = save_local_file({"VONTAR", "a.pdf", "QUJD", false});
  ASSERT_TRUE(quiet.ok);
  // With the open flag false, no opener log appears within 0.5 s.
  EXPECT_FALSE(opener.wait_for_log(0.5).has_value());

  // The file name carries shell characters. The opener must still get the saved path, taken from
  // the reply, as one argument.
  auto reply = save_local_file({"VONTAR", "Facture & co $(x).pdf", "QUJD", true});
  ASSERT_TRUE(reply.ok);
  auto log = opener.wait_for_log();
  ASSERT_TRUE(log.has_value());
  EXPECT_NE(log->find("argc=1\narg=" + reply.value.get<std::string>() + "\n"), std::string::npos) << *log;
}

TEST(SaveLocalFile, AnOpenerThatCannotStartDoesNotFailTheSave) {
  TempDir home, empty;
  // PATH holds only an empty folder, so the opener cannot be found, yet the save itself must still
  // report success.
  ScopedEnv env{{"USERPROFILE", home.path().string()}, {"PATH", empty.path().string()}};
  auto reply = save_local_file({"VONTAR", "a.pdf", "QUJD", true});
  EXPECT_TRUE(reply.ok) << reply.error;
}
#endif  // the opener tests start Linux programs

}  // namespace
