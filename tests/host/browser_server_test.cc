// Browser mode's server over real loopback sockets: files, and the bridge's three guards.
#include "host/browser_server.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include "gunzip.h"
#include "host/bridge_message.h"
#include "host/content_policy.h"
#include "platform/system_error.h"
#include "test_support.h"

namespace {

using vontar::host::BrowserServer;
using vontar::testing::ScopedEnv;
using vontar::testing::TempDir;

// One parsed answer; status stays 0 when fewer than 13 bytes came back.
struct Answer {
  int status = 0;
  std::string head;
  std::string body;
};

class BrowserServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Port 0 lets the system pick a free port, read back through port(); the handler sends each
    // bridge message to a command table without a sharing runtime.
    auto opened = BrowserServer::open(0, key_, vontar::host::embedded_assets(), [this](std::string_view message) {
      return vontar::host::answer_bridge_message(commands_, message);
    });
    // open gives a variant: index 0 holds the server, index 1 an error text, as the taken-port
    // test shows.
    ASSERT_EQ(opened.index(), 0u);
    server_ = std::move(std::get<0>(opened));
    // run serves on its own thread until stop is called, which is why TearDown stops before it
    // joins.
    runner_ = std::thread([this] { server_->run(); });
  }
  void TearDown() override {
    server_->stop();
    runner_.join();
  }

  std::string port() const { return std::to_string(server_->port()); }

  // Sends one raw request on a fresh loopback connection and reads until the server closes it, so
  // every test request relies on the server closing after its answer.
  Answer send(const std::string& raw) {
    auto connection = vontar::platform::connect_loopback(server_->port());
    EXPECT_TRUE(connection);
    if (!connection) return {};
    connection->write_all(raw);
    std::string data;
    while (connection->read_some(data, 1 << 20) > 0) {
    }
    Answer a;
    // Head and body split at the first blank line; with none, everything counts as head and the
    // body is empty.
    auto end = data.find("\r\n\r\n");
    a.head = data.substr(0, end);
    a.body = end == std::string::npos ? "" : data.substr(end + 4);
    // The three status digits sit after "HTTP/1.1 ", e.g. "HTTP/1.1 404 Not Found" gives
    // stoi("404").
    if (data.size() > 12) a.status = std::stoi(data.substr(9, 3));
    return a;
  }

  // A bridge call with the given guards; an empty value leaves the header out.
  Answer call(const std::string& body, const std::string& key, const std::string& origin, const std::string& host) {
    // Each guard is given or left out independently, so a case can break exactly one of them.
    std::string raw = "POST /vontar-pont/invoquer HTTP/1.1\r\n";
    if (!host.empty()) raw += "Host: " + host + "\r\n";
    if (!origin.empty()) raw += "Origin: " + origin + "\r\n";
    if (!key.empty()) raw += "X-Vontar-Cle: " + key + "\r\n";
    raw += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    return send(raw);
  }

  // The content "QUJD" decodes to "ABC", so a file named after the case appearing under
  // Documents/V proves the command ran.
  std::string save_call(const std::string& name) {
    return R"({"commande":"enregistrer_fichier_local","arguments":{"dossierApp":"V","nomFichier":")" + name +
           R"(","contenuBase64":"QUJD","ouvrirApres":false}})";
  }

  // A 64-character key that is not one repeated letter, so the one-character change and the
  // truncation in the refusal cases are real differences.
  const std::string key_ = std::string(64, 'a').replace(10, 5, "b1c2d");
  vontar::host::CommandTable commands_{nullptr};
  std::unique_ptr<BrowserServer> server_;
  std::thread runner_;
};

