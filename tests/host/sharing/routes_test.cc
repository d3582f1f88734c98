// The route tables and the answers that need no sharing state.
#include "sharing/routes.h"

#include <gtest/gtest.h>

#include <map>

#include "sharing/sessions.h"
#include "test_support.h"

namespace vontar::sharing {
namespace {

using testing::body_of;
using testing::Fixture;

TEST(Routes, ClassifiesByMethodAndExactPath) {
  struct Case {
    std::string method, path;
    Route route;
  };
  // Each API route answers one method on an exact path. A POST to a GET route is not_allowed, but
  // a GET to a POST route, a HEAD, a trailing slash or an unknown path falls to front_end. OPTIONS
  // gives options, and PUT or DELETE are not_allowed.
  const Case cases[] = {
      {"GET", "/api/wifi/info", Route::info},
      {"GET", "/api/wifi/salt", Route::salt},
      {"POST", "/api/wifi/rejoindre", Route::join},
      {"POST", "/api/wifi/login", Route::login},
      {"POST", "/api/wifi/logout", Route::logout},
      {"GET", "/api/wifi/snapshot", Route::snapshot},
      {"POST", "/api/wifi/mutate", Route::mutate},
      {"POST", "/api/wifi/info", Route::not_allowed},
      {"GET", "/api/wifi/login", Route::front_end},
      {"HEAD", "/api/wifi/info", Route::front_end},
      {"GET", "/api/wifi/info/", Route::front_end},
      {"GET", "/api/inconnu", Route::front_end},
      {"OPTIONS", "/api/wifi/mutate", Route::options},
      {"PUT", "/", Route::not_allowed},
      {"DELETE", "/api/wifi/mutate", Route::not_allowed},
  };
  for (const Case& c : cases) EXPECT_EQ(classify(c.method, c.path), c.route) << c.method << " " << c.path;
}

TEST(Routes, AnswersOptionsAndRefusedMethodsWithoutTheState) {
  Fixture f;
  std::mutex lock;
  // A source holding nullptr means neither answer below may need the front end.
  FrontEndSource none{nullptr};
  // The fields are method, path, query, bearer token, declared length and body, in that order.
  Request options{"OPTIONS", "/api/wifi/mutate", "", "", 0, ""};
  Response r = answer(options, lock, f.state, f.context, none);
  EXPECT_EQ(r.status, 204);
  EXPECT_EQ(r.content_type, "text/plain");
  EXPECT_EQ(r.body_size(), 0u);
  // Every answer carries Cache-Control: no-store and Connection: close, so each connection serves
  // one request.
  EXPECT_EQ(response_head(r),
            "HTTP/1.1 204 No Content\r\nContent-Type: text/plain\r\nContent-Length: 0\r\n"
            "Cache-Control: no-store\r\nConnection: close\r\n\r\n");

  Request post_info{"POST", "/api/wifi/info", "", "", 0, ""};
  r = answer(post_info, lock, f.state, f.context, none);
  EXPECT_EQ(r.status, 405);
  EXPECT_EQ(r.body_text(), "Method Not Allowed");
  // The 32 bytes are "HTTP/1.1 " (9), "405 " (4), the 18-byte reason and the CR.
  EXPECT_EQ(response_head(r).substr(0, 32), "HTTP/1.1 405 Method Not Allowed\r");
}

TEST(Routes, HasAReasonForEveryStatusUsed) {
  // 418 is not among the statuses used; it shows that any unknown status falls back to "Internal
  // Server Error".
  const std::map<int, std::string> reasons = {{200, "OK"},
                                              {204, "No Content"},
                                              {400, "Bad Request"},
                                              {401, "Unauthorized"},
                                              {403, "Forbidden"},
                                              {404, "Not Found"},
                                              {405, "Method Not Allowed"},
                                              {409, "Conflict"},
                                              {429, "Too Many Requests"},
                                              {500, "Internal Server Error"},
                                              {418, "Internal Server Error"}};
  for (const auto& [status, reason] : reasons) EXPECT_EQ(reason_phrase(status), reason) << status;
}

TEST(Routes, ReadsUnusableBodiesAsAnEmptyObject) {
  EXPECT_EQ(parse_body("{\"a\":1}"), json({{"a", 1}}));
  // Empty, cut-off, non-JSON or non-UTF-8 text, and 100000 opening brackets, all come back as an
  // empty object, so a route sees no fields instead of an error.
  for (const std::string& body :
       {std::string(), std::string("{"), std::string("nope"), std::string("\xFF"), std::string(100000, '[')}) {
    EXPECT_EQ(parse_body(body), json::object()) << body.substr(0, 10);
  }
  // Brackets inside texts do not count as nesting.
  EXPECT_EQ(parse_body("{\"a\":\"" + std::string(1000, '[') + "\"}")["a"].get<std::string>().size(), 1000u);
}

TEST(Routes, ReadsBodiesOfTooManyValuesAsAnEmptyObject) {
  // The object, the array and its members: 50000 values are read, 50001 are not.
  auto zeros = [](std::size_t count) {
    std::string text = "{\"a\":[";
    for (std::size_t i = 0; i < count; ++i) text += i ? ",0" : "0";
    return text + "]}";
  };
  // 1 object + 1 array + 49998 zeros = 50000 values, which is accepted; one more zero passes the
  // cap.
  EXPECT_EQ(parse_body(zeros(49'998))["a"].size(), 49'998u);
  EXPECT_EQ(parse_body(zeros(49'999)), json::object());
}

// A POST request to `path` with `body`, as the server would hand it to the routes.
Request post_request(const std::string& path, const std::string& body, const std::string& bearer = "") {
  // content_length equals the body's size, as a complete read would give.
  return Request{"POST", path, "", bearer, body.size(), body};
}

TEST(Routes, AnswersAManyValuedBodyAsAnUnusableOne) {
  Fixture f;
  f.load_sample();
  std::mutex lock;
  const json credentials = {{"identifiant", "binta"}, {"pin_hash_hex", testing::hash_of('1')}};
  std::string padding = "[{}";
  for (int i = 0; i < 60'000; ++i) padding += ",{}";
  padding += "]";
  // The padding, over 60000 values, goes in right after the opening brace, ahead of the real
  // fields.
  const std::string crowded = credentials.dump().insert(1, "\"remplissage\":" + padding + ",");

  Response refused = answer(post_request("/api/wifi/login", crowded), lock, f.state, f.context, FrontEndSource{});
  Response empty = answer(post_request("/api/wifi/login", "{}"), lock, f.state, f.context, FrontEndSource{});
  // Past the value cap the body reads as {}, so the login fails exactly as an empty body does,
  // with the same 401 and the same text.
  EXPECT_EQ(refused.status, 401);
  EXPECT_EQ(refused.body_text(), empty.body_text());

  // The same credentials with a two-element padding sign in, so only the count of values made the
  // difference.
  json small = credentials;
  small["remplissage"] = json::array({json::object(), json::object()});
  EXPECT_EQ(answer(post_request("/api/wifi/login", small.dump()), lock, f.state, f.context, FrontEndSource{}).status,
            200);
}

TEST(Routes, RefusesAChangeWithoutAnOpenSessionWhateverItsBody) {
  Fixture f;
  f.load_sample();
  std::mutex lock;
  const std::string token = f.sign_in("binta");
  const std::string change =
      json{{"op_uuid", "op-1"}, {"type", "upsert"}, {"table", "invites"}, {"record", {{"id", "g9"}}}}.dump();

  // A 64-character token that matches no session and a missing token get different 401 texts.
  Response unknown = answer(post_request("/api/wifi/mutate", change, std::string(64, 'a')), lock, f.state, f.context,
                            FrontEndSource{});
  EXPECT_EQ(unknown.status, 401);
  EXPECT_EQ(body_of(unknown)["erreur"], "Session inconnue ou expirée.");
  Response missing = answer(post_request("/api/wifi/mutate", change), lock, f.state, f.context, FrontEndSource{});
  EXPECT_EQ(body_of(missing)["erreur"], "Jeton de session manquant.");

  EXPECT_EQ(answer(post_request("/api/wifi/mutate", change, token), lock, f.state, f.context, FrontEndSource{}).status,
            200);
  // The state's session holds a stored form of the token, which revoke_sessions_by_digest matches;
  // the client keeps sending its own token.
  revoke_sessions_by_digest(f.state, f.state.sessions.front().token);
  Response revoked =
      answer(post_request("/api/wifi/mutate", change, token), lock, f.state, f.context, FrontEndSource{});
  EXPECT_EQ(revoked.status, 401);
  // A revoked session gets its own text, not the one for an unknown token.
  EXPECT_EQ(body_of(revoked)["erreur"], "Session révoquée par le Propriétaire.");
  // try_lock succeeds only if answer released the mutex on each of these paths, refusals included.
  EXPECT_TRUE(lock.try_lock());
  lock.unlock();
}

TEST(Routes, AnswersApiRoutesUnderTheLock) {
  Fixture f;
  f.load_sample();
  std::mutex lock;
  // The query "x=1" plays no part in the info answer.
  Request info{"GET", "/api/wifi/info", "x=1", "", 0, ""};
  Response r = answer(info, lock, f.state, f.context, FrontEndSource{});
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.content_type, "application/json; charset=utf-8");
  EXPECT_TRUE(lock.try_lock()) << "the lock is released before the answer is written";
  lock.unlock();
}

}  // namespace
}  // namespace vontar::sharing
