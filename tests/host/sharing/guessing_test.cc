// A hostile guest on the wedding Wi-Fi, over real loopback sockets: guessing invitation codes from
// one address and from several, a restart of the host in the middle, and foreign host names.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/tcp.h"
#include "sharing/runtime.h"
#include "test_support.h"

namespace vontar::sharing {
namespace {

using testing::kStartMs;

struct Answer {
  int status = 0;
  std::string body;
};

// One request from the local address `from` (any of 127.0.0.0/8), its answer's status and body.
Answer send_from(std::uint16_t port, const char* from, const std::string& request) {
  auto connection = platform::connect_loopback(port, from);
  if (!connection || !connection->write_all(request)) return {};
  std::string data;
  while (connection->read_some(data, 1 << 16) > 0) {
  }
  if (data.size() < 12) return {};
  const std::size_t end = data.find("\r\n\r\n");
  return {std::stoi(data.substr(9, 3)), end == std::string::npos ? "" : data.substr(end + 4)};
}

std::string join_request(const std::string& code, const std::string& host = "192.168.1.10:47820") {
  const std::string body = "{\"code\":\"" + code + "\"}";
  return "POST /api/wifi/rejoindre HTTP/1.1\r\nHost: " + host + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body;
}

class Guessing : public ::testing::Test {
 protected:
  // A host whose state file lives in `dir_`, with the clock at the sample invitations' time.
  void start_host(std::map<std::string, std::string> settings = {}) {
    if (runtime_) runtime_->stop();
    runtime_.reset();
    RuntimeOptions options;
    settings["LOCALAPPDATA"] = dir_.path.string();
    options.environment = [settings](const char* name) -> std::optional<std::string> {
      auto it = settings.find(name);
      if (it == settings.end()) return std::nullopt;
      return it->second;
    };
    options.clock = [] { return kStartMs + 1000; };
    runtime_ = make_sharing_runtime(std::move(options));
    auto probe = platform::TcpListener::listen_loopback(0);
    ASSERT_EQ(probe.index(), 0u);
    const std::uint16_t first = std::get<0>(probe)->port();
    probe = std::string();
    auto outcome = runtime_->start(first, to_json_text(testing::sample_snapshot()));
    ASSERT_TRUE(outcome.ok) << outcome.text;
    port_ = json::parse(outcome.text)["port"].get<std::uint16_t>();
  }
  void TearDown() override {
    if (runtime_) runtime_->stop();
  }

  testing::TempDir dir_;
  std::unique_ptr<host::SharingRuntime> runtime_;
  std::uint16_t port_ = 0;
};

TEST_F(Guessing, OneAddressIsStoppedLongBeforeALiveCodeAndARestartGivesItNothing) {
  start_host();
  int checked = 0, paused = 0;
  for (int i = 0; i < 300; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "%06d", i);
    const Answer a = send_from(port_, "127.0.0.2", join_request(code));
    if (a.status == 404) ++checked;
    if (a.status == 429) ++paused;
  }
  EXPECT_EQ(checked, 20) << "honest typos are free, then the address waits";
  EXPECT_EQ(paused, 280);
  // "INV-1" is the live code: the guesser is not even told so.
  const Answer live = send_from(port_, "127.0.0.2", join_request("INV-1"));
  EXPECT_EQ(live.status, 429);
  EXPECT_EQ(json::parse(live.body)["erreur"],
            "Trop de tentatives échouées depuis cet appareil. Réessayez dans 30 secondes.");
  // Another device still joins.
  const Answer other = send_from(port_, "127.0.0.3", join_request("INV-1"));
  EXPECT_EQ(other.status, 200) << other.body;
  EXPECT_EQ(json::parse(other.body)["identifiant"], "binta");

  // The host is closed and opened again: the pause is still there.
  start_host();
  EXPECT_EQ(send_from(port_, "127.0.0.2", join_request("INV-1")).status, 429);
  EXPECT_EQ(send_from(port_, "127.0.0.3", join_request("INV-1")).status, 200);
}

TEST_F(Guessing, ManyAddressesShareOneBudget) {
  start_host();
  int checked = 0;
  for (int i = 0; i < 100; ++i) {
    const std::string from = "127.0.1." + std::to_string(1 + i % 50);
    if (send_from(port_, from.c_str(), join_request("9" + std::to_string(10000 + i))).status == 404) ++checked;
  }
  EXPECT_EQ(checked, 30);
  const Answer fresh = send_from(port_, "127.0.2.1", join_request("INV-1"));
  EXPECT_EQ(fresh.status, 429);
  EXPECT_EQ(json::parse(fresh.body)["erreur"],
            "Trop de tentatives échouées sur le Wi-Fi de l'équipe. Réessayez dans 15 secondes.");
}

TEST_F(Guessing, AForeignHostNameReachesNoRoute) {
  start_host({{"VONTAR_NOMS_HOTE_PARTAGE", "equipe.vontar.test"}});
  const std::string port = std::to_string(port_);
  for (const std::string& host :
       std::vector<std::string>{"evil.example", "evil.example:" + port, "127.0.0.1.nip.io", "localhost.evil.example",
                                "0x7f.0.0.1", "127.1", "[evil]", ""}) {
    const Answer a = send_from(port_, "127.0.0.4", join_request("INV-1", host));
    EXPECT_EQ(a.status, 421) << host;
    EXPECT_EQ(a.body, "Adresse refusée : ouvrez l'adresse IP affichée par l'appareil maître.") << host;
    EXPECT_EQ(send_from(port_, "127.0.0.4", "GET / HTTP/1.1\r\nHost: " + host + "\r\n\r\n").status, 421) << host;
  }
  // No route ran: the invitation was never reserved.
  EXPECT_TRUE(json::parse(runtime_->pull())["invitations_maj"].is_null());
  // A second Host line does not get a foreign name past the check.
  EXPECT_EQ(send_from(port_, "127.0.0.4", "GET / HTTP/1.1\r\nHost: evil.example\r\nHost: 127.0.0.1\r\n\r\n").status,
            421);

  for (const std::string& host : std::vector<std::string>{"127.0.0.1:" + port, "192.168.1.10", "LOCALHOST:" + port,
                                                          "[::1]:" + port, "[fe80::1]", "equipe.vontar.test:" + port}) {
    EXPECT_EQ(send_from(port_, "127.0.0.4", "GET /api/wifi/info HTTP/1.1\r\nHost: " + host + "\r\n\r\n").status, 200)
        << host;
  }
  EXPECT_EQ(send_from(port_, "127.0.0.4", "GET /api/wifi/info HTTP/1.0\r\n\r\n").status, 200)
      << "a request without Host does not come from a web page";
}

}  // namespace
}  // namespace vontar::sharing
