// The host executable's start-up failures: status 101, one French line, no window.
#include <gtest/gtest.h>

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

}  // namespace
