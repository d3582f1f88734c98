// Request parsing: request line, target decoding, the two headers used, and bodies.
#include "sharing/request.h"

#include <gtest/gtest.h>

#include "sharing/text.h"

namespace vontar::sharing {
namespace {

TEST(RequestHead, ReadsMethodPathAndQuery) {
  struct Case {
    std::string line, method, path, query;
  };
  // The cases show the rules: the method is upper-cased ("get", "PoSt") and the HTTP version may
  // be missing. Runs of spaces or tabs separate the words, and only the first '?' splits path from
  // query. The path is percent-decoded with '+' read as a space, so %2F becomes '/'. Bad escapes
  // such as %zz or a cut-off %4 stay as written, and a byte left invalid as UTF-8 becomes U+FFFD
  // (EF BF BD). The query is kept undecoded.
  const Case cases[] = {
      {"GET /api/wifi/info HTTP/1.1", "GET", "/api/wifi/info", ""},
      {"get /api/wifi/info?x=1 HTTP/1.1", "GET", "/api/wifi/info", "x=1"},
      {"PoSt /api/wifi/login", "POST", "/api/wifi/login", ""},
      {"GET /api/wifi/salt?identifiant=A%20b+c&x=%zz HTTP/1.1", "GET", "/api/wifi/salt", "identifiant=A%20b+c&x=%zz"},
      {"GET /a%20b+c%2Fd HTTP/1.1", "GET", "/a b c/d", ""},
      {"GET /%zz%4 HTTP/1.1", "GET", "/%zz%4", ""},
      {"GET /r%C3%A9p?a?b HTTP/1.1", "GET", "/r\xC3\xA9p", "a?b"},
      {"GET /%FFx HTTP/1.1", "GET", "/\xEF\xBF\xBDx", ""},
      {"  GET\t/x   HTTP/1.1", "GET", "/x", ""},
  };
  for (const Case& c : cases) {
    // The added Host line shows that parse_head ends the request line at the first CRLF.
    auto request = parse_head(c.line + "\r\nHost: h");
    ASSERT_TRUE(request) << c.line;
    EXPECT_EQ(request->method, c.method) << c.line;
    EXPECT_EQ(request->path, c.path) << c.line;
    EXPECT_EQ(request->query, c.query) << c.line;
  }
}

TEST(RequestHead, RefusesARequestLineOfFewerThanTwoWords) {
  // A head that starts with a line break has an empty request line; parse_head does not skip
  // leading blank lines, so "\nGET / HTTP/1.1" is refused too.
  for (std::string head : {"", "GET", "GET   ", "\r\nHost: x", "\nGET / HTTP/1.1"}) {
    EXPECT_FALSE(parse_head(head)) << head;
  }
}

TEST(RequestHead, ReadsTheBearerToken) {
  struct Case {
    std::string headers, bearer;
  };
  // The header name matches in any case, with spaces allowed before the colon. The scheme matches
  // only as "Bearer" or "bearer", followed by a space and a non-empty token, which is trimmed. A
  // later Bearer header replaces an earlier one, while a later header with another scheme leaves
  // it in place.
  const Case cases[] = {
      {"Authorization: Bearer abc", "abc"},
      {"authorization:bearer   abc  ", "abc"},
      {"AUTHORIZATION : Bearer abc", "abc"},
      {"Authorization: BEARER abc", ""},
      {"Authorization: Basic abc", ""},
      {"Authorization: Bearer", ""},
      {"Authorization: Bearer ", ""},
      {"Authorization: Bearerabc", ""},
      {"Authorization: Bearer one\r\nAuthorization: Bearer two", "two"},
      {"Authorization: Bearer one\r\nAuthorization: Basic x", "one"},
      {"X-Authorization: Bearer abc", ""},
      {"Authorization Bearer abc", ""},
  };
  for (const Case& c : cases) {
    auto request = parse_head("GET / HTTP/1.1\r\n" + c.headers);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->bearer, c.bearer) << c.headers;
  }
}

TEST(RequestHead, ReadsContentLengthForms) {
  struct Case {
    std::string value;
    std::size_t length;
  };
  // Only an optional '+' and decimal digits, after trimming, make a length; a minus sign, letters,
  // hex, an inner space or no digits give 0. Anything above 4194304 (4 × 1024 × 1024) is clamped
  // to it, even a number too large for 64 bits.
  const Case cases[] = {
      {"12", 12},
      {"+12", 12},
      {" 7 ", 7},
      {"0", 0},
      {"-1", 0},
      {"1a", 0},
      {"", 0},
      {"+", 0},
      {"0x10", 0},
      {"1 2", 0},
      {"4194304", 4194304},
      {"4194305", 4194304},
      {"10000000", 4194304},
      {"99999999999999999999999999", 4194304},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_content_length(trim_ascii(c.value)), c.length) << c.value;
    // No space follows the colon here, so " 7 " also checks that the header value is trimmed
    // before it is parsed.
    auto request = parse_head("POST /x HTTP/1.1\r\nContent-Length:" + c.value);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->content_length, c.length) << c.value;
  }
}

TEST(RequestHead, StopsHeadersAtABlankLine) {
  // A bare "\n\n" ends the header block in parse_head, so the Authorization line after it is never
  // read.
  auto request = parse_head("GET / HTTP/1.1\n\nAuthorization: Bearer late");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->bearer, "");
}

TEST(Request, CutsTheBodyToItsDeclaredLength) {
  struct Case {
    std::string received, body;
  };
  // The body is cut to Content-Length, or kept whole when fewer bytes arrived. A missing or
  // unusable length counts as 0, so the bytes after the head are dropped.
  const Case cases[] = {
      {"POST /x HTTP/1.1\r\nContent-Length: 3\r\n\r\nabcdef", "abc"},
      {"POST /x HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc", "abc"},  // the peer stopped early
      {"POST /x HTTP/1.1\r\n\r\nabc", ""},
      {"POST /x HTTP/1.1\r\nContent-Length: nope\r\n\r\nabc", ""},
  };
  for (const Case& c : cases) {
    auto request = parse_request(c.received);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->body, c.body);
  }
  // Without the blank line that closes the head, parse_request gives no request.
  EXPECT_FALSE(parse_request("GET / HTTP/1.1\r\nHost: x\r\n"));
}

TEST(Request, FindsTheEndOfTheHeaderBlock) {
  // "GET / HTTP/1.1" is 14 bytes, so the offset returned, 14 + 4 = 18, lies just past CRLF CRLF,
  // where the body starts.
  EXPECT_EQ(find_head_end("GET / HTTP/1.1\r\n\r\nbody"), 18u);
  // Unlike parse_head, find_head_end recognises only CRLF CRLF.
  EXPECT_FALSE(find_head_end("GET / HTTP/1.1\n\n"));
  std::string split = "GET / HTTP/1.1\r\n\r";
  EXPECT_FALSE(find_head_end(split));
  split += "\n";
  // The second argument is where the search begins. Starting at 14 on the grown buffer still finds
  // a terminator whose first three bytes came in the earlier read.
  EXPECT_EQ(find_head_end(split, split.size() - 4), split.size());
}

}  // namespace
}  // namespace vontar::sharing
