// Reading Accept-Encoding: which values take a gzip answer.
#include "http/accept_encoding.h"

#include <gtest/gtest.h>

namespace {

using vontar::http::accepts_gzip;

TEST(AcceptEncoding, DecidesGzipFromTokensAndWeights) {
  struct Case {
    const char* value;
    bool gzip;
  };
  const Case cases[] = {
      // What browsers send.
      {"gzip, deflate, br, zstd", true},
      {"gzip, deflate", true},
      {"br", false},
      {"identity", false},
      {"", false},
      {" , ,", false},
      // Names are case-insensitive, with optional spaces and tabs around them.
      {"GZIP", true},
      {"Gzip;Q=0.5", true},
      {" \tgzip\t ", true},
      {"x-gzip", true},
      {"gzipx", false},
      {"gzip2, deflate", false},
      {"\"gzip\"", false},
      // Weights: q=0 refuses; any other readable value up to 1 accepts.
      {"gzip;q=0", false},
      {"gzip; q=0.000", false},
      {"gzip ; q=0.", false},
      {"gzip;q=0.001", true},
      {"gzip;q=1", true},
      {"gzip;q=1.000", true},
      {"br;q=1.0, gzip;q=0.8", true},
      // An unreadable weight is taken as a refusal.
      {"gzip;q=", false},
      {"gzip;q=1.5", false},
      {"gzip;q=1.001", false},
      {"gzip;q=2", false},
      {"gzip;q=0.0001", false},
      {"gzip;q=-1", false},
      {"gzip;q=abc", false},
      {"gzip;q=\"1\"", false},
      {"gzip;q = 0", false},
      {"gzip;q = 1", true},
      // Other parameters do not change the weight.
      {"gzip;level=1", true},
      {"gzip;level=1;q=0", false},
      // "*" covers gzip only when gzip is not named.
      {"*", true},
      {"*;q=0", false},
      {"br, *;q=0.1", true},
      {"*, gzip;q=0", false},
      {"gzip;q=0, *", false},
      {"*;q=0, gzip", true},
      {"gzip, *;q=0", true},
      // Named twice: the lower weight holds.
      {"gzip, gzip;q=0", false},
      {"gzip;q=0, x-gzip", false},
  };
  for (const Case& c : cases) EXPECT_EQ(accepts_gzip(c.value), c.gzip) << '"' << c.value << '"';
}

TEST(AcceptEncoding, JoinsEveryLineOfAListHeader) {
  vontar::http::Request request;
  request.headers = {{"accept-encoding", "br"}, {"host", "x"}, {"accept-encoding", "gzip;q=0.5"}};
  EXPECT_EQ(vontar::http::joined_header(request, "accept-encoding"), "br, gzip;q=0.5");
  EXPECT_EQ(vontar::http::joined_header(request, "origin"), "");
}

}  // namespace
