// Serving the front end: the page with its marker, embedded files (gzip-coded for clients that
// take it), and no file of the disk.
#include "sharing/front_end.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "../gunzip.h"
#include "platform/tcp.h"
#include "sharing/runtime.h"
#include "test_support.h"

namespace vontar::sharing {
namespace {

// The page has a single head end, so its marked form holds the marker just before "</head>".
const std::string kPage = "<html><head><title>V</title></head><body></body></html>";

// Builds a lookup over a fixed map; the second argument is ignored, and a found asset is returned
// by value.
AssetLookup table(std::map<std::string, Asset> assets) {
  return [assets = std::move(assets)](std::string_view path, bool) -> std::optional<Asset> {
    auto it = assets.find(std::string(path));
    if (it == assets.end()) return std::nullopt;
    return it->second;
  };
}

FrontEndSource sample_source() {
  return FrontEndSource{table({{"/index.html", {"text/html; charset=utf-8", kPage}},
                               {"/assets/app-1.js", {"application/javascript; charset=utf-8", "console.log(1)"}},
                               {"/favicon.svg", {"image/svg+xml", "<svg/>"}}})};
}

// The marker goes before every "</head>". Text without a head gets it prepended, and empty text
// becomes the marker alone.
TEST(FrontEnd, PutsTheMarkerBeforeEveryHeadEnd) {
  const std::string m(kHostMarker);
  EXPECT_EQ(with_host_marker("<head></head>"), "<head>" + m + "</head>");
  EXPECT_EQ(with_host_marker("</head>x</head>"), m + "</head>x" + m + "</head>");
  EXPECT_EQ(with_host_marker("<p>no head</p>"), m + "<p>no head</p>");
  EXPECT_EQ(with_host_marker(""), m);
}

TEST(FrontEnd, ServesThePageOrTheFileForEachPath) {
  const std::string marked = with_host_marker(kPage);
  struct Case {
    std::string path;
    int status;
    std::string body;
    std::string type;
  };
  // A path that is not a stored file, such as a route of the app or even an API path, gets the
  // marked page. A stored file comes as stored, so "/index.html" itself is unmarked. Doubled
  // leading slashes still find the file. Paths with ".." and missing files such as "/absent.png"
  // get a plain 404.
  const Case cases[] = {
      {"/", 200, marked, "text/html; charset=utf-8"},
      {"/rejoindre-equipe", 200, marked, "text/html; charset=utf-8"},
      {"/rejoindre-equipe/abc", 200, marked, "text/html; charset=utf-8"},
      {"/api/wifi/login", 200, marked, "text/html; charset=utf-8"},
      {"/equipe/membres", 200, marked, "text/html; charset=utf-8"},
      {"///", 200, marked, "text/html; charset=utf-8"},
      {"/index.html", 200, kPage, "text/html; charset=utf-8"},
      {"/assets/app-1.js", 200, "console.log(1)", "application/javascript; charset=utf-8"},
      {"//favicon.svg", 200, "<svg/>", "image/svg+xml"},
      {"/assets/../wifi_state.json", 404, "Not Found", "text/plain"},
      {"/..", 404, "Not Found", "text/plain"},
      {"/absent.png", 404, "Not Found", "text/plain"},
  };
  FrontEndSource source = sample_source();
  for (const Case& c : cases) {
    Response r = serve_front_end(c.path, source);
    EXPECT_EQ(r.status, c.status) << c.path;
    EXPECT_EQ(r.body_text(), c.body) << c.path;
    EXPECT_EQ(r.content_type, c.type) << c.path;
  }
}

TEST(FrontEnd, ReportsAMissingPage) {
  // With no page to serve, whether the lookup is empty or absent, the answer is a 404 naming
  // index.html.
  Response r = serve_front_end("/", FrontEndSource{table({})});
  EXPECT_EQ(r.status, 404);
  EXPECT_EQ(r.body_text(), "index.html introuvable");
  EXPECT_EQ(serve_front_end("/x", FrontEndSource{}).body_text(), "index.html introuvable");
}

TEST(FrontEnd, RepairsAnInvalidPageBeforeMarkingIt) {
  FrontEndSource source{table({{"/index.html", {"text/html", "<head>\xFF</head>"}}})};
  // The invalid byte 0xFF becomes U+FFFD (EF BF BD in UTF-8) before the marker is inserted.
  EXPECT_EQ(serve_front_end("/", source).body_text(), "<head>\xEF\xBF\xBD" + std::string(kHostMarker) + "</head>");
}

TEST(FrontEnd, ReadsNoFileOfTheDisk) {
  // Started from a folder whose parent holds a built front end and other files: none is served.
  testing::TempDir dir;
  std::filesystem::create_directories(dir.path / "dist" / "notes");
  std::filesystem::create_directories(dir.path / "travail");
  std::ofstream(dir.path / "dist" / "notes" / "budget.json") << "{\"total\":1}";
  std::ofstream(dir.path / "dist" / "app.js") << "app";
  // The working directory is changed for the check and restored afterwards. EXPECT failures do not
  // return early, so the restore always runs.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path / "travail");
  for (std::string path : {"/notes/budget.json", "/app.js", "/../dist/app.js"}) {
    Response r = serve_front_end(path, sample_source());
    EXPECT_EQ(r.status, 404) << path;
    EXPECT_EQ(r.body_text(), "Not Found") << path;
  }
  std::filesystem::current_path(before);
}

// A head without its Content-Length line.
std::string without_length(std::string head) {
  // The erase starts at the CRLF before "Content-Length" and stops at the next CRLF. That removes
  // the whole line and keeps the separator that follows it.
  const std::size_t at = head.find("\r\nContent-Length: ");
  if (at != std::string::npos) head.erase(at, head.find("\r\n", at + 2) - at);
  return head;
}

// The real server, serving the embedded front end on a loopback port.
class FrontEndOverSockets : public ::testing::Test {
 protected:
  // Every environment variable reads as absent, and the runtime serves the embedded front end.
  void SetUp() override {
    RuntimeOptions options;
    options.assets = host::embedded_assets();
    options.environment = [](const char*) -> std::optional<std::string> { return std::nullopt; };
    runtime_ = make_sharing_runtime(std::move(options));
    // A port the system just reported free; the server moves on when it is taken again.
    auto probe = platform::TcpListener::listen_loopback(0);
    ASSERT_EQ(probe.index(), 0u);
    const std::uint16_t first = std::get<0>(probe)->port();
    probe = std::string();
    auto outcome = runtime_->start(first, to_json_text(testing::sample_snapshot()));
    ASSERT_TRUE(outcome.ok) << outcome.text;
    // The port actually used comes from the start outcome, since it can differ from the one asked
    // for.
    port_ = json::parse(outcome.text)["port"].get<std::uint16_t>();
  }
  void TearDown() override { runtime_->stop(); }

