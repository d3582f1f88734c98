// The snapshot answer gzip-coded: one gzip member that any decoder reads as the plain answer,
// its shared part deflated once per revision, and the plain bytes for everyone else.
#include "sharing/snapshot_gzip.h"

#include <gtest/gtest.h>

#include <random>

#include "../gunzip.h"
#include "sharing/exchange.h"
#include "sharing/routes.h"
#include "test_support.h"

namespace vontar::sharing {
namespace {

using testing::Fixture;
using vontar::testing::gunzip;

// Seed 7 gives the same bytes on every run, and the low byte of each draw gives data that hardly
// compresses.
std::string random_bytes(std::size_t n) {
  std::mt19937 generator(7);
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(generator() & 0xff);
  return out;
}

// The head and rest are deflated separately and joined behind one header and one trailer; decoding
// must give their joined text, even when either side is empty.
TEST(SnapshotGzip, HeadAndRestMakeOneGzipMemberOfTheirJoinedText) {
  const std::string json_like = [] {
    std::string s;
    for (int i = 0; i < 20000; ++i) s += "{\"id\":\"g" + std::to_string(i) + "\",\"nom\":\"Invité\"},";
    return s;
  }();
  struct Case {
    std::string name, head, rest;
  };
  const Case cases[] = {
      {"both empty", "", ""},
      {"empty head", "", "}"},
      {"empty rest", "{\"compte\":{}", ""},
      {"small", "{\"compte\":{\"id\":\"c\"},\"ok\":true,", "\"tables\":{}}"},
      // Larger than one output chunk on either side, and not compressible at all.
      {"large text", json_like, json_like},
      {"random head", random_bytes(200'000), "}"},
      {"random rest", "{", random_bytes(200'000)},
  };
  for (const Case& c : cases) {
    auto head = deflate_flushed(c.head);
    auto rest = deflate_final(c.rest);
    ASSERT_TRUE(head && rest) << c.name;
    // The trailer is built from both results, since it covers the whole uncompressed text rather
    // than either part.
    const std::string stream = gzip_header() + head->bytes + rest->bytes + gzip_trailer(*head, *rest);
    EXPECT_EQ(gunzip(stream), std::optional<std::string>(c.head + c.rest)) << c.name;
  }
}

class SnapshotAnswer : public ::testing::Test {
 protected:
  void SetUp() override {
    f.load_sample();
    // A table large enough to take several deflate output chunks.
    json snapshot = testing::sample_snapshot();
    for (int i = 0; i < 3000; ++i)
      snapshot["tables"]["invites"].push_back(
          {{"id", "g-" + std::to_string(i)}, {"nom", "Invité " + std::to_string(i)}});
    apply_snapshot(f.state, snapshot);
  }

  // Requests go through answer under the fixture's lock, with only accepts_gzip differing between
  // plain and coded requests.
  Response get(const std::string& token, bool gzip) {
    Request request{"GET", "/api/wifi/snapshot", "", token, 0, ""};
    request.accepts_gzip = gzip;
    return answer(request, lock, f.state, f.context, FrontEndSource{});
  }

  // The head and body together are what the client receives, so equal wire texts mean equal
  // answers.
  static std::string wire(const Response& r) { return response_head(r) + r.body_text(); }

  Fixture f;
  std::mutex lock;
};

TEST_F(SnapshotAnswer, EachReaderGetsItsOwnAnswerCodedFromOneSharedDeflate) {
  // Two readers with different accounts each get their own answer, yet must share the deflated
  // rest.
  const std::string tokens[] = {f.sign_in("binta"), f.sign_in("awa")};
  std::shared_ptr<const std::string> shared;
  for (const std::string& token : tokens) {
    const Response plain = get(token, false);
    ASSERT_EQ(plain.status, 200);
    // Without gzip: the bytes the route has always answered.
    Response direct = snapshot_route(f.state, token, f.context);
    EXPECT_EQ(wire(plain), wire(direct));
    EXPECT_EQ(response_head(plain).find("Content-Encoding"), std::string::npos);
    EXPECT_EQ(response_head(plain).find("Vary"), std::string::npos);

    const Response coded = get(token, true);
    EXPECT_TRUE(coded.gzip);
    const std::string head = response_head(coded);
    EXPECT_NE(head.find("\r\nContent-Encoding: gzip\r\n"), std::string::npos);
    EXPECT_NE(head.find("\r\nVary: Accept-Encoding\r\n"), std::string::npos);
    // The length header counts the compressed body, not the plain one.
    EXPECT_NE(head.find("\r\nContent-Length: " + std::to_string(coded.body_text().size()) + "\r\n"), std::string::npos);
    EXPECT_EQ(gunzip(coded.body_text()), std::optional<std::string>(plain.body_text()));
    EXPECT_LT(coded.body_size() * 4, plain.body_size()) << "the records compress well";
    // The comparison is of pointers, so the second reader must reuse the first reader's deflated
    // tail, not merely equal bytes.
    if (shared) EXPECT_EQ(coded.tail, shared) << "one deflate of the shared part per revision";
    shared = coded.tail;
  }
}

TEST_F(SnapshotAnswer, ANewRevisionGivesANewBody) {
  const std::string token = f.sign_in("awa");
  const Response before = get(token, true);
  // A new record changes the revision, so the next coded answer must not reuse the earlier tail.
  json upsert = {{"op_uuid", "op-1"}, {"type", "upsert"}, {"table", "invites"}, {"record", {{"id", "g-neuf"}}}};
  ASSERT_EQ(mutate_route(f.state, token, upsert, f.context).status, 200);
  const Response after = get(token, true);
  EXPECT_NE(after.tail, before.tail);
  const auto text = gunzip(after.body_text());
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, get(token, false).body_text());
  EXPECT_NE(text->find("g-neuf"), std::string::npos);
  // The decoded body carries the new revision.
  EXPECT_EQ(json::parse(*text)["revision"], f.state.revision);
}

// Refusals are never gzip-coded, so a client that accepts gzip gets the plain refusal byte for
// byte.
TEST_F(SnapshotAnswer, RefusalsAreTheSameWhateverTheClientAccepts) {
  const std::string revoked = f.sign_in("binta");
  f.state.accounts[1]["actif"] = false;  // binta's account, revoked after sign-in
  for (const std::string token : {std::string(), std::string("inconnu"), revoked}) {
    get(token, false);  // a first refusal may end the session, which changes the next one's text
    const Response plain = get(token, false);
    const Response coded = get(token, true);
    EXPECT_EQ(plain.status, 401) << token;
    EXPECT_FALSE(coded.gzip) << token;
    EXPECT_EQ(wire(coded), wire(plain)) << token;
  }
}

}  // namespace
}  // namespace vontar::sharing
