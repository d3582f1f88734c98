// The host executable's start-up failures: status 101, one French line, no window.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/tcp.h"
#include "test_support.h"

namespace {

using vontar::testing::run_program;

TEST(Startup, ADisplayThatCannotBeOpenedStopsWithStatus101) {
  auto result = run_program({VONTAR_HOST_EXE}, {{"DISPLAY", ":9999"}, {"WAYLAND_DISPLAY", std::nullopt}});
  EXPECT_EQ(result.status, 101) << result.output;
  EXPECT_NE(result.output.find("Erreur au démarrage de l'application VONTAR : impossible d'ouvrir l'affichage "
                               "graphique « :9999 »."),
            std::string::npos)
      << result.output;
}

TEST(Startup, BrowserModeStopsWhenItsPortIsTaken) {
  // Whether this test or another program holds 47819, the port is taken for the host.
  auto holder = vontar::platform::TcpListener::listen_loopback(47819);
  vontar::testing::TempDir home;
  auto result = run_program({VONTAR_HOST_EXE, "--navigateur"},
                            {{"VONTAR_SANS_NAVIGATEUR", "1"}, {"USERPROFILE", home.path().string()}}, 10);
  EXPECT_EQ(result.status, 101) << result.output;
  EXPECT_NE(result.output.find("Erreur au démarrage de l'application VONTAR : le port 47819 de cette machine est "
                               "indisponible"),
            std::string::npos)
      << result.output;
  EXPECT_EQ(result.output.find("http://"), std::string::npos) << "an address was printed";
}

// The window's libraries are a module the host loads only when a window opens. The dynamic
// loader's own trace lists every library the process maps: browser mode, stopped here by its
// taken port once it has started, maps neither GTK nor WebKit.
TEST(Startup, BrowserModeMapsNoWindowLibrary) {
  auto holder = vontar::platform::TcpListener::listen_loopback(47819);
  vontar::testing::TempDir home;
  auto result =
      run_program({VONTAR_HOST_EXE, "--navigateur"},
                  {{"VONTAR_SANS_NAVIGATEUR", "1"}, {"USERPROFILE", home.path().string()}, {"LD_DEBUG", "files"}}, 10);
  EXPECT_EQ(result.status, 101) << result.output;
  EXPECT_NE(result.output.find("file=libc.so"), std::string::npos) << "no loader trace:\n" << result.output;
  for (const char* library : {"libgtk-3", "libwebkit2gtk", "libjavascriptcoregtk", "vontar-fenetre"}) {
    EXPECT_EQ(result.output.find(library), std::string::npos) << library << " mapped in browser mode";
  }
}

// A program whose window module is missing says so, with status 101, rather than failing to
// start for want of a library.
TEST(Startup, AMissingWindowModuleStopsWithStatus101) {
  vontar::testing::TempDir folder;
  const auto alone = folder.path() / "vontar-orvanel";
  std::filesystem::copy_file(VONTAR_HOST_EXE, alone);
  std::filesystem::permissions(alone, std::filesystem::perms::owner_all);
  auto result = run_program({alone.string()}, {{"DISPLAY", ":9999"}, {"WAYLAND_DISPLAY", std::nullopt}});
  EXPECT_EQ(result.status, 101) << result.output;
  EXPECT_NE(result.output.find("Erreur au démarrage de l'application VONTAR : le module de la fenêtre n'a pas pu "
                               "être chargé (vontar-fenetre.so absent de "),
            std::string::npos)
      << result.output;
}

}  // namespace
