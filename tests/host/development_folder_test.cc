// The development folder: what a development build of browser mode may read from it, and what it
// never reads.
#include "host/development_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "test_support.h"

namespace {

using vontar::host::content_type_for;
using vontar::host::read_development_file;
using vontar::testing::TempDir;

std::string read(const std::filesystem::path& folder, std::string_view name) {
  auto file = read_development_file(folder, name);
  return file ? file->bytes : "(refusé)";
}

TEST(DevelopmentFolder, ReadsItsOwnFilesWithTheirTypes) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "dist" / "assets");
  std::ofstream(dir.path() / "dist" / "assets" / "dev.CSS") << "body{}";
  std::ofstream(dir.path() / "secret.json") << "{}";
  const auto dist = dir.path() / "dist";

  auto css = read_development_file(dist, "assets/dev.CSS");
  ASSERT_TRUE(css);
  EXPECT_EQ(css->bytes, "body{}");
  EXPECT_EQ(css->content_type, "text/css; charset=utf-8");
  for (std::string name : {"../secret.json", "assets/../../secret.json", "assets"}) {
    EXPECT_EQ(read(dist, name), "(refusé)") << name;
  }
  // Built with their lengths, so that the NUL byte stays in the name.
  EXPECT_EQ(read(dist, std::string("assets/dev.CSS\0x", 16)), "(refusé)");
  EXPECT_EQ(read(dist, std::string("assets/dev.CSS\0.png", 19)), "(refusé)");
  EXPECT_EQ(read({}, "assets/dev.CSS"), "(refusé)") << "no folder, nothing read";
}

TEST(DevelopmentFolder, ReadsNothingOutsideTheFolder) {
  TempDir dir;
  const std::filesystem::path dist = dir.path() / "dist";
  std::filesystem::create_directories(dist / "assets");
  std::ofstream(dir.path() / "secret.json") << "{}";
  std::ofstream(dist / "assets" / "app.js") << "app";
#ifdef _WIN32
  // MinGW's library makes no symbolic links (they need a right Windows users seldom have).
  GTEST_SKIP() << "no symbolic links on this system";
#endif
  std::filesystem::create_symlink(dir.path() / "secret.json", dist / "assets" / "lien.json");
  std::filesystem::create_symlink(dist / "assets" / "app.js", dist / "assets" / "alias.js");
  // Names that Linux takes as plain file names, but that other systems read as paths.
  std::ofstream(dist / "assets\\dos.js") << "dos";
  std::ofstream(dist / "c:lecteur.js") << "lecteur";

  EXPECT_EQ(read(dist, "assets/app.js"), "app");
  EXPECT_EQ(read(dist, "assets/alias.js"), "app") << "a link within the folder is read";
  for (std::string name : {"assets/lien.json", "assets\\dos.js", "c:lecteur.js"}) {
    EXPECT_EQ(read(dist, name), "(refusé)") << name;
  }
  // A development folder reached through a link still gives its own files.
  std::filesystem::create_directory_symlink(dist, dir.path() / "lien-dist");
  EXPECT_EQ(read(dir.path() / "lien-dist", "assets/app.js"), "app");
}

TEST(DevelopmentFolder, TakesContentTypesFromTheNameEnd) {
  struct Case {
    std::string name, type;
  };
  const Case cases[] = {
      {"a.html", "text/html; charset=utf-8"},
      {"a.JS", "application/javascript; charset=utf-8"},
      {"a.mjs", "application/javascript; charset=utf-8"},
      {"a.css", "text/css; charset=utf-8"},
      {"a.svg", "image/svg+xml"},
      {"a.png", "image/png"},
      {"a.jpg", "image/jpeg"},
      {"a.JPEG", "image/jpeg"},
      {"a.json", "application/json; charset=utf-8"},
      {"a.woff2", "font/woff2"},
      {"a.ico", "image/x-icon"},
      {"a.txt", "application/octet-stream"},
      {".js", "application/javascript; charset=utf-8"},
      {"js", "application/octet-stream"},
  };
  for (const Case& c : cases) EXPECT_EQ(content_type_for(c.name), c.type) << c.name;
}

TEST(DevelopmentFolder, IsReadOnlyByADevelopmentBuild) {
#ifdef NDEBUG
  EXPECT_TRUE(vontar::host::development_folder().empty());
#else
  EXPECT_EQ(vontar::host::development_folder(), "../dist");
#endif
}

}  // namespace
