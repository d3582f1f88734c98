// A change answered 200 survives the host being killed before the owner took it: the host runs in
// a child process, a collaborator's change is sent over a real socket, the child is killed with
// SIGKILL, and a new host on the same data folder hands the change to the owner's pull.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "sharing/response.h"
#include "sharing/runtime.h"
#include "test_support.h"

namespace vontar::sharing {
namespace {

using namespace std::chrono_literals;
using testing::TempDir;

std::uint16_t free_port() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof a;
  std::uint16_t port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0) {
    port = ntohs(a.sin_port);
  }
  ::close(fd);
  return port;
}

// One request over loopback: the status code and the body; status 0 when nothing answered.
std::pair<int, std::string> exchange(std::uint16_t port, const std::string& method, const std::string& path,
                                     const std::string& body = "", const std::string& token = "") {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return {0, ""};
  }
  std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  if (!token.empty()) request += "Authorization: Bearer " + token + "\r\n";
  request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string answer;
  char chunk[65536];
  while (true) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 5000) <= 0) break;
    ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) break;
    answer.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  const std::size_t blank = answer.find("\r\n\r\n");
  if (answer.size() < 12 || blank == std::string::npos) return {0, ""};
  return {std::stoi(answer.substr(9, 3)), answer.substr(blank + 4)};
}

std::unique_ptr<host::SharingRuntime> host_on(const TempDir& dir) {
  RuntimeOptions options;
  options.environment = [folder = dir.path.string()](const char* name) -> std::optional<std::string> {
    if (std::string(name) == "LOCALAPPDATA") return folder;
    return std::nullopt;
  };
  return make_sharing_runtime(std::move(options));
}

// A host serving in a child process until it is killed; its port once it answers, else 0.
pid_t start_child_host(const TempDir& dir, std::uint16_t port) {
  pid_t pid = ::fork();
  if (pid == 0) {
    auto runtime = host_on(dir);
    if (!runtime->start(port, to_json_text(testing::sample_snapshot())).ok) ::_exit(3);
    while (true) std::this_thread::sleep_for(1h);
  }
  return pid;
}

json mutation(const std::string& op_uuid, const std::string& id) {
  return json{{"op_uuid", op_uuid},
              {"type", "upsert"},
              {"table", "invites_tables"},
              {"record", {{"id", id}, {"nom_invite", "Famille Ngoma"}}}};
}

TEST(DurableChanges, AChangeAnsweredBeforeAKillReachesTheOwnerOnceAfterTheRestart) {
  TempDir dir;
  const std::uint16_t port = free_port();
  ASSERT_NE(port, 0);
  pid_t child = start_child_host(dir, port);
  ASSERT_GT(child, 0);
  bool up = false;
  for (int i = 0; i < 200 && !up; ++i) {
    up = exchange(port, "GET", "/api/wifi/info").first == 200;
    if (!up) std::this_thread::sleep_for(25ms);
  }
  ASSERT_TRUE(up) << "the child host did not answer";

  auto [login_status, login] = exchange(port, "POST", "/api/wifi/login", to_json_text(testing::sign_in_body("awa")));
  ASSERT_EQ(login_status, 200) << login;
  const std::string token = json::parse(login)["token"];
  auto [status, body] = exchange(port, "POST", "/api/wifi/mutate", to_json_text(mutation("op-kill", "r-kill")), token);
  ASSERT_EQ(status, 200) << body;
  const json stored = json::parse(body)["record"];

  // No orderly end: nothing more is written after the answer.
  ::kill(child, SIGKILL);
  int ended = 0;
  ::waitpid(child, &ended, 0);
  ASSERT_TRUE(WIFSIGNALED(ended));

  auto runtime = host_on(dir);
  auto started = runtime->start(free_port(), to_json_text(testing::sample_snapshot()));
  ASSERT_TRUE(started.ok) << started.text;
  const std::uint16_t again = json::parse(started.text)["port"].get<std::uint16_t>();

  json pulled = json::parse(runtime->pull_acknowledging({}));
  ASSERT_EQ(pulled["mutations"].size(), 1u);
  EXPECT_EQ(pulled["mutations"][0]["op_uuid"], "op-kill");
  EXPECT_EQ(pulled["mutations"][0]["record"], stored);
  EXPECT_EQ(pulled["mutations"][0]["utilisateur"], "awa");

  // The session came back with the change, and the phone's repeat is recognised.
  auto [repeat_status, repeat] =
      exchange(again, "POST", "/api/wifi/mutate", to_json_text(mutation("op-kill", "r-kill")), token);
  ASSERT_EQ(repeat_status, 200) << repeat;
  EXPECT_EQ(json::parse(repeat)["idempotent"], true);
  // The other collaborators see it before the owner has taken it.
  auto [snapshot_status, snapshot] = exchange(again, "GET", "/api/wifi/snapshot", "", token);
  ASSERT_EQ(snapshot_status, 200);
  EXPECT_NE(snapshot.find("\"r-kill\""), std::string::npos);

  // Not confirmed: handed over again, once; confirmed: gone, also after another restart.
  EXPECT_EQ(json::parse(runtime->pull_acknowledging({}))["mutations"].size(), 1u);
  EXPECT_EQ(json::parse(runtime->pull_acknowledging({"op-kill"}))["mutations"], json::array());
  runtime->stop();
  runtime.reset();
  auto third = host_on(dir);
  ASSERT_TRUE(third->start(free_port(), to_json_text(testing::sample_snapshot())).ok);
  EXPECT_EQ(json::parse(third->pull())["mutations"], json::array());
  third->stop();
}

}  // namespace
}  // namespace vontar::sharing
