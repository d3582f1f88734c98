// The guessing throttle: pauses per target and per client address, the budget shared by everyone,
// the bound on kept keys, the saved form, and what a tireless guesser gets through in an hour.
#include "sharing/guess_throttle.h"

#include <gtest/gtest.h>

#include "sharing/sign_in.h"
#include "test_support.h"

namespace vontar::sharing {
namespace {

using Cause = ThrottleWait::Cause;
using testing::body_of;
using testing::Fixture;
using testing::hash_of;

TEST(FailurePauses, PausesFromTheNthFailureDoublingUpToTheLongest) {
  PauseRule rule;
  rule.pause_from = 3;
  rule.first_pause_ms = 1000;
  rule.longest_pause_ms = 5000;
  FailurePauses pauses(rule);
  const std::int64_t expected[] = {0, 0, 1000, 2000, 4000, 5000, 5000};
  std::int64_t now = 0;
  for (std::int64_t pause : expected) {
    pauses.record_failure("k", now);
    EXPECT_EQ(pauses.wait_ms("k", now).value_or(0), pause);
    EXPECT_FALSE(pauses.wait_ms("other", now));
    now += pause;
  }
  // A clock set back a day never makes a key wait longer than the longest pause.
  EXPECT_EQ(pauses.wait_ms("k", now - 86'400'000), 5000);
  pauses.record_success("k");
  EXPECT_FALSE(pauses.wait_ms("k", now));
}

TEST(FailurePauses, ForgetsAQuietKeyAndKeepsRunningPausesWhenFull) {
  PauseRule rule;
  rule.pause_from = 2;
  rule.first_pause_ms = 1000;
  rule.forget_after_ms = 10'000;
  rule.max_entries = 3;
  FailurePauses pauses(rule);
  // "a" and "b" paused, "c" with one failure: a new key pushes out "c", never a running pause.
  for (const char* key : {"a", "a", "b", "b", "c"}) pauses.record_failure(key, 0);
  pauses.record_failure("d", 1);
  EXPECT_EQ(pauses.size(), 3u);
  EXPECT_TRUE(pauses.wait_ms("a", 1) && pauses.wait_ms("b", 1));
  // Full of running pauses: the one ending first makes room.
  pauses.record_failure("d", 2);
  pauses.record_failure("e", 3);
  EXPECT_EQ(pauses.size(), 3u);
  EXPECT_TRUE(pauses.wait_ms("d", 3));

  // After a quiet spell a key starts again from nothing.
  pauses.record_failure("d", 20'000);
  EXPECT_FALSE(pauses.wait_ms("d", 20'000));
}

TEST(FailurePauses, SavedFormComesBackAndGarbageIsSkipped) {
  PauseRule rule;
  rule.pause_from = 1;
  FailurePauses pauses(rule);
  pauses.record_failure("x", 100);
  FailurePauses again(rule);
  again.load(pauses.to_json());
  EXPECT_EQ(again.wait_ms("x", 100), rule.first_pause_ms);
  again.load(json{{"x", "nope"}, {"y", json::array({1, 2})}, {"z", json::array({1, "2", 3})}});
  EXPECT_EQ(again.size(), 0u);
  again.load(json::array());
  EXPECT_EQ(again.size(), 0u);
}

TEST(GuessThrottle, BoundsTargetClientAndEveryone) {
  // 5 failures on one identifiant, from 5 addresses, pause that identifiant only.
  GuessThrottle t;
  for (int i = 0; i < 5; ++i) t.record_failure("10.0.0." + std::to_string(i), "identifiant:awa", 0);
  EXPECT_EQ(t.wait("10.0.0.9", "identifiant:awa", 0)->cause, Cause::target);
  EXPECT_EQ(t.wait("10.0.0.9", "identifiant:awa", 0)->ms, 30'000);
  EXPECT_FALSE(t.wait("10.0.0.0", "identifiant:binta", 0));

  // 20 wrong codes from one address pause the address, whatever it tries next.
  GuessThrottle u;
  for (int i = 0; i < 19; ++i) u.record_failure("10.0.0.1", "code:" + std::to_string(i), i);
  EXPECT_FALSE(u.wait("10.0.0.1", "code:x", 19));
  u.record_failure("10.0.0.1", "code:19", 19);
  ASSERT_TRUE(u.wait("10.0.0.1", "code:x", 19));
  EXPECT_EQ(u.wait("10.0.0.1", "code:x", 19)->cause, Cause::client);
  EXPECT_FALSE(u.wait("10.0.0.2", "code:x", 19));
  u.record_success("code:x");
  EXPECT_TRUE(u.wait("10.0.0.1", "code:y", 19)) << "a success does not lift an address's pause";

  // 30 failures from 30 addresses spend the shared budget; one comes back every 15 seconds.
  GuessThrottle v;
  for (int i = 0; i < 30; ++i) v.record_failure("10.0.1." + std::to_string(i), "code:" + std::to_string(i), 1000);
  auto wait = v.wait("10.0.2.1", "code:new", 1000);
  ASSERT_TRUE(wait);
  EXPECT_EQ(wait->cause, Cause::everyone);
  EXPECT_EQ(wait->ms, 15'000);
  EXPECT_FALSE(v.wait("10.0.2.1", "code:new", 16'000));
  v.record_failure("10.0.2.1", "code:new", 16'000);
  EXPECT_EQ(v.wait("10.0.2.2", "code:z", 16'000)->ms, 15'000);
  EXPECT_EQ(throttle_refusal_text(*wait, "T."),
            "Trop de tentatives échouées sur le Wi-Fi de l'équipe. Réessayez dans 15 secondes.");
  EXPECT_EQ(throttle_refusal_text({61'000, Cause::client}, "T."),
            "Trop de tentatives échouées depuis cet appareil. Réessayez dans 2 minutes.");
  EXPECT_EQ(throttle_refusal_text({1, Cause::target}, "T."), "T. Réessayez dans 1 seconde.");
}

TEST(GuessThrottle, SavedFormKeepsEveryBound) {
  GuessThrottle t;
  for (int i = 0; i < 30; ++i) t.record_failure("10.0.0.1", "identifiant:awa", 0);
  GuessThrottle back;
  back.load(json::parse(t.to_json().dump()));
  EXPECT_EQ(back.to_json(), t.to_json());
  EXPECT_EQ(back.wait("10.0.0.2", "identifiant:awa", 0)->cause, Cause::target);
  EXPECT_EQ(back.wait("10.0.0.1", "identifiant:x", 0)->cause, Cause::client);
  EXPECT_EQ(back.wait("10.0.0.2", "identifiant:x", 0)->cause, Cause::everyone);
  back.load(json{{"budget", "plein"}, {"clients", 3}});
  EXPECT_EQ(back.to_json(), t.to_json()) << "members of the wrong type leave the throttle as it was";
}

// A guesser that tries a new wrong code as soon as it is let through, for one hour, from
// `addresses` addresses in turn; returns how many codes were actually checked.
int codes_checked_in_an_hour(int addresses) {
  Fixture f;
  f.load_sample();
  const std::int64_t end = f.now + 3'600'000;
  int checked = 0;
  for (int code = 0; f.now < end; ++code) {
    const std::string client =
        "10.1." + std::to_string(code % addresses / 250) + "." + std::to_string(code % addresses % 250);
    Response r = join_route(f.state, json{{"code", std::to_string(100000 + code)}}, f.context, client);
    if (r.status == 404) ++checked;
    if (r.status == 429 && code % addresses == addresses - 1) f.now += 1000;  // every address waits: a second goes by
  }
  return checked;
}

TEST(GuessThrottle, OneAddressTriesAFewDozenCodesAnHourAndManyAFewHundred) {
  EXPECT_LE(codes_checked_in_an_hour(1), 40);
  EXPECT_GE(codes_checked_in_an_hour(1), 20) << "honest typos stay free";
  EXPECT_LE(codes_checked_in_an_hour(250), 300);
}

TEST(GuessThrottle, EveryGuessingRouteCountsAndSavesItsRefusals) {
  Fixture f;
  f.load_sample();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(salt_route(f.state, "identifiant=zed", f.context, "10.0.0.1").status, 404);
  }
  EXPECT_EQ(f.saves, 5) << "each refusal reaches the state file at once";
  Response paused = login_route(f.state, json{{"identifiant", "zed"}}, f.context, "10.0.0.2");
  EXPECT_EQ(paused.status, 429);
  EXPECT_EQ(body_of(paused)["erreur"],
            "Trop de tentatives de connexion échouées pour cet identifiant. Réessayez dans 30 secondes.");
  EXPECT_EQ(f.saves, 5) << "a paused attempt changes nothing";

  for (int i = 0; i < 20; ++i) join_route(f.state, json{{"code", "X" + std::to_string(i)}}, f.context, "10.0.0.3");
  Response live = join_route(f.state, json{{"code", "INV-1"}}, f.context, "10.0.0.3");
  EXPECT_EQ(live.status, 429) << "a paused address is not told that its code is live";
  EXPECT_EQ(body_of(live)["erreur"], "Trop de tentatives échouées depuis cet appareil. Réessayez dans 30 secondes.");
  EXPECT_EQ(join_route(f.state, json{{"code", "INV-1"}}, f.context, "10.0.0.4").status, 200);

  // A first access refused for its missing new secrets proved the old ones: not counted.
  const json first = {{"identifiant", "nouveau"}, {"pin_hash_hex", hash_of('1')}};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(login_route(f.state, first, f.context, "10.0.0.5").status, 400);
}

}  // namespace
}  // namespace vontar::sharing
