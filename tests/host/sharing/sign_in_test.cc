// Salt, join, sign-in and sign-out routes, first access, invitations and the sign-in throttle.
#include "sharing/sign_in.h"

#include <gtest/gtest.h>

#include "sharing/sign_in_throttle.h"
#include "test_support.h"

namespace vontar::sharing {
namespace {

using testing::body_of;
using testing::Fixture;
using testing::hash_of;

// The identifiant is read from the query, percent-decoded with '+' as a space, trimmed and
// lower-cased; when it appears twice the first one counts, so "nouveau" wins over "awa".
TEST(Salt, FindsActiveAccountsByTrimmedLowerCasedIdentifiant) {
  Fixture f;
  f.load_sample();
  struct Case {
    std::string query;
    int status;
    json body;
  };
  // Only awa reports a password and only nouveau a first access; binta has neither, yet still gets
  // its salt.
  const Case cases[] = {
      {"identifiant=AWA%20",
       200,
       {{"ok", true}, {"sel_hex", "5e1awa"}, {"a_mot_de_passe", true}, {"premier_acces", false}}},
      {"x=1&identifiant=+Binta+",
       200,
       {{"ok", true}, {"sel_hex", "5e1binta"}, {"a_mot_de_passe", false}, {"premier_acces", false}}},
      {"identifiant=nouveau&identifiant=awa",
       200,
       {{"ok", true}, {"sel_hex", "5e1nouveau"}, {"a_mot_de_passe", false}, {"premier_acces", true}}},
      {"identifiant=ancien", 403, {{"ok", false}, {"erreur", "Ce compte a été révoqué par le Propriétaire."}}},
      {"identifiant=inconnu",
       404,
       {{"ok", false}, {"erreur", "Identifiant collaborateur introuvable sur l'appareil maître."}}},
      {"", 404, {{"ok", false}, {"erreur", "Identifiant collaborateur introuvable sur l'appareil maître."}}},
  };
  for (const Case& c : cases) {
    // A revoked account is refused with 403, while an unknown identifiant and an empty query share
    // the 404 text.
    Response r = salt_route(f.state, c.query, f.context);
    EXPECT_EQ(r.status, c.status) << c.query;
    EXPECT_EQ(body_of(r), c.body) << c.query;
  }
}

// Codes match case-sensitively: "inv-1" is unknown though "  INV-1 " joins in the next test.
TEST(Join, RefusesWithTheStatusAndTextOfEachCase) {
  struct Case {
    std::string code;
    int status;
    std::string error;
  };
  const Case cases[] = {
      {"NOPE", 404, "Code d'invitation introuvable sur l'appareil maître."},
      {"inv-1", 404, "Code d'invitation introuvable sur l'appareil maître."},
      {"INV-USED", 400, "Cette invitation a déjà été utilisée."},
      {"INV-OFF", 400, "Cette invitation a été annulée."},
      {"INV-OLD", 400, "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire."},
      {"INV-GONE", 404, "Compte collaborateur associé introuvable."},
      {"INV-ANCIEN", 403, "Ce compte collaborateur a été révoqué."},
  };
  for (const Case& c : cases) {
    // A fresh fixture per case keeps one refusal's throttle count and saved state out of the next.
    Fixture f;
    f.load_sample();
    Response r = join_route(f.state, json{{"code", c.code}}, f.context);
    EXPECT_EQ(r.status, c.status) << c.code;
    EXPECT_EQ(body_of(r)["erreur"], c.error) << c.code;
    // Only the late invitation is written back, because its refusal marks it expired in the list.
    EXPECT_EQ(f.state.invitations_changed, c.code == "INV-OLD") << c.code;
    EXPECT_EQ(f.saves, 1) << "the refusal is counted by the throttle, which is saved at once";
  }
}

TEST(Join, MarksExpiryAndReservesAgain) {
  Fixture f;
  f.load_sample();
  // Joining with a late code marks its invitation expired; it is the fourth in the sample list.
  join_route(f.state, json{{"code", "INV-OLD"}}, f.context);
  EXPECT_EQ(f.state.invitations[3]["statut"], "expiree");

  // The code is trimmed before lookup, and the answer carries no device label, only the account's
  // public fields and its salt.
  Response r = join_route(f.state, json{{"code", "  INV-1 "}, {"device_label", "ignored"}}, f.context);
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(body_of(r), json({{"ok", true},
                              {"identifiant", "binta"},
                              {"nom_complet", "Nom binta"},
                              {"role", "operateur"},
                              {"premier_acces", false},
                              {"a_mot_de_passe", false},
                              {"sel_hex", "5e1binta"}}));
  // A successful join only reserves the invitation, so the same code can join again until a
  // sign-in uses it.
  EXPECT_EQ(f.state.invitations[0]["statut"], "reservee");
  EXPECT_EQ(join_route(f.state, json{{"code", "INV-1"}}, f.context).status, 200) << "a reserved code joins again";

  // Expiry exactly now is not past; 0 means no expiry.
  f.state.invitations[0]["expire_le_ms"] = f.now;
  EXPECT_EQ(join_route(f.state, json{{"code", "INV-1"}}, f.context).status, 200);
  f.state.invitations[0]["expire_le_ms"] = 0;
  f.now += 10'000'000;
  EXPECT_EQ(join_route(f.state, json{{"code", "INV-1"}}, f.context).status, 200);

  // A sign-in carrying the code consumes it; the code can no longer join.
  Response login = login_route(
      f.state, json{{"identifiant", "binta"}, {"pin_hash_hex", hash_of('1')}, {"code_invite", " INV-1 "}}, f.context);
  // binta has no password, so the PIN alone signs in, and the code sent along, trimmed, moves the
  // invitation to consumed.
  EXPECT_EQ(login.status, 200);
  EXPECT_EQ(f.state.invitations[0]["statut"], "consommee");
  // A consumed code is refused with 400, the same status as a used or cancelled one.
  EXPECT_EQ(join_route(f.state, json{{"code", "INV-1"}}, f.context).status, 400);
}

TEST(Login, RefusesWithTheStatusAndTextOfEachCase) {
  struct Case {
    json body;
    int status;
    std::string error;
  };
  // An empty body falls into the unknown-identifiant case; a PIN hash of the wrong length or type
  // is refused like a wrong PIN; awa has a password, so a right PIN alone or with a wrong password
  // gets the password text.
  const Case cases[] = {
      {json::object(), 401, "Identifiant introuvable sur l'appareil maître."},
      {{{"identifiant", "inconnu"}}, 401, "Identifiant introuvable sur l'appareil maître."},
      {{{"identifiant", "ancien"}, {"pin_hash_hex", hash_of('1')}},
       403,
       "Ce compte collaborateur a été révoqué par le Propriétaire."},
      {{{"identifiant", "binta"}}, 401, "Code PIN incorrect."},
      {{{"identifiant", "binta"}, {"pin_hash_hex", hash_of('9')}}, 401, "Code PIN incorrect."},
      {{{"identifiant", "binta"}, {"pin_hash_hex", std::string(63, '1')}}, 401, "Code PIN incorrect."},
      {{{"identifiant", "binta"}, {"pin_hash_hex", 111}}, 401, "Code PIN incorrect."},
      {{{"identifiant", "awa"}, {"pin_hash_hex", hash_of('1')}}, 401, "Mot de passe incorrect."},
      {{{"identifiant", "awa"}, {"pin_hash_hex", hash_of('1')}, {"mot_de_passe_hash_hex", hash_of('3')}},
       401,
       "Mot de passe incorrect."},
      {{{"identifiant", "nouveau"},
        {"pin_hash_hex", hash_of('1')},
        {"nouveau_sel_hex", "s"},
        {"nouveau_pin_hash_hex", "p"}},
       400,
       "Premier accès : vous devez définir votre nouveau mot de passe personnel (6+ caractères) et votre nouveau PIN à "
       "6 chiffres."},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.load_sample();
    // The accounts are copied first so that each refusal can be shown to leave them unchanged.
    json accounts_before = f.state.accounts;
    Response r = login_route(f.state, c.body, f.context);
    EXPECT_EQ(r.status, c.status) << c.body;
    // A refusal answers only ok and erreur.
    EXPECT_EQ(body_of(r), json({{"ok", false}, {"erreur", c.error}})) << c.body;
    EXPECT_TRUE(f.state.sessions.empty());
    EXPECT_EQ(f.state.accounts, accounts_before);
    // Refusals are counted by the throttle, saved at once; a first access without its new
    // secrets proved the old ones and is not counted.
    EXPECT_EQ(f.saves, c.status == 400 ? 0 : 1) << c.body;
  }
}

TEST(Login, OpensASessionAndAnswersThePublicAccount) {
  Fixture f;
  f.load_sample();
  // " AWA\t" is trimmed of the space and tab and lower-cased before lookup.
  Response r = login_route(f.state,
                           json{{"identifiant", " AWA\t"},
                                {"pin_hash_hex", hash_of('1')},
                                {"mot_de_passe_hash_hex", hash_of('2')},
                                {"device_label", std::string(79, 'x') + "\xC3\xA9" + "yz"}},
                           f.context);
  ASSERT_EQ(r.status, 200);
  json body = body_of(r);
  EXPECT_EQ(body["ok"], true);
  // The answer's account holds only public fields, with no salt or hashes.
  EXPECT_EQ(body["token"].get<std::string>().size(), 64u);
  EXPECT_EQ(body["compte"], json({{"id", "c-awa"},
                                  {"identifiant", "awa"},
                                  {"nom_complet", "Nom awa"},
                                  {"actif", true},
                                  {"premier_acces", false},
                                  {"role", "gestionnaire"}}));
  EXPECT_EQ(body["structure"], json({{"nomOrganisme", "Famille Mbemba"}}));
  EXPECT_EQ(body["revision"], f.state.revision);
  // A successful sign-in saves once.
  EXPECT_EQ(f.saves, 1);

  const SessionRecord& s = f.state.sessions.at(0);
  EXPECT_EQ(s.compte_id, "c-awa");
  EXPECT_EQ(s.role, "gestionnaire");
  // The 83-byte label is cut to its first 81 bytes: the 79 x and the whole two-byte é, so that
  // character is kept whole and "yz" is dropped.
  EXPECT_EQ(s.device_label, std::string(79, 'x') + "\xC3\xA9");
  EXPECT_EQ(s.cree_le_ms, f.now);
  EXPECT_EQ(s.derniere_activite_ms, f.now);
  EXPECT_FALSE(s.revoquee);

  // This sign-in succeeds with "ignored" as its password hash and sends no device label.
  login_route(f.state,
              json{{"identifiant", "sansrole"}, {"pin_hash_hex", hash_of('1')}, {"mot_de_passe_hash_hex", "ignored"}},
              f.context);
  EXPECT_EQ(f.state.sessions.at(1).role, "lecteur") << "an account without a role signs in as a reader";
  // With no label sent, the session gets the default label.
  EXPECT_EQ(f.state.sessions.at(1).device_label, "Appareil collaborateur");
}

TEST(Login, FirstAccessReplacesTheSecretsAndFlagsTheAccounts) {
  Fixture f;
  f.load_sample();
  // The old PIN proves the account, and the three new members replace salt, PIN hash and password
  // hash in the stored account.
  Response r = login_route(f.state,
                           json{{"identifiant", "nouveau"},
                                {"pin_hash_hex", hash_of('1')},
                                {"nouveau_sel_hex", "abcd"},
                                {"nouveau_pin_hash_hex", hash_of('7')},
                                {"nouveau_mdp_hash_hex", hash_of('8')}},
                           f.context);
  ASSERT_EQ(r.status, 200);
  const json& account = f.state.accounts[5];
  EXPECT_EQ(account["sel_hex"], "abcd");
  EXPECT_EQ(account["pin_hash_hex"], hash_of('7'));
  EXPECT_EQ(account["mot_de_passe_hash_hex"], hash_of('8'));
  // The first-access flag is cleared and accounts_changed is set for the changed list.
  EXPECT_EQ(account["premier_acces"], false);
  EXPECT_TRUE(f.state.accounts_changed);
  // The hash stays out of the answer's account even right after it changed.
  EXPECT_EQ(body_of(r)["compte"].count("pin_hash_hex"), 0u);

  // The old PIN no longer works; the new PIN and password do.
  EXPECT_EQ(login_route(f.state, json{{"identifiant", "nouveau"}, {"pin_hash_hex", hash_of('1')}}, f.context).status,
            401);
  EXPECT_EQ(
      login_route(
          f.state,
          json{{"identifiant", "nouveau"}, {"pin_hash_hex", hash_of('7')}, {"mot_de_passe_hash_hex", hash_of('8')}},
          f.context)
          .status,
      200);
}

// Five wrong PINs pause binta; the right PIN sent for "BINTA" is the same identifiant after
// lower-casing and is refused.
TEST(Throttle, PausesAnIdentifiantAfterFiveFailures) {
  Fixture f;
  f.load_sample();
  const json wrong = {{"identifiant", "binta"}, {"pin_hash_hex", hash_of('9')}};
  const json right = {{"identifiant", "BINTA"}, {"pin_hash_hex", hash_of('1')}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(login_route(f.state, wrong, f.context).status, 401) << i;

  Response refused = login_route(f.state, right, f.context);
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(body_of(refused)["erreur"],
            "Trop de tentatives de connexion échouées pour cet identifiant. Réessayez dans 30 secondes.");
  EXPECT_EQ(response_head(refused).substr(0, 30), "HTTP/1.1 429 Too Many Requests");
  EXPECT_TRUE(f.state.sessions.empty());
  EXPECT_EQ(
      login_route(f.state,
                  json{{"identifiant", "awa"}, {"pin_hash_hex", hash_of('1')}, {"mot_de_passe_hash_hex", hash_of('2')}},
                  f.context)
          .status,
      200)
      << "other identifiants are not held up";

  // Each further failure doubles the pause.
  f.now += 30'000;
  // After the 30,000 ms pause the sixth failure is checked and refused as usual and starts a
  // 60,000 ms pause; one millisecond before its end the right PIN is still paused, at its end it
  // passes.
  EXPECT_EQ(login_route(f.state, wrong, f.context).status, 401);
  f.now += 59'999;
  EXPECT_EQ(login_route(f.state, right, f.context).status, 429);
  f.now += 1;
  EXPECT_EQ(login_route(f.state, right, f.context).status, 200);
  // A success clears the count.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(login_route(f.state, wrong, f.context).status, 401);
  // Four failures stay under the five that start a pause; without the reset they would be the
  // seventh to tenth.
  EXPECT_EQ(login_route(f.state, right, f.context).status, 200);
}

TEST(Throttle, CountsPasswordFailuresAndCapsThePauseAtFifteenMinutes) {
  SignInThrottle throttle;
  std::int64_t now = 0;
  // Failures one to four give no pause, the fifth 30,000 ms, then each doubles until 960,000 would
  // pass the cap and 900,000 is kept.
  const std::int64_t expected[] = {0, 0, 0, 0, 30'000, 60'000, 120'000, 240'000, 480'000, 900'000, 900'000};
  for (std::int64_t pause : expected) {
    throttle.record_failure("awa", now);
    EXPECT_EQ(throttle.wait_ms("awa", now).value_or(0), pause);
    // Moving now by the pause makes the next failure land just as the pause ends, where no wait
    // remains.
    now += pause;
    EXPECT_FALSE(throttle.wait_ms("awa", now));
  }
  // Waits are rounded up: 1 ms reads as one second in the singular, 61,000 ms as 2 minutes.
  EXPECT_EQ(throttle_message(1),
            "Trop de tentatives de connexion échouées pour cet identifiant. Réessayez dans 1 seconde.");
  EXPECT_EQ(throttle_message(61'000),
            "Trop de tentatives de connexion échouées pour cet identifiant. Réessayez dans 2 minutes.");

  Fixture f;
  f.load_sample();
  const json bad_password = {
      {"identifiant", "awa"}, {"pin_hash_hex", hash_of('1')}, {"mot_de_passe_hash_hex", hash_of('0')}};
  // A right PIN with a wrong password counts as a failure too.
  for (int i = 0; i < 5; ++i) login_route(f.state, bad_password, f.context);
  EXPECT_EQ(login_route(f.state, bad_password, f.context).status, 429);
}

TEST(Logout, EndsTheSessionsOfTheBearerAndAlwaysSucceeds) {
  Fixture f;
  f.load_sample();
  const std::string token = f.sign_in("awa");
  const int saves = f.saves;
  // An empty bearer, an unknown token and the real one all get the same success answer.
  for (std::string bearer : {std::string(), std::string("inconnu"), token}) {
    Response r = logout_route(f.state, bearer, f.context);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body_text(), "{\"ok\":true}");
  }
  EXPECT_TRUE(f.state.sessions[0].revoquee);
  // Each sign-out saves, even when no session matched.
  EXPECT_EQ(f.saves, saves + 3);
}

}  // namespace
}  // namespace vontar::sharing
