// The sharing server over real loopback sockets: port search, answers on the wire, malformed and
// slow clients, the connection cap, stop and restart.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "../gunzip.h"
#include "platform/tcp.h"
#include "sharing/response.h"
#include "sharing/runtime.h"
#include "test_support.h"

namespace vontar::sharing {
namespace {

using namespace std::chrono_literals;
using testing::hash_of;

// The only page the test assets serve, at /index.html.
const std::string kPage = "<html><head></head><body>V</body></html>";

// A listening socket on `port` (0: any free port), or -1.
int occupy(std::uint16_t port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_ANY);
  a.sin_port = htons(port);
  // A failed bind means another socket holds the port; the socket is then closed and -1 returned.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 4) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// getsockname is how the port the system picked for a bind to port 0 is learned.
std::uint16_t port_of(int fd) {
  sockaddr_in a{};
  socklen_t size = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
  return ntohs(a.sin_port);
}

// Binds and releases at once, so the answer holds only for that moment.
bool port_free(std::uint16_t port) {
  int fd = occupy(port);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// A client connection; with `from` set, from that local address (any of 127.0.0.0/8 reaches lo on
// Linux), so that one test can play several devices.
int connect_to(std::uint16_t port, int receive_buffer = 0, const char* from = nullptr) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The buffer is set before connect so it holds for the whole connection; a small one makes the
  // server's writes stall sooner.
  if (receive_buffer > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
  if (from != nullptr) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    // The port stays 0, so the system picks one, and the server sees the connection as coming from
    // `from`.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
      ::close(fd);
      return -1;
    }
  }
  sockaddr_in a{};
  a.sin_family = AF_INET;
  // The server is always reached at 127.0.0.1.
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void send_all(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of SIGPIPE. On any
    // error the rest is dropped, and the test judges what the server did.
    ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

// Everything the server sends until it closes, or until `timeout` passes without a byte.
std::string read_all(int fd, std::chrono::milliseconds timeout = 5000ms) {
  std::string out;
  char chunk[65536];
  while (true) {
    pollfd p{fd, POLLIN, 0};
    // The timeout counts from the last byte, not from the start, so a long answer that keeps
    // arriving is read whole.
    if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0) break;
    ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    // recv returning 0 means the server closed; with Connection: close, that marks the end of the
    // answer.
    if (n <= 0) break;
    out.append(chunk, static_cast<std::size_t>(n));
  }
  return out;
}

std::string round_trip(std::uint16_t port, const std::string& request) {
  int fd = connect_to(port);
  // This text makes a failed connect show up in the comparison that follows.
  if (fd < 0) return "connect failed";
  send_all(fd, request);
  std::string answer = read_all(fd);
  ::close(fd);
  return answer;
}

std::string body_part(const std::string& answer) {
  // The body follows the first blank line; an empty answer, as from a connection closed
  // unanswered, gives an empty body.
  std::size_t at = answer.find("\r\n\r\n");
  return at == std::string::npos ? "" : answer.substr(at + 4);
}

std::string post(const std::string& path, const std::string& body, const std::string& token = "") {
  std::string request = "POST " + path + " HTTP/1.1\r\nHost: 192.168.1.10:47820\r\nContent-Type: application/json\r\n";
  if (!token.empty()) request += "Authorization: Bearer " + token + "\r\n";
  // Content-Length is the exact byte count, so the server reads the whole body and nothing after
  // it.
  return request + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

class Server : public ::testing::Test {
 protected:
  // start builds a runtime whose only asset is kPage and whose environment is empty, starts it
  // near a port just found free, and records the port it reports.
  void start(ServerLimits limits = {}, const json& snapshot = testing::sample_snapshot()) {
    RuntimeOptions options;
    // The bool argument is not used by these assets.
    options.assets = [](std::string_view path, bool) -> std::optional<Asset> {
      if (path == "/index.html") return Asset{"text/html; charset=utf-8", kPage};
      return std::nullopt;
    };
    // Every environment lookup gives nothing, so no variable on the machine changes the server.
    options.environment = [](const char*) -> std::optional<std::string> { return std::nullopt; };
    options.limits = limits;
    runtime = make_sharing_runtime(std::move(options));
    // A port the system just reported free; the server may move on to the next one.
    int probe = occupy(0);
    std::uint16_t first = port_of(probe);
    ::close(probe);
    // The snapshot goes in as JSON text; on success, outcome.text is the status JSON, with the
    // port actually bound.
    auto outcome = runtime->start(first, to_json_text(snapshot));
    ASSERT_TRUE(outcome.ok) << outcome.text;
    port = json::parse(outcome.text)["port"].get<std::uint16_t>();
  }

  std::unique_ptr<host::SharingRuntime> runtime;
  std::uint16_t port = 0;
};

TEST_F(Server, MovesToTheNextPortWhenTheFirstIsTaken) {
  // A picked port may lack a free neighbour, so up to 20 pairs are tried before the test skips.
  for (int attempt = 0; attempt < 20; ++attempt) {
    int taken = occupy(0);
    std::uint16_t first = port_of(taken);
    // first + 1 is an int here, and 65536 is not a port.
    if (first >= 65535 || !port_free(first + 1)) {
      ::close(taken);
      continue;
    }
    RuntimeOptions options;
    options.environment = [](const char*) -> std::optional<std::string> { return std::nullopt; };
    auto server = make_sharing_runtime(std::move(options));
    // The held port stays bound until start returns, so the server must fall back to the next one.
    auto outcome = server->start(first, "{}");
    ::close(taken);
    ASSERT_TRUE(outcome.ok) << outcome.text;
    json status = json::parse(outcome.text);
    EXPECT_EQ(status["port"], first + 1);
    EXPECT_EQ(status["actif"], true);
    // url_base is built from the reported ip and the chosen port.
    EXPECT_EQ(status["url_base"], "http://" + status["ip"].get<std::string>() + ":" + std::to_string(first + 1));
    server->stop();
    return;
  }
  GTEST_SKIP() << "no pair of free neighbouring ports found";
}

TEST_F(Server, StartsFromPort47820WhenAskedForPort0) {
  // The test holds 47820 itself; the server then takes 47821.
  int taken = occupy(kDefaultPort);
  // If either port is busy, the expected outcome cannot be forced, so the test skips.
  if (taken < 0 || !port_free(kDefaultPort + 1)) {
    if (taken >= 0) ::close(taken);
    GTEST_SKIP() << "47820 or 47821 is in use on this machine";
  }
  RuntimeOptions options;
  options.environment = [](const char*) -> std::optional<std::string> { return std::nullopt; };
  auto server = make_sharing_runtime(std::move(options));
  auto outcome = server->start(0, "{}");
  ::close(taken);
  ASSERT_TRUE(outcome.ok) << outcome.text;
  // kDefaultPort is 47820, and start(0, ...) begins its search there.
  EXPECT_EQ(json::parse(outcome.text)["port"], kDefaultPort + 1);
  server->stop();
}

TEST_F(Server, LetsTheSystemChooseWhenTenPortsAreTaken) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    int base = occupy(0);
    std::uint16_t first = port_of(base);
    std::vector<int> taken{base};
    // occupy gives -1 for a port already in use, and that -1 is kept so that `all` turns false.
    // The loop stops at 65535, leaving fewer than ten sockets near the top of the range.
    for (int i = 1; i < 10 && first + i <= 65535; ++i) taken.push_back(occupy(static_cast<std::uint16_t>(first + i)));
    bool all = taken.size() == 10 && std::find(taken.begin(), taken.end(), -1) == taken.end();
    if (all) {
      RuntimeOptions options;
      options.environment = [](const char*) -> std::optional<std::string> { return std::nullopt; };
      auto server = make_sharing_runtime(std::move(options));
      auto outcome = server->start(first, "{}");
      ASSERT_TRUE(outcome.ok) << outcome.text;
      int chosen = json::parse(outcome.text)["port"];
      // With first to first+9 all held, start still succeeds, on a port outside that run.
      EXPECT_TRUE(chosen < first || chosen > first + 9) << chosen;
      server->stop();
    }
    // The held sockets are closed on every attempt, after the server has stopped.
    for (int fd : taken)
      if (fd >= 0) ::close(fd);
    if (all) return;
  }
  GTEST_SKIP() << "no run of ten free ports found";
}

TEST_F(Server, AnswersOnTheWireInTheExpectedForm) {
  start();
  // On the wire, a 405 carries its 18-byte reason as a text body, a path with ".." gets 404, and
  // OPTIONS gets an empty 204, each in the same head layout.
  EXPECT_EQ(
      round_trip(port, "POST /api/wifi/info HTTP/1.1\r\nContent-Length: 0\r\n\r\n"),
      "HTTP/1.1 405 Method Not Allowed\r\nContent-Type: text/plain\r\nContent-Length: 18\r\nCache-Control: no-store\r\n"
      "Connection: close\r\n\r\nMethod Not Allowed");
  EXPECT_EQ(round_trip(port, "GET /assets/../wifi_state.json HTTP/1.1\r\n\r\n"),
            "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: 9\r\nCache-Control: no-store\r\n"
            "Connection: close\r\n\r\nNot Found");
  EXPECT_EQ(round_trip(port, "OPTIONS /api/wifi/mutate HTTP/1.1\r\n\r\n"),
            "HTTP/1.1 204 No Content\r\nContent-Type: text/plain\r\nContent-Length: 0\r\nCache-Control: no-store\r\n"
            "Connection: close\r\n\r\n");

  std::string info = round_trip(port, "get /api/wifi/info?x=1 HTTP/1.1\r\n\r\n");
  // The 62 bytes are the 17-byte status line with its CRLF and the 45-byte Content-Type header. A
  // lower-case method and a query work over the socket too.
  EXPECT_EQ(info.substr(0, 62), "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8");
  EXPECT_EQ(json::parse(body_part(info))["structure_nom"], "Famille Mbemba");

  // A page path with no asset gets the index page with a marker meta tag inserted in its head.
  // HEAD on / returns that same body here, while /index.html is served unchanged.
  std::string page = round_trip(port, "GET /rejoindre-equipe?invite=042137 HTTP/1.1\r\n\r\n");
  EXPECT_EQ(body_part(page),
            "<html><head><meta name=\"vontar-wifi-host\" content=\"1\" /></head><body>V</body></html>");
  EXPECT_EQ(body_part(round_trip(port, "HEAD / HTTP/1.1\r\n\r\n")), body_part(page));
  EXPECT_EQ(body_part(round_trip(port, "GET /index.html HTTP/1.1\r\n\r\n")), kPage);
}

TEST_F(Server, CarriesAChangeFromSignInToPull) {
  start();
  // The identifier is sent with a capital initial and still signs in; the pull below records it in
  // lower case.
  std::string login =
      round_trip(port, post("/api/wifi/login", json{{"identifiant", "Binta"}, {"pin_hash_hex", hash_of('1')}}.dump()));
  std::string token = json::parse(body_part(login))["token"];
  ASSERT_EQ(token.size(), 64u);

  json change = {
      {"op_uuid", "op-1"}, {"type", "upsert"}, {"table", "invites"}, {"record", {{"id", "g8"}, {"nom", "Loemba"}}}};
  // Extra bytes after the declared body are dropped.
  std::string answer = round_trip(port, post("/api/wifi/mutate", change.dump(), token) + "trailing bytes");
  EXPECT_EQ(answer.substr(0, 15), "HTTP/1.1 200 OK");
  // A new record starts at version 1.
  EXPECT_EQ(json::parse(body_part(answer))["record"]["version_enregistrement"], 1);

  std::string snapshot =
      round_trip(port, "GET /api/wifi/snapshot HTTP/1.1\r\nAuthorization: Bearer " + token + "\r\n\r\n");
  // The sample's two invites plus the new one.
  EXPECT_EQ(json::parse(body_part(snapshot))["tables"]["invites"].size(), 3u);
  // Without a token, the snapshot is refused.
  EXPECT_EQ(round_trip(port, "GET /api/wifi/snapshot HTTP/1.1\r\n\r\n").substr(0, 25), "HTTP/1.1 401 Unauthorized");

  // pull returns what the server gathered: the mutation with its user, and each session with a
  // 64-character token unlike the client's, a stored form of it.
  json pulled = json::parse(runtime->pull());
  ASSERT_EQ(pulled["mutations"].size(), 1u);
  EXPECT_EQ(pulled["mutations"][0]["utilisateur"], "binta");
  EXPECT_EQ(pulled["sessions"][0]["token"].get<std::string>().size(), 64u);
  EXPECT_NE(pulled["sessions"][0]["token"], token);

  // Revoking with that stored form makes the client's own token get the revoked-session text.
  runtime->revoke(pulled["sessions"][0]["token"]);
  EXPECT_EQ(json::parse(body_part(round_trip(
                port, "GET /api/wifi/snapshot HTTP/1.1\r\nAuthorization: Bearer " + token + "\r\n\r\n")))["erreur"],
            "Session révoquée par le Propriétaire.");
}

TEST_F(Server, SendsTheSnapshotGzipCodedToClientsThatAcceptIt) {
  json snapshot = testing::sample_snapshot();
  // 5000 extra records make the snapshot large enough to be worth compressing.
  for (int i = 0; i < 5000; ++i) snapshot["tables"]["invites"].push_back({{"id", "g-" + std::to_string(i)}});
  start({}, snapshot);
  std::string login =
      round_trip(port, post("/api/wifi/login", json{{"identifiant", "binta"}, {"pin_hash_hex", hash_of('1')}}.dump()));
  const std::string get = "GET /api/wifi/snapshot HTTP/1.1\r\nAuthorization: Bearer " +
                          json::parse(body_part(login))["token"].get<std::string>() + "\r\n";

  const std::string plain = round_trip(port, get + "\r\n");
  // gzip is chosen even though it is listed after br with a lower weight.
  const std::string coded = round_trip(port, get + "Accept-Encoding: br, gzip;q=0.8\r\n\r\n");
  // The head is cut after the last header's CRLF, so every header, the last one included, can be
  // searched as "\r\n...\r\n".
  const std::string head = coded.substr(0, coded.find("\r\n\r\n") + 2);
  EXPECT_NE(head.find("\r\nContent-Encoding: gzip\r\n"), std::string::npos) << head;
  EXPECT_NE(head.find("\r\nVary: Accept-Encoding\r\n"), std::string::npos) << head;
  // Content-Length counts the compressed bytes actually sent.
  EXPECT_NE(head.find("\r\nContent-Length: " + std::to_string(body_part(coded).size()) + "\r\n"), std::string::npos);
  EXPECT_EQ(plain.find("Content-Encoding"), std::string::npos);
  EXPECT_EQ(json::parse(body_part(plain))["tables"]["invites"].size(), 5002u);
  // Decompressed, the coded body equals the plain one byte for byte.
  EXPECT_EQ(vontar::testing::gunzip(body_part(coded)), std::optional<std::string>(body_part(plain)));
}

TEST_F(Server, ClosesMalformedHeadsWithoutAnAnswer) {
  ServerLimits limits;
  // The head deadline of 600 ms is longer than one read timeout of 400 ms, so the slow client
  // below can be cut only by the deadline.
  limits.head_deadline_ms = 600;
  limits.io_timeout_ms = 400;
  start(limits);
  // A header block that never ends within 65535 bytes.
  std::string endless = "GET / HTTP/1.1\r\n";
  while (endless.size() < 70000) endless += "X-Remplissage: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n";
  // The server receives more than 65535 bytes with no blank line, closes the connection and sends
  // nothing.
  EXPECT_EQ(round_trip(port, endless), "");
  // A one-word request line is refused the same way.
  EXPECT_EQ(round_trip(port, "GET\r\n\r\n"), "");

  // A client that keeps sending, slower than the reads time out but never finishing the block,
  // is cut at the block's deadline.
  int fd = connect_to(port);
  auto began = std::chrono::steady_clock::now();
  bool closed = false;
  // One byte goes out about every 100 ms, well within 400 ms. The server sends nothing here, so
  // POLLIN can only mean that it closed the connection.
  for (int i = 0; i < 40 && !closed; ++i) {
    send_all(fd, "X");
    pollfd p{fd, POLLIN, 0};
    closed = ::poll(&p, 1, 100) > 0;
  }
  EXPECT_TRUE(closed);
  EXPECT_EQ(read_all(fd, 1000ms), "");
  // 3 s is well under the 4 s that 40 polls could take, so the close came from the deadline.
  EXPECT_LT(std::chrono::steady_clock::now() - began, 3s);
  ::close(fd);
}

TEST_F(Server, AnswersWithWhatArrivedWhenTheBodyDeadlinePasses) {
  ServerLimits limits;
  // The body gets 300 ms, while a byte arrives about every 100 ms.
  limits.body_deadline_ms = 300;
  start(limits);
  // Each byte comes well within the read time-out, but the body as a whole never would.
  int fd = connect_to(port);
  send_all(fd, "POST /api/wifi/login HTTP/1.1\r\nContent-Length: 1000\r\n\r\n");
  bool answered = false;
  // After the deadline the server answers with what arrived: spaces, which read as an empty
  // object, so the login fails for an unknown identifier.
  for (int i = 0; i < 40 && !answered; ++i) {
    send_all(fd, " ");
    pollfd p{fd, POLLIN, 0};
    answered = ::poll(&p, 1, 100) > 0;
  }
  ASSERT_TRUE(answered);
  std::string answer = read_all(fd, 3000ms);
  EXPECT_EQ(answer.substr(0, 25), "HTTP/1.1 401 Unauthorized");
  EXPECT_EQ(json::parse(body_part(answer))["erreur"], "Identifiant introuvable sur l'appareil maître.");
  ::close(fd);
}

TEST_F(Server, ClosesAConnectionWhoseAnswerIsNotReadByTheWriteDeadline) {
  json snapshot = testing::sample_snapshot();
  json big = json::array();
  // 2000 records of 4000 bytes of notes make the answer over 8 MB.
  for (int i = 0; i < 2000; ++i) big.push_back({{"id", "r" + std::to_string(i)}, {"notes", std::string(4000, 'n')}});
  snapshot["tables"]["invites"] = big;
  ServerLimits limits;
  limits.write_deadline_ms = 300;
  start(limits, snapshot);
  std::string login =
      round_trip(port, post("/api/wifi/login", json{{"identifiant", "binta"}, {"pin_hash_hex", hash_of('1')}}.dump()));
  std::string token = json::parse(body_part(login))["token"];

  // The reader pauses for less than one write time-out, but longer than the whole answer may take.
  int slow = connect_to(port, 4096);
  // The 4096-byte receive buffer makes the server's writes stall while the client sleeps.
  send_all(slow, "GET /api/wifi/snapshot HTTP/1.1\r\nAuthorization: Bearer " + token + "\r\n\r\n");
  // 1500 ms is far past the 300 ms write deadline, so the server gives up before the client reads.
  std::this_thread::sleep_for(1500ms);
  std::string answer = read_all(slow);
  ::close(slow);
  // Part of the answer, its head first, was sent before the cut.
  EXPECT_EQ(answer.substr(0, 15), "HTTP/1.1 200 OK");
  EXPECT_LT(body_part(answer).size(), 8'000'000u) << "the answer is cut off when its deadline passes";
}

TEST_F(Server, KeepsServingAfterAnExceptionWhileAnswering) {
  RuntimeOptions options;
  options.assets = [](std::string_view path, bool) -> std::optional<Asset> {
    // An exception thrown while answering: the server closes that connection without a response
    // and goes on.
    if (path == "/panne.js") throw std::runtime_error("lecture impossible");
    if (path == "/index.html") return Asset{"text/html; charset=utf-8", kPage};
    return std::nullopt;
  };
  options.environment = [](const char*) -> std::optional<std::string> { return std::nullopt; };
  ServerLimits limits;
  // With one connection allowed, a later answer can come only once the failed connection's place
  // is freed.
  limits.max_connections = 1;
  options.limits = limits;
  runtime = make_sharing_runtime(std::move(options));
  int probe = occupy(0);
  std::uint16_t first = port_of(probe);
  ::close(probe);
  auto outcome = runtime->start(first, to_json_text(testing::sample_snapshot()));
  ASSERT_TRUE(outcome.ok) << outcome.text;
  port = json::parse(outcome.text)["port"].get<std::uint16_t>();

  EXPECT_EQ(round_trip(port, "GET /panne.js HTTP/1.1\r\n\r\n"), "") << "the connection is closed without an answer";
  // With one connection allowed, this answer also shows the failed one gave its place back.
  std::string answer;
  // Retried for up to about a second, because the place may be freed a little after the close.
  for (int i = 0; i < 20 && answer.empty(); ++i) {
    answer = round_trip(port, "GET /index.html HTTP/1.1\r\n\r\n");
    if (answer.empty()) std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(body_part(answer), kPage);
}

TEST_F(Server, DoesNotMakeOthersWaitForASlowReader) {
  json snapshot = testing::sample_snapshot();
  json big = json::array();
  for (int i = 0; i < 2000; ++i) big.push_back({{"id", "r" + std::to_string(i)}, {"notes", std::string(4000, 'n')}});
  snapshot["tables"]["invites"] = big;
  // One worker: the slow reader's answer must be written without holding it.
  ServerLimits limits;
  limits.workers = 1;
  start(limits, snapshot);
  std::string login =
      round_trip(port, post("/api/wifi/login", json{{"identifiant", "binta"}, {"pin_hash_hex", hash_of('1')}}.dump()));
  std::string token = json::parse(body_part(login))["token"];

  // The slow reader asks for 8 MB and reads nothing for now.
  int slow = connect_to(port, 4096);
  send_all(slow, "GET /api/wifi/snapshot HTTP/1.1\r\nAuthorization: Bearer " + token + "\r\n\r\n");
  // The pause lets the server begin the 8 MB answer and fill the small buffer.
  std::this_thread::sleep_for(300ms);

  std::string other = round_trip(
      port, post("/api/wifi/mutate",
                 json{{"op_uuid", "op-x"}, {"type", "upsert"}, {"table", "invites"}, {"record", {{"id", "r1"}}}}.dump(),
                 token));
  EXPECT_EQ(other.substr(0, 15), "HTTP/1.1 200 OK") << "answered while the slow reader's answer is still being written";

  std::string slow_answer = read_all(slow);
  ::close(slow);
  std::string body = body_part(slow_answer);
  // The slow answer still arrives whole once it is read.
  ASSERT_GT(body.size(), 8'000'000u);
  json read = json::parse(body);
  // Record r1 at index 1 has no op_uuid field in this answer, so it shows the state from before
  // the change made on the other connection.
  EXPECT_EQ(read["tables"]["invites"][1].count("op_uuid"), 0u) << "the slow answer shows the state of its own request";
}

TEST_F(Server, ClosesConnectionsBeyondTheCap) {
  ServerLimits limits;
  // Two connections fill the cap.
  limits.max_connections = 2;
  start(limits);
  int idle1 = connect_to(port), idle2 = connect_to(port);
  // The pause lets the server accept both idle connections first.
  std::this_thread::sleep_for(200ms);
  // A third connection is closed with no answer while both places are held.
  EXPECT_EQ(round_trip(port, "GET /api/wifi/info HTTP/1.1\r\n\r\n"), "");
  ::close(idle1);
  ::close(idle2);
  std::string answer;
  // Places come back a little after the idle sockets close, so the request is retried.
  for (int i = 0; i < 20 && answer.empty(); ++i) {
    std::this_thread::sleep_for(50ms);
    answer = round_trip(port, "GET /api/wifi/info HTTP/1.1\r\n\r\n");
  }
  EXPECT_EQ(answer.substr(0, 15), "HTTP/1.1 200 OK");
}

// True when the server has closed `fd` (or sent something), within `wait`.
bool closed_by_server(int fd, std::chrono::milliseconds wait) {
  // POLLIN is reported both on data and on close; a wait of 0 checks without blocking.
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, static_cast<int>(wait.count())) > 0;
}

TEST_F(Server, KeepsAnsweringWhileHundredsOfSlowAndIdleConnectionsWait) {
  // The test opens about 360 client sockets, and the server's ends live in the same process, so
  // the file limit is raised first.
  platform::raise_open_file_limit();
  ServerLimits limits;
  // Long enough that no waiting connection is cut while the test runs, even on a loaded machine.
  limits.head_deadline_ms = 120000;
  limits.io_timeout_ms = 120000;
  start(limits);

  // 320 connections from 20 devices (127.0.0.2 to 127.0.0.21), 16 each, the cap per address:
  // half trickle a header a byte at a time, half send nothing. The first device opens 40 more,
  // past its cap, before the others connect, so that the queue of connections waiting to be
  // accepted never overflows and the server takes them in order.
  std::vector<int> slow, idle, over_cap;
  for (int device = 0; device < 20; ++device) {
    const std::string from = "127.0.0." + std::to_string(device + 2);
    for (int i = 0; i < 16; ++i) {
      int fd = connect_to(port, 0, from.c_str());
      ASSERT_GE(fd, 0) << from;
      (i % 2 == 0 ? slow : idle).push_back(fd);
    }
    if (device == 0) {
      for (int i = 0; i < 40; ++i) over_cap.push_back(connect_to(port, 0, from.c_str()));
    }
  }

  for (int round = 0; round < 5; ++round) {
    // Each round gives the slow connections one more byte of "GET", so they never finish the head,
    // and the next request must still be answered.
    for (int fd : slow) send_all(fd, round == 0 ? "G" : "E");
    std::string info = round_trip(port, "GET /api/wifi/info HTTP/1.1\r\n\r\n");
    EXPECT_EQ(info.substr(0, 15), "HTTP/1.1 200 OK") << "round " << round;
  }
  std::string login =
      round_trip(port, post("/api/wifi/login", json{{"identifiant", "binta"}, {"pin_hash_hex", hash_of('1')}}.dump()));
  ASSERT_EQ(login.substr(0, 15), "HTTP/1.1 200 OK");
  std::string token = json::parse(body_part(login))["token"];
  // Snapshots, the largest answers, are still served while the 320 connections wait.
  for (int i = 0; i < 3; ++i) {
    std::string snapshot =
        round_trip(port, "GET /api/wifi/snapshot HTTP/1.1\r\nAuthorization: Bearer " + token + "\r\n\r\n");
    EXPECT_EQ(snapshot.substr(0, 15), "HTTP/1.1 200 OK") << "snapshot " << i;
  }

  int over_cap_closed = 0;
  // An over-cap connection counts only if it opened, was closed within 2 s, and sent nothing.
  for (int fd : over_cap) over_cap_closed += fd >= 0 && closed_by_server(fd, 2000ms) && read_all(fd, 100ms).empty();
  EXPECT_EQ(over_cap_closed, 40) << "connections past the cap of one address are closed at once, unanswered";
  int held = 0;
  // Polling with 0 ms: no event means the server has neither closed nor answered this connection.
  for (int fd : slow) held += !closed_by_server(fd, 0ms);
  for (int fd : idle) held += !closed_by_server(fd, 0ms);
  EXPECT_EQ(held, 320) << "the waiting connections are all still open";
  // The sockets are closed last, so every connection stays open while the checks run.
  for (auto* list : {&slow, &idle, &over_cap}) {
    for (int fd : *list)
      if (fd >= 0) ::close(fd);
  }
}

TEST_F(Server, StopsAndStartsAgainOnTheSamePort) {
  start();
  std::string token = json::parse(body_part(round_trip(
      port, post("/api/wifi/login", json{{"identifiant", "binta"}, {"pin_hash_hex", hash_of('1')}}.dump()))))["token"];
  runtime->stop();
  // After stop, the status reports inactive and an empty url_base.
  EXPECT_EQ(json::parse(runtime->status())["actif"], false);
  EXPECT_EQ(json::parse(runtime->status())["url_base"], "");
  std::this_thread::sleep_for(150ms);
  // The pause gives the listener time to close before the connect attempt.
  EXPECT_EQ(connect_to(port), -1) << "the listener is closed after a stop";

  // Started again on the same port, this time with the empty snapshot "{}".
  auto again = runtime->start(port, "{}");
  ASSERT_TRUE(again.ok);
  EXPECT_EQ(json::parse(again.text)["port"], port);
  // A second start while running does not restart the server; it returns the current status.
  EXPECT_EQ(json::parse(runtime->start(port, "{}").text)["port"], port) << "a start while running returns the status";
  std::string snapshot =
      round_trip(port, "GET /api/wifi/snapshot HTTP/1.1\r\nAuthorization: Bearer " + token + "\r\n\r\n");
  EXPECT_EQ(snapshot.substr(0, 15), "HTTP/1.1 200 OK") << "sessions stay in memory across a stop";
}

}  // namespace
}  // namespace vontar::sharing
