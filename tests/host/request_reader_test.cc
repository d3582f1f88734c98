// The one request parser: both dialects, bytes arriving in pieces, refusals and their statuses.
#include "http/request_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace vontar::http {
namespace {

using Stage = RequestReader::Stage;

// Going by the cases below, the fields are: the strict dialect; a 16 KiB head limit (17000 bytes
// give 431); a 64 KiB body limit (65537 give 413); and the path "/pont" with its own 64 MiB body
// limit (67108865 give 413).
const RequestRules kStrict{true, 16 * 1024, 64 * 1024, "/pont", 64 * 1024 * 1024};
// Not strict, with a 65535-byte head limit and a 4194304-byte body limit. It has no separate path,
// so a 70000-byte body fits anywhere.
const RequestRules kLenient{false, 65535, 4194304, {}, 0};

// body is filled only for a complete request, so a refused or pending outcome compares with "".
struct Outcome {
  Stage stage;
  int status;
  std::string body;
};

// Feeds `bytes` whole, or one byte at a time; then, unless complete, ends the connection.
Outcome read(const RequestRules& rules, const std::string& bytes, bool timed_out, bool bytewise) {
  RequestReader reader(rules);
  if (bytewise) {
    for (char c : bytes) reader.feed(std::string_view(&c, 1));
  } else {
    reader.feed(bytes);
  }
  // end is called only while the reader still waits for head or body. timed_out picks the status
  // for a cut-short request: 408 when true, 400 when false, as the "GET / HT" rows show.
  if (reader.stage() == Stage::head || reader.stage() == Stage::body) reader.end(timed_out);
  return {reader.stage(), reader.refusal_status(), reader.stage() == Stage::complete ? reader.request().body : ""};
}

// Every row runs whole and then byte by byte, so a refusal and its status cannot depend on where
// the input breaks.
TEST(RequestReader, RefusesStrictFaultsWithTheirStatus) {
  struct Case {
    std::string bytes;
    bool timed_out;
    int status;
  };
  // A Content-Length too large to hold is a malformed 400, not a 413. Chunked encoding to /pont
  // gives 411. An empty input that ends gives refused with status 0, since no request was started.
  const Case cases[] = {
      {"garbage\r\n\r\n", false, 400},
      {"GET /\r\n\r\n", false, 400},
      {"GET / HTTP/2\r\n\r\n", false, 400},
      {"GET x HTTP/1.1\r\n\r\n", false, 400},
      {"GET / HTTP/1.1\r\nNoColon\r\n\r\n", false, 400},
      {"GET / HTTP/1.1\r\n: empty name\r\n\r\n", false, 400},
      {"POST / HTTP/1.1\r\nContent-Length: 1x\r\n\r\n", false, 400},
      {"POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", false, 400},
      {"POST /pont HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", false, 411},
      {"POST / HTTP/1.1\r\nContent-Length: 65537\r\n\r\n", false, 413},
      {"POST /pont?x=1 HTTP/1.1\r\nContent-Length: 67108865\r\n\r\n", false, 413},
      {"POST / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", false, 400},
      {"GET / HTTP/1.1\r\nX: " + std::string(17000, 'a') + "\r\n\r\n", false, 431},
      {"GET / HTTP/1.1\r\nX: " + std::string(17000, 'a'), true, 431},
      {"GET / HT", false, 400},
      {"GET / HT", true, 408},
      {"POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nab", false, 400},
      {"POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nab", true, 408},
      {"", false, 0},
      {"", true, 0},
  };
  for (const Case& c : cases) {
    for (bool bytewise : {false, true}) {
      Outcome o = read(kStrict, c.bytes, c.timed_out, bytewise);
      EXPECT_EQ(o.stage, Stage::refused) << c.bytes.substr(0, 60) << " bytewise " << bytewise;
      EXPECT_EQ(o.status, c.status) << c.bytes.substr(0, 60) << " bytewise " << bytewise;
    }
  }
}

// 70000 body bytes exceed kStrict's general 64 KiB but fit the /pont limit. The same bytes must
// complete in both dialects, fed whole or a byte at a time.
TEST(RequestReader, ReadsTheSameRequestWhateverPiecesTheBytesComeIn) {
  const std::string raw =
      "POST /pont?q=1 HTTP/1.1\r\nHost: h\r\nX-Twice: one\r\nx-twice:  two \r\nContent-Length: 70000\r\n\r\n" +
      std::string(70000, 'b') + "after";
  for (const RequestRules* rules : {&kStrict, &kLenient}) {
    for (bool bytewise : {false, true}) {
      RequestReader reader(*rules);
      if (bytewise) {
        for (char c : raw) reader.feed(std::string_view(&c, 1));
      } else {
        reader.feed(raw);
      }
      ASSERT_EQ(reader.stage(), Stage::complete) << rules->strict << bytewise;
      const Request& request = reader.request();
      EXPECT_EQ(request.method, "POST");
      EXPECT_EQ(request.target, "/pont?q=1");
      EXPECT_EQ(request.path(), "/pont");
      // Two lines carry this header under different case. The later, padded value comes back
      // trimmed: the name is matched without regard to case and the last occurrence wins.
      EXPECT_EQ(request.header("x-twice"), "two");
      EXPECT_EQ(request.header("absent"), "");
      // The five bytes after Content-Length's 70000 are not part of the body and are dropped.
      EXPECT_EQ(request.body, std::string(70000, 'b')) << "bytes past the body are dropped";
    }
  }
}

// The first row has a mixed-case method, no version, bare LF line ends and a Content-Length larger
// than what came. It still completes with the three bytes that arrived, as does the timed-out
// second row.
TEST(RequestReader, TakesALenientRequestAsItCame) {
  struct Case {
    std::string bytes;
    bool timed_out;
    Stage stage;
    std::string body;
  };
  // A Content-Length that is not a number, next to a line with no colon, is tolerated and read as
  // no body. A request line with only a method, a head cut off by a timeout and a 70000-byte
  // header line are refused.
  const Case cases[] = {
      {"PoSt /x\nContent-Length: 10\n\r\n\r\nabc", false, Stage::complete, "abc"},
      {"POST /x HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc", true, Stage::complete, "abc"},
      {"POST /x HTTP/1.1\r\nContent-Length: nope\r\nJunk line\r\n\r\nabc", false, Stage::complete, ""},
      {"GET\r\n\r\n", false, Stage::refused, ""},
      {"GET / HTTP/1.1\r\n", true, Stage::refused, ""},
      {"GET / HTTP/1.1\r\nX: " + std::string(70000, 'a') + "\r\n\r\n", false, Stage::refused, ""},
  };
  for (const Case& c : cases) {
    Outcome o = read(kLenient, c.bytes, c.timed_out, false);
    EXPECT_EQ(o.stage, c.stage) << c.bytes.substr(0, 40);
    // Even the refused rows give status 0: the lenient reader never supplies a status to answer
    // with.
    EXPECT_EQ(o.status, 0) << "the lenient dialect never answers a refusal";
    EXPECT_EQ(o.body, c.body) << c.bytes.substr(0, 40);
  }
}

}  // namespace
}  // namespace vontar::http