TEST_F(BrowserServerTest, ServesTheEmbeddedFilesWithThePolicy) {
  auto root = send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_EQ(root.status, 200);
  EXPECT_EQ(root.body, vontar::host::find_asset("/index.html")->bytes);
  EXPECT_NE(root.head.find("Content-Type: text/html; charset=utf-8"), std::string::npos);
  EXPECT_NE(root.head.find("Content-Security-Policy: " + vontar::host::content_security_policy()), std::string::npos);

  for (auto path : vontar::host::asset_paths()) {
    // A query string is ignored when serving, unlike find_asset, which treats such a path as
    // absent.
    auto file = send("GET " + std::string(path) + "?v=1 HTTP/1.1\r\n\r\n");
    EXPECT_EQ(file.status, 200) << path;
    EXPECT_EQ(file.body, vontar::host::find_asset(path)->bytes) << path;
  }
  auto head = send("HEAD /index.html HTTP/1.1\r\n\r\n");
  EXPECT_EQ(head.status, 200);
  EXPECT_TRUE(head.body.empty());
  // A relative step is not resolved into another file: it is simply not found.
  EXPECT_EQ(send("GET /../etc/passwd HTTP/1.1\r\n\r\n").status, 404);
  EXPECT_EQ(send("GET /absent.js HTTP/1.1\r\n\r\n").status, 404);
  EXPECT_EQ(send("DELETE /index.html HTTP/1.1\r\n\r\n").status, 405);
  // A request line that cannot be parsed gets 400, before any routing.
  EXPECT_EQ(send("garbage\r\n\r\n").status, 400);
}

// The header lines of an answer's head, by lower-cased name.
std::map<std::string, std::string> headers_of(const std::string& head) {
  // Parsing starts after the first CRLF, skipping the status line; a line with no ": " is dropped,
  // and a repeated name keeps its last value.
  std::map<std::string, std::string> headers;
  std::size_t at = head.find("\r\n");
  while (at != std::string::npos) {
    const std::size_t start = at + 2, end = head.find("\r\n", start);
    const std::string line = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::size_t colon = line.find(": ");
    std::string name = line.substr(0, colon);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (colon != std::string::npos) headers[name] = line.substr(colon + 2);
    at = end;
  }
  return headers;
}

// Compares, for every embedded file, an answer to a client that accepts gzip with one to a client
// that does not.
TEST_F(BrowserServerTest, ServesGzipOnlyToRequestsThatAcceptIt) {
  const std::filesystem::path dist = VONTAR_DIST_DIR;
  for (auto path : vontar::host::asset_paths()) {
    const std::string target = std::string(path);
    const auto plain = send("GET " + target + " HTTP/1.1\r\n\r\n");
    const auto coded = send("GET " + target + " HTTP/1.1\r\nAccept-Encoding: gzip, deflate, br\r\n\r\n");
    ASSERT_EQ(plain.status, 200) << path;
    ASSERT_EQ(coded.status, 200) << path;
    EXPECT_EQ(plain.body, vontar::testing::read_file(dist / target.substr(1))) << path;
    // No header, a header whose gzip weight is zero, and identity must all give the plain answer
    // byte for byte, head included.
    for (const char* declined : {"", "Accept-Encoding: br, gzip;q=0\r\n", "Accept-Encoding: identity\r\n"}) {
      const auto answer = send("GET " + target + " HTTP/1.1\r\n" + declined + "\r\n");
      EXPECT_EQ(answer.head, plain.head) << path << " " << declined;
      EXPECT_EQ(answer.body, plain.body) << path << " " << declined;
    }

    auto plain_headers = headers_of(plain.head), coded_headers = headers_of(coded.head);
    EXPECT_FALSE(plain_headers.contains("content-encoding")) << path;
    EXPECT_FALSE(plain_headers.contains("vary")) << path;
    EXPECT_EQ(coded_headers["content-length"], std::to_string(coded.body.size())) << path;
    // The server may still send a file plain to a gzip client; then the body must equal the plain
    // one.
    const bool is_coded = coded_headers.contains("content-encoding");
    if (is_coded) {
      EXPECT_EQ(coded_headers["content-encoding"], "gzip") << path;
      EXPECT_EQ(coded_headers["vary"], "Accept-Encoding") << path;
      EXPECT_EQ(vontar::testing::gunzip(coded.body), plain.body) << path;
      EXPECT_LT(coded.body.size(), plain.body.size()) << path;
      coded_headers.erase("content-encoding");
      coded_headers.erase("vary");
    } else {
      EXPECT_EQ(coded.body, plain.body) << path;
    }
    // A few hundred bytes are not worth gzip's headers: the smallest chunks of the front end go plain.
    const bool worth_coding = plain.body.size() >= 1024;
    // index.html is always coded, and .js or .css files of at least 1024 bytes; smaller ones may
    // go either way.
    if (path == "/index.html" || (worth_coding && (path.ends_with(".js") || path.ends_with(".css")))) {
      EXPECT_TRUE(is_coded) << path;
    }
    // Files already compressed by their format are never sent gzip.
    if (path.ends_with(".png") || path.ends_with(".jpg") || path.ends_with(".woff2")) EXPECT_FALSE(is_coded) << path;
    // Once content-length, and when coded content-encoding and vary, are removed, both answers
    // must carry the same headers and values.
    coded_headers.erase("content-length");
    plain_headers.erase("content-length");
    EXPECT_EQ(coded_headers, plain_headers) << path << ": every other header stays";
  }

  const std::string page = vontar::host::find_asset("/index.html")->bytes;
  // A list header split over two lines counts as a whole.
  const auto root = send("GET / HTTP/1.1\r\nAccept-Encoding: br\r\nAccept-Encoding: GZIP;q=0.5\r\n\r\n");
  // The two lines are joined into "br, GZIP;q=0.5", which accepts gzip, so the page comes coded.
  EXPECT_EQ(headers_of(root.head)["content-encoding"], "gzip");
  EXPECT_EQ(vontar::testing::gunzip(root.body), page);
  const auto head = send("HEAD / HTTP/1.1\r\nAccept-Encoding: gzip\r\n\r\n");
  EXPECT_TRUE(head.body.empty());
  // A HEAD answer has no body but announces the length of the coded body its GET would send.
  EXPECT_EQ(headers_of(head.head)["content-length"], std::to_string(root.body.size()));
  // Answers that are not files are the same whatever the client accepts.
  const auto absent = send("GET /absent.js HTTP/1.1\r\nAccept-Encoding: gzip\r\n\r\n");
  EXPECT_EQ(absent.status, 404);
  EXPECT_FALSE(headers_of(absent.head).contains("content-encoding"));
}