  struct Answer {
    std::string head, body;
    bool gzip = false;
  };
  // Sends one GET and reads until the peer stops sending, then splits the reply at the blank line.
  // Gzip counts only when the coding line is followed directly by the Vary line. Every reply's
  // Content-Length must equal the length of its body.
  Answer get(const std::string& path, const std::string& headers = "") {
    auto connection = platform::connect_loopback(port_);
    EXPECT_TRUE(connection);
    if (!connection) return {};
    connection->write_all("GET " + path + " HTTP/1.1\r\nHost: 192.168.1.10:47820\r\n" + headers + "\r\n");
    std::string data;
    while (connection->read_some(data, 1 << 20) > 0) {
    }
    const std::size_t end = data.find("\r\n\r\n");
    Answer answer{data.substr(0, end), end == std::string::npos ? "" : data.substr(end + 4)};
    answer.gzip = answer.head.find("\r\nContent-Encoding: gzip\r\nVary: Accept-Encoding") != std::string::npos;
    EXPECT_NE(answer.head.find("\r\nContent-Length: " + std::to_string(answer.body.size()) + "\r\n"), std::string::npos)
        << path;
    return answer;
  }

  std::unique_ptr<host::SharingRuntime> runtime_;
  std::uint16_t port_ = 0;
};

TEST_F(FrontEndOverSockets, SendsGzipOnlyToClientsThatAcceptIt) {
  // For every embedded file, a client that cannot take gzip gets the stored bytes. A client that
  // can gets a body that decodes to the same bytes.
  for (std::string_view path : host::asset_paths()) {
    const std::string target(path);
    const Answer plain = get(target);
    const Answer coded = get(target, "Accept-Encoding: gzip, deflate\r\n");
    EXPECT_EQ(plain.body, host::find_asset(path)->bytes) << path;
    EXPECT_FALSE(plain.gzip) << path;
    EXPECT_EQ(coded.gzip ? vontar::testing::gunzip(coded.body) : coded.body, plain.body) << path;
    // A few hundred bytes are not worth gzip's headers: the smallest chunks of the front end go plain.
    if (plain.body.size() >= 1024 && (path.ends_with(".js") || path.ends_with(".css"))) EXPECT_TRUE(coded.gzip) << path;
    // Refusing gzip with q=0, or sending an empty Accept-Encoding, must give exactly the plain
    // answer.
    for (const char* declined : {"Accept-Encoding: gzip;q=0, br\r\n", "Accept-Encoding:\r\n"}) {
      const Answer answer = get(target, declined);
      EXPECT_EQ(answer.head, plain.head) << path << " " << declined;
      EXPECT_EQ(answer.body, plain.body) << path << " " << declined;
    }
    // Apart from its coding and length, the answer's head is the plain one's.
    const std::string coding = coded.gzip ? "\r\nContent-Encoding: gzip\r\nVary: Accept-Encoding" : "";
    EXPECT_EQ(without_length(coded.head), without_length(plain.head) + coding) << path;
  }
  // The page with its marker is built for each request, and sent plain.
  const Answer page = get("/", "Accept-Encoding: gzip\r\n");
  EXPECT_FALSE(page.gzip);
  EXPECT_EQ(page.body, with_host_marker(host::find_asset("/index.html")->bytes));
}

}  // namespace
}  // namespace vontar::sharing
