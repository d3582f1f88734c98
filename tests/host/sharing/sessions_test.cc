// Session checks and limits, active sessions, revocation and token digests.
#include "sharing/sessions.h"

#include <gtest/gtest.h>

#include "sharing/exchange.h"
#include "sharing/sign_in.h"
#include "sharing/token.h"
#include "test_support.h"

namespace vontar::sharing {
namespace {

using testing::Fixture;

// Two tokens are drawn to check their form and that they differ, then a real sign-in checks that
// only the token's digest is ever kept or shown.
TEST(Tokens, AreRandom256BitHexAndKeptOnlyAsDigests) {
  auto a = new_session_token(), b = new_session_token();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->size(), 64u);
  EXPECT_EQ(a->find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(*a, *b);
  // The expected text is a fixed digest of a fixed input, so any change to how digests are made
  // fails here.
  EXPECT_EQ(token_digest("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

  Fixture f;
  f.load_sample();
  std::string token = f.sign_in("awa");
  ASSERT_EQ(f.state.sessions.size(), 1u);
  // The session list stores the digest, not the token; sending that stored value back as a token
  // is refused, as the account-problems test checks.
  EXPECT_EQ(f.state.sessions[0].token, token_digest(token));
  // The status lists sessions by digest, which must appear in its text while the raw token must
  // not.
  std::string status = to_json_text(server_status(f.state, true, f.now));
  EXPECT_EQ(status.find(token), std::string::npos);
  EXPECT_NE(status.find(token_digest(token)), std::string::npos);
  EXPECT_EQ(to_json_text(pull(f.state, f.now)).find(token), std::string::npos);
}

TEST(Tokens, CompareInConstantTimeOnlyEqualNonEmptyTexts) {
  EXPECT_TRUE(constant_time_equal("abc", "abc"));
  EXPECT_FALSE(constant_time_equal("abc", "abd"));
  EXPECT_FALSE(constant_time_equal("abc", "abcd"));
  // Two empty texts count as unequal, so an empty token can never match an empty stored value.
  EXPECT_FALSE(constant_time_equal("", ""));
}

TEST(SessionCheck, RefusesEachEndedSessionWithItsText) {
  Fixture f;
  f.load_sample();
  const std::string token = f.sign_in("awa");
  const std::int64_t signed_in = f.now;

  struct Step {
    std::int64_t at;
    bool accepted;
    std::string error;
  };
  // Idle limit: exactly 300000 ms is accepted, 300001 ms is not, and the session stays ended.
  const Step steps[] = {
      {signed_in + 300000, true, ""},
      {signed_in + 600000, true, ""},
      {signed_in + 900001, false, "Session expirée après 5 minutes d'inactivité."},
      {signed_in + 900002, false, "Session révoquée par le Propriétaire."},
  };
  // Each accepted check moves the last activity forward, so the idle clock restarts at every step:
  // +600000 is 300000 after +300000 and passes, +900001 is 300001 after +600000 and ends the
  // session, and one millisecond later the check meets an ended session and gives the revocation
  // text.
  for (const Step& s : steps) {
    f.now = s.at;
    SessionCheck check = check_session(f.state, token, f.now);
    EXPECT_EQ(check.accepted, s.accepted) << s.at - signed_in;
    EXPECT_EQ(check.error, s.error) << s.at - signed_in;
  }
  // Refused checks leave the last activity where the last accepted check put it.
  EXPECT_EQ(f.state.sessions[0].derniere_activite_ms, signed_in + 600000);
}

TEST(SessionCheck, AcceptsUpToExpiryInclusive) {
  Fixture f;
  f.load_sample();
  const std::string token = f.sign_in("awa");
  SessionRecord& s = f.state.sessions[0];
  EXPECT_EQ(s.expire_le_ms, f.now + 86400000);
  const std::int64_t expiry = s.expire_le_ms;
  s.derniere_activite_ms = expiry;  // keep the idle rule out of the way
  // With last activity at the expiry, idle time is 0 at expiry and 1 ms just after, so only the
  // 24-hour rule can refuse.
  f.now = expiry;
  EXPECT_TRUE(check_session(f.state, token, f.now).accepted);
  EXPECT_EQ(active_sessions(f.state, f.now).size(), 0u) << "reported only while expiry is later than now";
  f.now = expiry + 1;
  EXPECT_EQ(check_session(f.state, token, f.now).error, "Session expirée (durée maximale de 24 heures atteinte).");
  // This refusal also marks the session ended, as the idle refusal does.
  EXPECT_TRUE(f.state.sessions[0].revoquee);
}

TEST(SessionCheck, RefusesMissingUnknownAndAccountProblems) {
  Fixture f;
  f.load_sample();
  const std::string token = f.sign_in("binta");
  EXPECT_EQ(check_session(f.state, "", f.now).error, "Jeton de session manquant.");
  EXPECT_EQ(check_session(f.state, "inconnu", f.now).error, "Session inconnue ou expirée.");
  EXPECT_EQ(check_session(f.state, f.state.sessions[0].token, f.now).error, "Session inconnue ou expirée.")
      << "the stored digest is not a token";

  // Changing the id breaks the link from the session's compte_id to any account.
  f.state.accounts[1]["id"] = "c-autre";
  EXPECT_EQ(check_session(f.state, token, f.now).error, "Compte collaborateur introuvable.");
  EXPECT_FALSE(f.state.sessions[0].revoquee) << "a missing account does not end the session by itself";
  f.state.accounts[1]["id"] = "c-binta";
  f.state.accounts[1]["actif"] = "true";  // only the boolean true is active
  EXPECT_EQ(check_session(f.state, token, f.now).error, "Ce compte a été révoqué par le Propriétaire.");
  EXPECT_TRUE(f.state.sessions[0].revoquee);
}

TEST(SessionCheck, UsesTheIdleRulesForOddActivityTimes) {
  SessionRecord s;
  EXPECT_EQ(idle_ms(s, 5000), 5000) << "no activity time: the whole of now";
  s.derniere_activite_ms = 9000;
  // Idle time is held at 0 rather than going negative.
  EXPECT_EQ(idle_ms(s, 5000), 0) << "activity in the future";
  EXPECT_EQ(idle_ms(s, 9500), 500);
}

TEST(Sessions, ReportOnlyActiveOnesAndEndByDigest) {
  Fixture f;
  f.load_sample();
  const std::string first = f.sign_in("awa");
  const std::string second = f.sign_in("awa");
  const std::string third = f.sign_in("binta");
  EXPECT_EQ(active_sessions(f.state, f.now).size(), 3u);

  // Signing out ends only the session of the token sent.
  EXPECT_EQ(logout_route(f.state, first, f.context).status, 200);
  json active = active_sessions(f.state, f.now);
  ASSERT_EQ(active.size(), 2u);
  EXPECT_EQ(active[0]["token"], token_digest(second));

  // The owner revokes by the digest shown in the status.
  EXPECT_EQ(revoke_sessions_by_digest(f.state, token_digest(third)), 1);
  EXPECT_EQ(revoke_sessions_by_digest(f.state, third), 0) << "a raw token is not a digest";
  EXPECT_EQ(revoke_sessions_by_digest(f.state, ""), 0);
  EXPECT_EQ(active_sessions(f.state, f.now).size(), 1u);

  // One millisecond past the 300000 ms idle limit, active_sessions drops the last session too, so
  // it applies the idle rule and not only revocation and expiry.
  f.now += 300001;
  EXPECT_EQ(active_sessions(f.state, f.now).size(), 0u);
}

TEST(Sessions, RoundTripThroughJson) {
  // The values fill token, compte_id, identifiant, nom_complet, role, device_label, then the
  // creation, activity and expiry times and the revoked flag, as the expected text shows.
  SessionRecord s{"d", "c", "i", "n", "r", "l", 1, 2, 3, true};
  json j = session_to_json(s);
  EXPECT_EQ(
      to_json_text(j),
      "{\"compte_id\":\"c\",\"cree_le_ms\":1,\"derniere_activite_ms\":2,\"device_label\":\"l\",\"expire_le_ms\":3,"
      "\"identifiant\":\"i\",\"nom_complet\":\"n\",\"revoquee\":true,\"role\":\"r\",\"token\":\"d\"}");
  SessionRecord back = session_from_json(j);
  EXPECT_EQ(session_to_json(back), j);
  // Members of the wrong type or out of range fall back to defaults: a number token gives an empty
  // text, a negative expiry gives 0, the text "true" is not the boolean, and a missing activity
  // time reads as 0.
  SessionRecord odd = session_from_json(json{{"token", 5}, {"expire_le_ms", -4}, {"revoquee", "true"}});
  EXPECT_EQ(odd.token, "");
  EXPECT_EQ(odd.expire_le_ms, 0);
  EXPECT_FALSE(odd.revoquee);
  EXPECT_FALSE(odd.derniere_activite_ms);
}

}  // namespace
}  // namespace vontar::sharing