// Each refused case breaks one of key, Origin or Host while keeping the other two right, and saves
// under its own name so a leftover file shows which one got through.
TEST_F(BrowserServerTest, RunsACommandOnlyWithKeyHostAndOrigin) {
  TempDir home;
  // USERPROFILE points at a temporary directory, so a saved file lands under it and is gone after
  // the test.
  ScopedEnv env{{"USERPROFILE", home.path().string()}};
  const std::string origin = "http://127.0.0.1:" + port();
  const std::string host = "127.0.0.1:" + port();
  // key_ ends in 'a', so this key differs from the right one in its last character only.
  const std::string bad_key = std::string(key_).replace(63, 1, "0");

  struct Case {
    std::string key, origin, host, file, expected_error;
  };
  const std::string key_refusal =
      "Appel refusé : clé de session absente ou incorrecte. Rouvrez l'adresse affichée au lancement.";
  const Case refused[] = {
      {"", origin, host, "sans-cle", key_refusal},
      {bad_key, origin, host, "mauvaise-cle", key_refusal},
      {key_.substr(0, 63), origin, host, "cle-courte", key_refusal},
      {key_, "http://evil.example", host, "origine", "Appel refusé : origine non autorisée."},
      {key_, "", host, "sans-origine", "Appel refusé : origine non autorisée."},
      {key_, "http://127.0.0.1:1", host, "autre-port", "Appel refusé : origine non autorisée."},
      {key_, origin, "evil.example:" + port(), "hote", "Appel refusé : hôte non autorisé."},
      {key_, origin, "", "sans-hote", "Appel refusé : hôte non autorisé."},
  };
  for (const Case& c : refused) {
    auto answer = call(save_call(c.file), c.key, c.origin, c.host);
    EXPECT_EQ(answer.status, 403) << c.file;
    EXPECT_EQ(nlohmann::json::parse(answer.body)["erreur"], c.expected_error) << c.file;
    // A refusal must come before the command runs, so no file may exist.
    EXPECT_FALSE(std::filesystem::exists(home.path() / "Documents" / "V" / c.file)) << c.file;
  }

  // All three guards right: 200, the command's value is the saved path, and the file holds the
  // decoded bytes.
  auto accepted = call(save_call("accepte"), key_, origin, host);
  ASSERT_EQ(accepted.status, 200) << accepted.body;
  const auto path = home.path() / "Documents" / "V" / "accepte";
  EXPECT_EQ(nlohmann::json::parse(accepted.body), (nlohmann::json{{"ok", true}, {"valeur", path.string()}}));
  EXPECT_EQ(vontar::testing::read_file(path), "ABC");

  // localhost is accepted as long as Origin and Host both name it with the server's port.
  auto localhost = call(save_call("localhost"), key_, "http://localhost:" + port(), "localhost:" + port());
  EXPECT_EQ(localhost.status, 200);

  // The guards pass but the command itself fails: the HTTP status stays 200 and the failure
  // travels in the JSON body.
  auto command_error = call(R"({"commande":"ouvrir_url_externe","arguments":{"url":"http://x"}})", key_, origin, host);
  EXPECT_EQ(command_error.status, 200);
  EXPECT_EQ(nlohmann::json::parse(command_error.body)["erreur"],
            "Seule l'ouverture volontaire de WhatsApp est autorisée.");

  // The bridge path takes POST only, even with a right key and host.
  auto get = send("GET /vontar-pont/invoquer HTTP/1.1\r\nHost: " + host + "\r\nX-Vontar-Cle: " + key_ + "\r\n\r\n");
  EXPECT_EQ(get.status, 405);
}

TEST_F(BrowserServerTest, RefusesBodiesItWillNotRead) {
  EXPECT_EQ(send("POST /vontar-pont/invoquer HTTP/1.1\r\nContent-Length: 999999999999\r\n\r\n").status, 413);
  EXPECT_EQ(send("POST /vontar-pont/invoquer HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n").status, 411);
  EXPECT_EQ(send("GET / HTTP/1.1\r\nX: " + std::string(20000, 'a') + "\r\n\r\n").status, 431);
}

TEST_F(BrowserServerTest, TakesLargeBodiesOnlyOnTheBridge) {
  // Off the bridge, a body above 65536 bytes is refused, while exactly 65536 bytes is still read
  // and the page served.
  EXPECT_EQ(send("POST /autre HTTP/1.1\r\nContent-Length: 65537\r\n\r\n").status, 413);
  EXPECT_EQ(send("GET / HTTP/1.1\r\nContent-Length: 65536\r\n\r\n" + std::string(65536, 'x')).status, 200);
  // The bridge takes a body past that size, once its guards have let the head through.
  EXPECT_EQ(
      send("POST /vontar-pont/invoquer HTTP/1.1\r\nContent-Length: 70000\r\n\r\n" + std::string(70000, 'x')).status,
      403);
}

// A Host naming something other than the loopback address is refused before any other check: 421
// for a page, 403 for the bridge.
TEST_F(BrowserServerTest, RefusesAForeignHostNameBeforeAnything) {
  const std::string origin = "http://127.0.0.1:" + port();
  for (const std::string& host :
       std::vector<std::string>{"evil.example", "evil.example:" + port(), "127.0.0.1.evil.example:" + port()}) {
    const auto page = send("GET / HTTP/1.1\r\nHost: " + host + "\r\n\r\n");
    EXPECT_EQ(page.status, 421) << host;
    EXPECT_EQ(page.body, "Adresse refusée : ouvrez l'adresse affichée au lancement de VONTAR Orvanel Pro.") << host;
    const auto bridge = call(save_call("x"), key_, origin, host);
    EXPECT_EQ(bridge.status, 403) << host;
    EXPECT_EQ(nlohmann::json::parse(bridge.body)["erreur"], "Appel refusé : hôte non autorisé.") << host;
  }
  // With two Host lines, a foreign first one is still refused, so a second right line does not
  // override it.
  EXPECT_EQ(send("GET / HTTP/1.1\r\nHost: evil.example\r\nHost: 127.0.0.1:" + port() + "\r\n\r\n").status, 421);
  // The host value smuggles a second Host line into the request, which must not help it pass.
  EXPECT_EQ(call(save_call("x"), key_, origin, "evil.example\r\nHost: 127.0.0.1:" + port()).status, 403);
  EXPECT_EQ(send("GET / HTTP/1.1\r\nHost: localhost:" + port() + "\r\n\r\n").status, 200);
  EXPECT_EQ(send("GET / HTTP/1.1\r\nHost: [::1]:" + port() + "\r\n\r\n").status, 200);
}

// Resident memory of this process, in bytes; nothing where the system does not tell.
std::optional<long> resident_bytes() {
  // Only where /proc/self/statm exists; elsewhere the reads fail and nothing is returned.
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  // The second field is the resident page count, taken as 4096-byte pages.
  if (!(statm >> pages >> resident)) return std::nullopt;
  return resident * 4096;
}

// 32 connections without a key each announce 200,000,000 bytes and send 1 MiB of body; each must
// get 403 from its head alone.
TEST_F(BrowserServerTest, RefusesFromTheHeadWithoutReadingTheBody) {
  const std::string announced = "Content-Length: 200000000\r\n\r\n";
  const std::string host = "Host: 127.0.0.1:" + port() + "\r\nOrigin: http://127.0.0.1:" + port() + "\r\n";
  const auto before = resident_bytes();
  std::vector<std::unique_ptr<vontar::platform::TcpConnection>> connections;
  for (int i = 0; i < 32; ++i) {
    auto c = vontar::platform::connect_loopback(server_->port());
    ASSERT_TRUE(c);
    // No key: answered as soon as the head is in, with a megabyte of the body already sent.
    ASSERT_TRUE(c->write_all("POST /vontar-pont/invoquer HTTP/1.1\r\n" + host + announced));
    c->write_all(std::string(1 << 20, 'x'));
    connections.push_back(std::move(c));
  }
  for (auto& c : connections) {
    std::string data;
    // Waits up to 5000 ms for the 403 on each connection.
    c->read_some(data, 1 << 16, 5000);
    EXPECT_EQ(data.substr(0, 22), "HTTP/1.1 403 Forbidden");
  }
  // No refused request reserved any of the body it announced.
  EXPECT_EQ(server_->admitted_bytes(), 0u);
  // The announcements total 6,400,000,000 bytes, yet resident memory may grow by less than 64 MiB;
  // skipped where it cannot be read.
  if (before && resident_bytes()) EXPECT_LT(*resident_bytes() - *before, 64L << 20) << "memory stays flat";
  connections.clear();

  // With the key, bodies are read, but no more than 320 MiB at a time from one address.
  // (The 32 connections above may still hold every place for a moment after they close.)
  std::unique_ptr<vontar::platform::TcpConnection> first;
  // Retries up to 20 times, each waiting up to 500 ms in 10 ms steps, until this request's body is
  // admitted.
  for (int attempt = 0; attempt < 20 && server_->admitted_bytes() == 0; ++attempt) {
    first = vontar::platform::connect_loopback(server_->port());
    ASSERT_TRUE(first);
    first->write_all("POST /vontar-pont/invoquer HTTP/1.1\r\n" + host + "X-Vontar-Cle: " + key_ + "\r\n" + announced);
    for (int i = 0; i < 50 && server_->admitted_bytes() == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Admission reserves the whole announced length at once, before the body arrives.
  EXPECT_EQ(server_->admitted_bytes(), 200000000u);
  // A second 200,000,000 would bring the total to 400,000,000, above 320 MiB (335,544,320 bytes),
  // so it is refused with 503.
  auto second = send("POST /vontar-pont/invoquer HTTP/1.1\r\n" + host + "X-Vontar-Cle: " + key_ + "\r\n" + announced);
  EXPECT_EQ(second.status, 503);
  EXPECT_EQ(second.body, "Envoi refusé : trop de données en cours de réception. Réessayez dans un instant.");
  first.reset();
  // Closing the first connection must give back its reservation; waits up to 3 s for that.
  for (int i = 0; i < 300 && server_->admitted_bytes() != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(server_->admitted_bytes(), 0u) << "a connection that ends gives its share back";
}

// A server with small limits, serving until the object ends.
struct LimitedServer {
  explicit LimitedServer(vontar::host::BrowserLimits limits) {
    // Key "k" and no bridge handler: these tests only fetch pages.
    auto opened = BrowserServer::open(0, "k", vontar::host::embedded_assets(), nullptr, limits);
    EXPECT_EQ(opened.index(), 0u);
    server = std::move(std::get<0>(opened));
    runner = std::thread([this] { server->run(); });
  }
  // Same order as TearDown: stop first, then join the serving thread.
  ~LimitedServer() {
    server->stop();
    runner.join();
  }
  std::unique_ptr<BrowserServer> server;
  std::thread runner;
};

// Everything read until the server closes the connection.
std::string read_to_end(vontar::platform::TcpConnection& connection) {
  // read_some returns 0 or less once the server has closed the connection.
  std::string data;
  while (connection.read_some(data, 1 << 20) > 0) {
  }
  return data;
}

TEST(BrowserServerLimits, ClosesConnectionsBeyondTheCap) {
  // Only the first limit is at stake here: with two idle connections held, a third must be turned
  // away.
  LimitedServer s({2, 10000});
  auto idle1 = vontar::platform::connect_loopback(s.server->port());
  auto idle2 = vontar::platform::connect_loopback(s.server->port());
  // Gives the server time to take both idle connections before the third arrives.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  auto third = vontar::platform::connect_loopback(s.server->port());
  ASSERT_TRUE(third);
  third->write_all("GET / HTTP/1.1\r\n\r\n");
  // The third connection is closed with no bytes at all, not even an error status.
  EXPECT_EQ(read_to_end(*third), "") << "closed without an answer";

  idle1.reset();
  idle2.reset();
  std::string answer;
  // The server notices the closes on its own time, so a new request is tried up to 20 times, 50 ms
  // apart.
  for (int i = 0; i < 20 && answer.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    auto again = vontar::platform::connect_loopback(s.server->port());
    again->write_all("GET / HTTP/1.1\r\n\r\n");
    answer = read_to_end(*again);
  }
  EXPECT_EQ(answer.substr(0, 15), "HTTP/1.1 200 OK");
}

TEST(BrowserServerLimits, AnswersATricklingHeaderWhenItsDeadlinePasses) {
  // The small second limit is what the trickle runs into; 40 bytes at up to 100 ms each give the
  // server several seconds to answer.
  LimitedServer s({32, 300});
  auto connection = vontar::platform::connect_loopback(s.server->port());
  ASSERT_TRUE(connection);
  // Each byte comes well within the read time-out, but the header block as a whole never would.
  std::string data;
  // Sends one byte per turn and stops as soon as any answer has come.
  for (int i = 0; i < 40 && data.empty(); ++i) {
    connection->write_all("X");
    connection->read_some(data, 1 << 16, 100);
  }
  // Collects the rest of the answer until the server closes.
  data += read_to_end(*connection);
  EXPECT_EQ(data.substr(0, 29), "HTTP/1.1 408 Request Timeout\r");
}

TEST(BrowserServerPort, ATakenPortIsReportedNotMoved) {
  auto first = BrowserServer::open(0, "k", vontar::host::embedded_assets(), nullptr);
  ASSERT_EQ(first.index(), 0u);
  // The port already held by the first server must be reported as an error, not replaced by
  // another one.
  auto second = BrowserServer::open(std::get<0>(first)->port(), "k", vontar::host::embedded_assets(), nullptr);
  ASSERT_EQ(second.index(), 1u);
#ifdef _WIN32
  // The expected text comes from describe_system_error for that code, so the test does not
  // hard-code the system's wording.
  EXPECT_EQ(std::get<1>(second), vontar::platform::describe_system_error(10048));  // WSAEADDRINUSE
#else
  EXPECT_EQ(std::get<1>(second), "Address already in use");
#endif
}

}  // namespace
