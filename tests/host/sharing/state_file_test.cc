// The state file: where it lives, what it holds, how it is replaced, and what a restore keeps.
#include "sharing/state_file.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <set>

#include "sharing/exchange.h"
#include "sharing/runtime.h"
#include "sharing/sessions.h"
#include "sharing/sign_in.h"
#include "sharing/token.h"
#include "test_support.h"

namespace vontar::sharing {
namespace {

using testing::Fixture;
using testing::TempDir;

// The map is moved into the lambda, so the lookup outlives the caller's map, and an absent name
// gives nullopt, letting each case choose exactly which variables exist.
EnvLookup env_of(std::map<std::string, std::string> values) {
  return [values = std::move(values)](const char* name) -> std::optional<std::string> {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

std::string read_all(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A port the system just reported free, so that a running host on the default port is not met.
std::uint16_t free_port() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed address leaves port 0, which asks the system for any free loopback port;
  // getsockname then reads which one it chose.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  std::uint16_t port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  // The port stays 0 if binding or reading it back fails, which fails the test here.
  EXPECT_NE(port, 0) << "no free port";
  return port;
}

TEST(StateFile, LivesUnderTheDataFolderAndTheCleanedPackage) {
  struct Case {
    std::map<std::string, std::string> env;
    std::string package;
    std::optional<std::string> path;
  };
  // LOCALAPPDATA wins over XDG_DATA_HOME, which wins over HOME with .local/share; an empty
  // LOCALAPPDATA and a relative XDG_DATA_HOME are passed over, and with none of the three there is
  // no path. Empty packages and those with parent references fall back to com.vontar.app, spaces
  // and dots are trimmed from both ends, and é becomes one underscore.
  const Case cases[] = {
      {{{"LOCALAPPDATA", "/l"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}},
       "com.vontar.orvanel",
       "/l/VONTAR/com.vontar.orvanel/wifi_state.json"},
      {{{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "com.vontar.orvanel", "/x/VONTAR/com.vontar.orvanel/wifi_state.json"},
      {{{"LOCALAPPDATA", ""}, {"XDG_DATA_HOME", "relative"}, {"HOME", "/h"}},
       "p",
       "/h/.local/share/VONTAR/p/wifi_state.json"},
      {{}, "com.vontar.orvanel", std::nullopt},
      {{{"LOCALAPPDATA", "/l"}}, "../../etc", "/l/VONTAR/com.vontar.app/wifi_state.json"},
      {{{"LOCALAPPDATA", "/l"}}, "..", "/l/VONTAR/com.vontar.app/wifi_state.json"},
      {{{"LOCALAPPDATA", "/l"}}, " .Mon Appli é. ", "/l/VONTAR/Mon Appli _/wifi_state.json"},
      {{{"LOCALAPPDATA", "/l"}}, "", "/l/VONTAR/com.vontar.app/wifi_state.json"},
  };
  for (const Case& c : cases) {
    auto path = state_file_path(c.package, env_of(c.env));
    EXPECT_EQ(path ? std::optional<std::string>(path->string()) : std::nullopt, c.path) << c.package;
  }
  // The package identifier is cleaned like a saved file's name: no separator can leave the folder.
  EXPECT_EQ(state_file_path("a/b", env_of({{"LOCALAPPDATA", "/l"}}))->string(), "/l/VONTAR/a_b/wifi_state.json");
  EXPECT_EQ(state_file_path("a/../b", env_of({{"LOCALAPPDATA", "/l"}}))->string(),
            "/l/VONTAR/com.vontar.app/wifi_state.json");
}

TEST(StateFile, HoldsSessionsAppliedOperationsRevisionAndThrottleOnly) {
  Fixture f;
  f.load_sample();
  std::string token = f.sign_in("awa");
  f.state.applied.append("op-1");
  // The text has exactly four members, none of them accounts or tables.
  std::string text = state_file_text(f.state);
  json saved = json::parse(text);
  // Keys are written in alphabetical order, so applied_op_uuids opens the text.
  EXPECT_EQ(text.substr(0, 21), "{\"applied_op_uuids\":[");
  EXPECT_EQ(saved.size(), 4u);
  EXPECT_EQ(saved["guess_throttle"], f.state.throttle.to_json());
  EXPECT_EQ(saved["revision"], 1);
  EXPECT_EQ(saved["sessions"][0]["token"], token_digest(token));
  EXPECT_EQ(text.find(token), std::string::npos) << "no raw token in the file";
}

TEST(StateFile, IsReplacedWholeAndReadableByItsOwnerOnly) {
  TempDir dir;
  Fixture f;
  f.load_sample();
  f.sign_in("awa");
  // The two folders under the temporary folder do not exist yet, so saving must create them.
  const auto file = dir.path / "VONTAR" / "com.vontar.orvanel" / "wifi_state.json";
  save_state_file(f.state, file);
  EXPECT_EQ(read_all(file), state_file_text(f.state));
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // Only the owner may read or write the file; group and others get nothing.
  EXPECT_EQ(info.st_mode & 0777, 0600);

  f.sign_in("binta");
  save_state_file(f.state, file);
  EXPECT_EQ(json::parse(read_all(file))["sessions"].size(), 2u);
  int entries = 0;
  // Counting every entry catches a leftover under any name, not just a known one.
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    ++entries;
    EXPECT_EQ(entry.path().filename(), "wifi_state.json") << "no temporary file left";
  }
  EXPECT_EQ(entries, 1);
}

TEST(StateFile, RemovesLeftoverTemporaryFilesWhenRestored) {
  TempDir dir;
  const auto file = dir.path / "wifi_state.json";
  std::ofstream(file) << "{\"revision\":5}";
  // Only names made of the state file's name, a dot and six letters or digits are removed; the
  // three-letter suffix, the one with a dash and the other base name are kept.
  for (const char* name : {"wifi_state.json.a1B2c3", "wifi_state.json.ZZZZZZ", "wifi_state.json.bak",
                           "wifi_state.json.a1-2c3", "autre.json.a1B2c3"}) {
    std::ofstream(dir.path / name) << "{";
  }
  Fixture f;
  restore_state_file(f.state, file, f.now);
  // The state file itself is still read and gives revision 5.
  EXPECT_EQ(f.state.revision, 5u);
  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path)) left.insert(entry.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"wifi_state.json", "wifi_state.json.bak", "wifi_state.json.a1-2c3",
                                         "autre.json.a1B2c3"}));
}

TEST(StateFile, RestoresOpenSessionsAndNeverLowersTheRevision) {
  Fixture saved;
  saved.load_sample();
  const std::string kept = saved.sign_in("awa");
  saved.sign_in("binta");
  saved.sign_in("paul");
  // The second session is ended and the third expires 10 ms after sign-in, so neither should come
  // back.
  saved.state.sessions[1].revoquee = true;
  saved.state.sessions[2].expire_le_ms = saved.now + 10;
  saved.state.revision = 40;
  saved.state.applied.append("op-1");
  saved.state.applied.append("op-2");
  const std::string text = state_file_text(saved.state);

  Fixture restarted;
  restarted.now = saved.now + 10;  // the third session's expiry is not later than now
  restarted.load_sample();
  // Restoring keeps only sessions neither revoked nor expired at the new now, raises the revision
  // to the saved 40 and brings back the applied uuids.
  restore_state_text(restarted.state, text, restarted.now);
  ASSERT_EQ(restarted.state.sessions.size(), 1u);
  EXPECT_EQ(restarted.state.sessions[0].token, token_digest(kept));
  EXPECT_EQ(restarted.state.revision, 40u);
  EXPECT_TRUE(restarted.state.applied.contains("op-2"));
  // The restored digest still matches the raw token the client holds, so the token is accepted
  // without a new sign-in.
  EXPECT_TRUE(check_session(restarted.state, kept, restarted.now).accepted);

  restarted.state.revision = 90;
  // A second restore of the revision-40 text leaves 90, since a restore keeps the higher of the
  // two.
  restore_state_text(restarted.state, text, restarted.now);
  EXPECT_EQ(restarted.state.revision, 90u);
}

TEST(StateFile, IgnoresUnreadableFilesAndMembers) {
  TempDir dir;
  Fixture f;
  f.load_sample();
  f.sign_in("awa");
  f.state.applied.append("op-1");
  const std::string good = state_file_text(f.state);
  // Each case is cut short, empty, not text, not an object, or an object whose members have the
  // wrong type or range; each must leave the state as it was.
  const std::string cases[] = {
      good.substr(0, good.size() / 2),  // cut short
      "",
      "\xFF\xFE garbage",
      "[1,2,3]",
      "{\"sessions\":{},\"applied_op_uuids\":\"op\",\"revision\":-3}",
  };
  for (const std::string& text : cases) {
    Fixture g;
    g.load_sample();
    g.sign_in("binta");
    g.state.applied.append("mine");
    const auto file = dir.path / "wifi_state.json";
    std::ofstream(file, std::ios::binary) << text;
    restore_state_file(g.state, file, g.now);
    // binta's session, the "mine" uuid and revision 1 all survive, so a bad file changes nothing.
    EXPECT_EQ(g.state.sessions.size(), 1u) << text;
    EXPECT_EQ(g.state.sessions[0].identifiant, "binta");
    EXPECT_TRUE(g.state.applied.contains("mine"));
    EXPECT_EQ(g.state.revision, 1u);
  }
  Fixture g;
  // A missing file is no error and restores nothing.
  restore_state_file(g.state, dir.path / "absent.json", g.now);
  EXPECT_TRUE(g.state.sessions.empty());
  // Non-text entries of the applied list are skipped.
  restore_state_text(g.state, "{\"applied_op_uuids\":[\"a\",3,null,\"b\"]}", g.now);
  EXPECT_EQ(g.state.applied.size(), 2u);
}

TEST(StateFile, KeepsTheThrottleAndStillReadsOlderFiles) {
  Fixture f;
  f.load_sample();
  // 5 wrong PINs for awa, then 15 unknown identifiants: 20 failures from one address.
  for (int i = 0; i < 20; ++i) {
    const std::string who = i < 5 ? "awa" : "x" + std::to_string(i);
    // With no PIN sent each attempt fails; the fourth argument is the address the attempt comes
    // from.
    EXPECT_EQ(login_route(f.state, json{{"identifiant", who}}, f.context, "10.0.0.1").status, 401);
  }
  const std::string text = state_file_text(f.state);

  Fixture g;
  g.load_sample();
  restore_state_text(g.state, text, g.now);
  EXPECT_EQ(login_route(g.state, testing::sign_in_body("awa"), g.context, "10.0.0.2").status, 429)
      << "the identifiant is still paused after a restart";
  EXPECT_EQ(login_route(g.state, testing::sign_in_body("binta"), g.context, "10.0.0.1").status, 429)
      << "and so is the address";
  // The pauses hold only that identifiant and that address: another account from another address
  // signs in.
  EXPECT_EQ(login_route(g.state, testing::sign_in_body("binta"), g.context, "10.0.0.2").status, 200);

  // A file from before the throttle was kept restores its three members and leaves the throttle.
  restore_state_text(g.state, "{\"applied_op_uuids\":[\"op-1\"],\"revision\":5,\"sessions\":[]}", g.now);
  EXPECT_EQ(g.state.applied.size(), 1u);
  EXPECT_EQ(g.state.revision, 5u);
  EXPECT_EQ(login_route(g.state, testing::sign_in_body("awa"), g.context, "10.0.0.2").status, 429);
}

TEST(StateFile, SurvivesARestartOfTheHost) {
  TempDir dir;
  std::int64_t now = testing::kStartMs;
  // Each call builds a fresh runtime over the same folder, as a restart would, and its clock reads
  // now by reference.
  auto make = [&] {
    RuntimeOptions options;
    options.environment = env_of({{"LOCALAPPDATA", dir.path.string()}});
    options.clock = [&now] { return now; };
    return make_sharing_runtime(std::move(options));
  };
  const std::string snapshot = to_json_text(testing::sample_snapshot());
  std::string digest;
  {
    auto runtime = make();
    ASSERT_TRUE(runtime->update_snapshot(snapshot).ok);
    // Nothing is written until a route or command that saves.
    EXPECT_FALSE(std::filesystem::exists(dir.path / "VONTAR"));
  }
  // A revocation writes the file, so the runtime-level save reaches the cleaned package folder.
  {
    auto runtime = make();
    runtime->update_snapshot(snapshot);
    // The digest matches no session, yet the command still saves.
    runtime->revoke("nothing");
    const auto file = dir.path / "VONTAR" / "com.vontar.orvanel" / "wifi_state.json";
    ASSERT_TRUE(std::filesystem::exists(file));
    // The file is replaced with revision 77 and one open session whose expiry is 1000 ms after now
    // and whose activity is now, so it is still valid at the next start.
    std::ofstream(file) << "{\"applied_op_uuids\":[\"op-9\"],\"revision\":77,\"sessions\":[{\"token\":\"" +
                               std::string(64, 'd') +
                               "\",\"compte_id\":\"c-awa\",\"revoquee\":false,\"expire_le_ms\":" +
                               std::to_string(now + 1000) + ",\"derniere_activite_ms\":" + std::to_string(now) + "}]}";
  }
  auto runtime = make();
  // Before start the status still shows revision 0, not the 77 in the file.
  EXPECT_EQ(json::parse(runtime->status())["revision"], 0);
  // A start whose snapshot does not parse restores nothing (the server still starts).
  auto started = runtime->start(free_port(), "pas du json");
  ASSERT_TRUE(started.ok) << started.text;
  EXPECT_EQ(json::parse(started.text)["revision"], 0);
  runtime->stop();
  // The test rfind(…, 0) == 0 checks that the error text begins with the invalid-snapshot message.
  EXPECT_TRUE(runtime->update_snapshot("{").text.rfind("Snapshot JSON invalide : ", 0) == 0);
  started = runtime->start(free_port(), snapshot);
  ASSERT_TRUE(started.ok) << started.text;
  json status = json::parse(started.text);
  EXPECT_EQ(status["revision"], 77) << "the saved revision is higher than the one counted since start";
  ASSERT_EQ(status["sessions"].size(), 1u);
  // The session comes back under the digest written in the file.
  EXPECT_EQ(status["sessions"][0]["token"], std::string(64, 'd'));
  runtime->stop();
}

}  // namespace
}  // namespace vontar::sharing
