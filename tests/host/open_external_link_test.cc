// ouvrir_url_externe: which links open, and that an accepted link reaches the opener as one
// argument of a directly started program, whatever it holds.
#include "host/open_external_link.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

using vontar::host::kLinkRefusal;
using vontar::host::open_external_link;
using vontar::testing::FakeOpener;
using vontar::testing::ScopedEnv;
using vontar::testing::TempDir;

// Each URL misses the allowed prefixes on one point: an upper-case scheme, plain http, no slash
// after the host, a longer host, user-info before the host, a leading space, a host without or
// with other letters than the prefix's, or a non-web scheme. The last three are a script, a local
// file and a bare program path.
TEST(OpenExternalLink, RefusesEverythingOutsideTheAllowedPrefixes) {
  FakeOpener opener;
  for (const char* url :
       {"HTTPS://wa.me/242061234567", "Https://wa.me/1", "http://wa.me/242061234567", "https://wa.me",
        "https://wa.me.example.com/", "https://wa.me@evil.example/", " https://wa.me/1", "https://vontar.example/",
        "https://WWW.vontar.example/", "https://www.vontar.example", "https://www.vontar.example.evil/",
        "javascript:alert(1)", "file:///etc/passwd", "/usr/bin/xterm", ""}) {
    auto reply = open_external_link(url);
    EXPECT_FALSE(reply.ok) << url;
    EXPECT_EQ(reply.error, kLinkRefusal) << url;
  }
  // The opener is checked once, after all refusals. Waiting 0.5 s with no log means no URL in the
  // loop started it.
  EXPECT_FALSE(opener.wait_for_log(0.5).has_value()) << "a refused link started the opener";
}

// A URL exactly equal to a prefix, with nothing after the final slash, is accepted.
TEST(OpenExternalLink, AcceptsTheBarePrefixes) {
  for (const char* url : {"https://wa.me/", "https://www.vontar.example/"}) {
    FakeOpener opener;
    auto reply = open_external_link(url);
    ASSERT_TRUE(reply.ok) << reply.error;
    EXPECT_TRUE(reply.value.is_null());
    auto log = opener.wait_for_log();
    ASSERT_TRUE(log.has_value()) << url;
    // The fake opener logs its argument count and each argument. The URL must arrive as exactly
    // one argument, byte for byte.
    EXPECT_NE(log->find(std::string("argc=1\narg=") + url + "\n"), std::string::npos) << *log;
  }
}

TEST(OpenExternalLink, HostileCharactersReachTheOpenerAsOneArgumentWithoutAShell) {
  TempDir witness;
  const std::string marker = (witness.path() / "ran").string();
  // Each part (&, ;, |, $(...), backquotes, quotes) would run touch on the marker file if a shell
  // read the line. %26 must pass through undecoded.
  const std::string url = "https://wa.me/242061234567?text=Bonjour & touch " + marker + " ; touch " + marker +
                          " | touch " + marker + " $(touch " + marker + ") `touch " + marker + "` \"'\"' %26";
  FakeOpener opener;
  auto reply = open_external_link(url);
  ASSERT_TRUE(reply.ok) << reply.error;
  auto log = opener.wait_for_log();
  ASSERT_TRUE(log.has_value());
  // The opener's parent is this process: nothing (no sh, no cmd) stood in between.
  EXPECT_EQ(*log, "ppid=" + std::to_string(getpid()) + "\nargc=1\narg=" + url + "\n");
  // The marker's absence shows that no embedded command ran.
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(OpenExternalLink, AMissingOpenerIsReportedWithTheSystemText) {
  TempDir empty;
  // A PATH holding only an empty folder leaves the opener impossible to find. The reply then
  // carries the system's text for a missing file after the fixed prefix.
  ScopedEnv env{{"PATH", empty.path().string()}};
  auto reply = open_external_link("https://wa.me/242061234567");
  ASSERT_FALSE(reply.ok);
  EXPECT_EQ(reply.error, "Ouverture externe impossible : No such file or directory");
}

}  // namespace
