// Snapshots, pulls, the information and snapshot routes, and every case of the mutation route.
#include "sharing/exchange.h"

#include <gtest/gtest.h>

#include "sharing/sessions.h"
#include "sharing/sign_in.h"
#include "sharing/text.h"
#include "test_support.h"

namespace vontar::sharing {
namespace {

using testing::body_of;
using testing::Fixture;
using testing::hash_of;

// The client's "cree_le" of "x" never reaches storage: as StoresUpsertsWithTheirEnvelope shows,
// the stored record carries the host's own creation time instead.
json upsert(const std::string& op, const std::string& table, json record) {
  return json{{"op_uuid", op}, {"type", "upsert"}, {"table", table}, {"record", std::move(record)}, {"cree_le", "x"}};
}

// A delete names its record by a top-level "id" and carries no "record" member.
json remove(const std::string& op, const std::string& table, const std::string& id) {
  return json{{"op_uuid", op}, {"type", "delete"}, {"table", table}, {"id", id}};
}

// Returns the first record whose "id" equals the one asked for, or null when none does; a record
// without a string id only matches an empty id. The pointer refers into the state's table, so it
// is only good until that table changes.
const json* find_record(const SharingState& state, const std::string& table, const std::string& id) {
  for (const json& r : state.tables[table]) {
    if (r.value("id", "") == id) return &r;
  }
  return nullptr;
}

// Every member here has the wrong type for its slot: a number for the name, a string for the
// structure, an object for the accounts, an array for the tables, null for the tombstones. All of
// them must be ignored, leaving the loaded values in place.
TEST(Snapshot, ReplacesMembersOfTheRightTypeOnly) {
  Fixture f;
  f.load_sample();
  EXPECT_EQ(f.state.revision, 1u);
  EXPECT_EQ(f.state.app_name, "VONTAR Orvanel Pro");
  EXPECT_EQ(f.state.package_id, "com.vontar.orvanel");

  apply_snapshot(f.state, json{{"app_nom", 3},
                               {"structure", "x"},
                               {"comptes", json::object()},
                               {"tables", json::array()},
                               {"tombstones", nullptr}});
  EXPECT_EQ(f.state.revision, 2u) << "the revision rises whatever the snapshot held";
  EXPECT_EQ(f.state.app_name, "VONTAR Orvanel Pro");
  EXPECT_EQ(f.state.structure["nomOrganisme"], "Famille Mbemba");
  EXPECT_EQ(f.state.accounts.size(), 7u);
  EXPECT_EQ(f.state.tables["invites"].size(), 2u);
  EXPECT_EQ(f.state.tombstones.size(), 1u);
  // Even a snapshot that is not an object at all still raises the revision, from 2 to 3.
  apply_snapshot(f.state, json::array());
  EXPECT_EQ(f.state.revision, 3u);
}

// Sessions are stored in sign-in order, so sessions[0] belongs to awa and sessions[1] to binta.
// Marking the first account inactive revokes only awa's session. Erasing the second account from
// the list then revokes binta's.
TEST(Snapshot, RevokesSessionsOfRemovedOrInactiveAccounts) {
  Fixture f;
  f.load_sample();
  f.sign_in("awa");
  std::string binta = f.sign_in("binta");
  json snapshot = testing::sample_snapshot();
  snapshot["comptes"][0]["actif"] = false;
  apply_snapshot(f.state, snapshot);
  EXPECT_TRUE(f.state.sessions[0].revoquee);
  EXPECT_FALSE(f.state.sessions[1].revoquee);
  snapshot["comptes"].erase(1);
  apply_snapshot(f.state, snapshot);
  EXPECT_TRUE(f.state.sessions[1].revoquee);
  EXPECT_EQ(active_sessions(f.state, f.now).size(), 0u);
}

// Signing in with an invitation code for "nouveau" sets a new PIN and consumes the invitation on
// the host. The host then keeps its own accounts and invitations over the owner's next snapshot
// until a pull has handed them over.
TEST(Snapshot, KeepsChangedAccountsAndInvitationsUntilPulled) {
  Fixture f;
  f.load_sample();
  login_route(f.state,
              json{{"identifiant", "nouveau"},
                   {"pin_hash_hex", hash_of('1')},
                   {"nouveau_sel_hex", "s"},
                   {"nouveau_pin_hash_hex", hash_of('7')},
                   {"nouveau_mdp_hash_hex", hash_of('8')},
                   {"code_invite", "INV-1"}},
              f.context);
  ASSERT_TRUE(f.state.accounts_changed && f.state.invitations_changed);
  f.load_sample();
  EXPECT_EQ(f.state.accounts[5]["pin_hash_hex"], hash_of('7')) << "the server's first-access change survives";
  EXPECT_EQ(f.state.invitations[0]["statut"], "consommee");

  // The first pull returns the full account and invitation lists and clears both flags; a second
  // pull gives null for each.
  json pulled = pull(f.state, f.now);
  EXPECT_EQ(pulled["comptes_maj"], f.state.accounts);
  EXPECT_EQ(pulled["invitations_maj"], f.state.invitations);
  EXPECT_FALSE(f.state.accounts_changed || f.state.invitations_changed);
  json again = pull(f.state, f.now);
  EXPECT_TRUE(again["comptes_maj"].is_null());
  EXPECT_TRUE(again["invitations_maj"].is_null());
  f.load_sample();
  EXPECT_EQ(f.state.accounts[5]["pin_hash_hex"], hash_of('1')) << "after the pull the owner's list wins again";
}

// Four changes are made: op-1 adds g3, op-2 adds b1 to budget, op-3 rewrites g1 and op-4 deletes
// g2. They stay pending until pulled, so a snapshot loaded afterwards gets them replayed over its
// tables.
TEST(Snapshot, ReplaysPendingMutationsOverItsTables) {
  Fixture f;
  f.load_sample();
  const std::string token = f.sign_in("awa");
  ASSERT_EQ(
      mutate_route(f.state, token, upsert("op-1", "invites", {{"id", "g3"}, {"nom", "Nouveau"}}), f.context).status,
      200);
  ASSERT_EQ(mutate_route(f.state, token, upsert("op-2", "budget", {{"id", "b1"}}), f.context).status, 200);
  ASSERT_EQ(
      mutate_route(f.state, token, upsert("op-3", "invites", {{"id", "g1"}, {"nom", "Changé"}}), f.context).status,
      200);
  ASSERT_EQ(mutate_route(f.state, token, remove("op-4", "invites", "g2"), f.context).status, 200);

  // The owner publishes a snapshot built before it pulled those changes.
  f.load_sample();
  EXPECT_EQ(find_record(f.state, "invites", "g3")->at("nom"), "Nouveau");
  EXPECT_EQ(find_record(f.state, "invites", "g1")->at("nom"), "Changé");
  EXPECT_EQ(find_record(f.state, "invites", "g2"), nullptr);
  ASSERT_NE(find_record(f.state, "budget", "b1"), nullptr);
  // The sample held g1 and g2; after the replay, invites holds the changed g1 and the new g3, so 2
  // records.
  EXPECT_EQ(f.state.tables["invites"].size(), 2u);

  json pulled = pull(f.state, f.now);
  ASSERT_EQ(pulled["mutations"].size(), 4u);
  EXPECT_EQ(pulled["mutations"][0]["op_uuid"], "op-1");
  // The pulled delete keeps the shape it was sent in, plus the "utilisateur" of the signed-in
  // account.
  EXPECT_EQ(
      pulled["mutations"][3],
      json({{"op_uuid", "op-4"}, {"type", "delete"}, {"table", "invites"}, {"id", "g2"}, {"utilisateur", "awa"}}));
  EXPECT_EQ(pulled["revision"], f.state.revision);
  // Only awa signed in, so the pull lists one session.
  EXPECT_EQ(pulled["sessions"].size(), 1u);
  EXPECT_EQ(pull(f.state, f.now)["mutations"], json::array()) << "handed over once";
  f.load_sample();
  // Pulling emptied the pending list, so the next snapshot is taken as the owner sent it and g3 is
  // gone.
  EXPECT_EQ(find_record(f.state, "invites", "g3"), nullptr) << "no replay once pulled";
}

TEST(Info, ReportsTheOrganisationOrADefaultName) {
  Fixture f;
  // Before any snapshot, the revision is 0 and the organisation name falls back to "Mon
  // Entreprise". The expected text lists its keys in sorted order.
  EXPECT_EQ(info_route(f.state).body_text(),
            "{\"app_nom\":\"VONTAR\",\"app_version\":\"1.2.0\",\"mode_principal\":true,\"revision\":0,\"structure_"
            "nom\":\"Mon Entreprise\"}");
  f.load_sample();
  EXPECT_EQ(body_of(info_route(f.state))["structure_nom"], "Famille Mbemba");
  // A name that is not a string also falls back to the default.
  f.state.structure["nomOrganisme"] = 5;
  EXPECT_EQ(body_of(info_route(f.state))["structure_nom"], "Mon Entreprise");
}

TEST(SnapshotRoute, AnswersTheSortedSnapshotAndFollowsChanges) {
  Fixture f;
  f.load_sample();
  const std::string token = f.sign_in("binta");
  // An empty token gets 401 before anything is built.
  EXPECT_EQ(snapshot_route(f.state, "", f.context).status, 401);

  // The account in the body is the session's account as it stands when the request is made, with
  // its salt and PIN hash removed.
  auto expected = [&] {
    json account = *account_by_id(f.state, "c-binta");
    account.erase("sel_hex");
    account.erase("pin_hash_hex");
    return to_json_text(json{{"ok", true},
                             {"revision", f.state.revision},
                             {"structure", f.state.structure},
                             {"compte", account},
                             {"tables", f.state.tables},
                             {"tombstones", f.state.tombstones}});
  };
  Response first = snapshot_route(f.state, token, f.context);
  EXPECT_EQ(first.status, 200);
  EXPECT_EQ(first.content_type, "application/json; charset=utf-8");
  EXPECT_EQ(first.body_text(), expected());
  // A second request at the same revision must reuse the same serialised tail rather than build a
  // new one.
  EXPECT_EQ(snapshot_route(f.state, token, f.context).tail, first.tail) << "serialised once per revision";

  // A mutation raises the revision, so the next answer is rebuilt and differs from the first.
  ASSERT_EQ(mutate_route(f.state, token, upsert("op-1", "invites", {{"id", "g5"}}), f.context).status, 200);
  Response after_mutation = snapshot_route(f.state, token, f.context);
  EXPECT_EQ(after_mutation.body_text(), expected());
  EXPECT_NE(after_mutation.body_text(), first.body_text());

  // Editing the role in place leaves the revision unchanged, yet the answer must still show the
  // new role.
  f.state.accounts[1]["role"] = "lecteur";  // the account as it is now, not at sign-in
  EXPECT_EQ(snapshot_route(f.state, token, f.context).body_text(), expected());
  // A snapshot holding only a structure replaces that structure and raises the revision; the
  // answer follows.
  apply_snapshot(f.state, json{{"structure", {{"nomOrganisme", "Autre"}}}});
  EXPECT_EQ(snapshot_route(f.state, token, f.context).body_text(), expected());
}

// Each case runs in its own fixture. A refused mutation must leave the tables, revision, pending
// list, applied list and save count exactly as they were.
TEST(Mutate, RefusesWithTheStatusAndTextOfEachCase) {
  struct Case {
    std::string who;
    json body;
    int status;
    std::string error;
  };
  // An account whose role is reader, and one without any role, are both refused writes. An
  // operator (binta) may upsert but not delete. Shape errors such as an empty table, an empty
  // op_uuid, a record that is not an object, a non-string or absent id, or an unknown or absent
  // type each get their own 400 text.
  const Case cases[] = {
      {"lea", upsert("op", "invites", {{"id", "g1"}}), 403, "Rôle Lecteur : accès strictement en lecture seule."},
      {"sansrole", upsert("op", "invites", {{"id", "g1"}}), 403, "Rôle Lecteur : accès strictement en lecture seule."},
      {"binta", remove("op", "invites", "g1"), 403,
       "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire."},
      {"binta", upsert("op", "", {{"id", "g1"}}), 400, "Paramètres de mutation incomplets (table/op_uuid)."},
      {"binta", upsert("", "invites", {{"id", "g1"}}), 400, "Paramètres de mutation incomplets (table/op_uuid)."},
      {"binta", json::object(), 400, "Paramètres de mutation incomplets (table/op_uuid)."},
      {"awa", remove("op", "invites", ""), 400, "Identifiant à supprimer manquant."},
      {"binta", upsert("op", "invites", "texte"), 400, "Enregistrement manquant."},
      {"binta", json{{"op_uuid", "op"}, {"type", "upsert"}, {"table", "invites"}}, 400, "Enregistrement manquant."},
      {"binta", upsert("op", "invites", {{"id", 12}}), 400, "Identifiant d'enregistrement manquant."},
      {"binta", upsert("op", "invites", {{"nom", "x"}}), 400, "Identifiant d'enregistrement manquant."},
      {"binta", json{{"op_uuid", "op"}, {"type", "patch"}, {"table", "invites"}}, 400, "Type de mutation inconnu."},
      {"awa", json{{"op_uuid", "op"}, {"table", "invites"}, {"id", "g1"}}, 400, "Type de mutation inconnu."},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.load_sample();
    const std::string token = f.sign_in(c.who);
    const std::string before = to_json_text(f.state.tables);
    const std::uint64_t revision = f.state.revision;
    const int saves = f.saves;
    Response r = mutate_route(f.state, token, c.body, f.context);
    EXPECT_EQ(r.status, c.status) << c.who << " " << c.body;
    EXPECT_EQ(body_of(r), json({{"ok", false}, {"erreur", c.error}})) << c.body;
    EXPECT_EQ(to_json_text(f.state.tables), before);
    EXPECT_EQ(f.state.revision, revision);
    EXPECT_TRUE(f.state.pending.empty());
    EXPECT_EQ(f.state.applied.size(), 0u);
    EXPECT_EQ(f.saves, saves);
  }
  // An unknown token is refused with the session message; only the body is compared here.
  Fixture f;
  f.load_sample();
  EXPECT_EQ(body_of(mutate_route(f.state, "absent", upsert("op", "invites", {{"id", "g1"}}), f.context)),
            json({{"ok", false}, {"erreur", "Session inconnue ou expirée."}}));
}

// The capitalised spelling "Gestionnaire" is refused too, like the other unknown role names; both
// the upsert and the delete get the reader's 403.
TEST(Mutate, TreatsAnUnknownRoleAsAReader) {
  // The role is read from the account as it is now, so the sample's manager is renamed in place.
  for (std::string role : {"admin", "Gestionnaire", "superviseur"}) {
    Fixture f;
    f.load_sample();
    const std::string token = f.sign_in("awa");
    f.state.accounts[0]["role"] = role;
    const std::string before = to_json_text(f.state.tables);
    for (const json& body :
         {upsert("op-1", "invites", {{"id", "g1"}, {"nom", "X"}}), remove("op-2", "invites", "g1")}) {
      Response r = mutate_route(f.state, token, body, f.context);
      EXPECT_EQ(r.status, 403) << role << " " << body;
      EXPECT_EQ(body_of(r)["erreur"], "Rôle Lecteur : accès strictement en lecture seule.") << role;
    }
    EXPECT_EQ(to_json_text(f.state.tables), before) << role;
    EXPECT_TRUE(f.state.pending.empty()) << role;
    // The fixture's sign-in accounts for the single save; the refused mutations add none.
    EXPECT_EQ(f.saves, 1) << "only the sign-in was saved";
  }
}

// The client's version 40 is ignored: a new record starts at version 1. It also gets the op_uuid
// and the host's current time as both creation and modification time. The body reports the new
// revision, 2.
TEST(Mutate, StoresUpsertsWithTheirEnvelope) {
  Fixture f;
  f.load_sample();
  const std::string token = f.sign_in("binta");
  const std::string now = iso_utc_ms(f.now);
  Response r =
      mutate_route(f.state, token,
                   upsert("op-1", "invites",
                          {{"id", "g7"}, {"nom", "Nzila"}, {"est_formation", true}, {"version_enregistrement", 40}}),
                   f.context);
  ASSERT_EQ(r.status, 200);
  // As expected here, est_formation is stored as false although true was sent.
  const json stored = {{"id", "g7"},        {"nom", "Nzila"}, {"est_formation", false}, {"version_enregistrement", 1},
                       {"op_uuid", "op-1"}, {"cree_le", now}, {"modifie_le", now}};
  EXPECT_EQ(body_of(r), json({{"ok", true}, {"record", stored}, {"revision", 2}}));
  EXPECT_EQ(f.state.tables["invites"].back(), stored);
  EXPECT_EQ(f.state.pending.back(), json({{"op_uuid", "op-1"},
                                          {"type", "upsert"},
                                          {"table", "invites"},
                                          {"record", stored},
                                          {"utilisateur", "binta"}}));
  // Two saves: one for the sign-in and one for the accepted mutation.
  EXPECT_EQ(f.saves, 2);

  // Replacing an existing record without a base version: existing version + 1, creation kept.
  f.now += 1000;
  r = mutate_route(f.state, token, upsert("op-2", "invites", {{"id", "g1"}, {"nom", "Remplacé"}}), f.context);
  // The sample's g1 is at version 4, so replacing it gives 4 + 1 = 5. Its sample creation time is
  // kept.
  EXPECT_EQ(body_of(r)["record"]["version_enregistrement"], 5);
  EXPECT_EQ(body_of(r)["record"]["cree_le"], "2025-12-01T10:00:00.000Z");
  EXPECT_EQ(f.state.tables["invites"][0]["nom"], "Remplacé") << "replaced in place";
  // A record without a version counts as version 1.
  r = mutate_route(f.state, token, upsert("op-3", "invites", {{"id", "g2"}}), f.context);
  EXPECT_EQ(body_of(r)["record"]["version_enregistrement"], 2);
  // Since g2 gets the current time here, its creation time is not taken from the sample.
  EXPECT_EQ(body_of(r)["record"]["cree_le"], iso_utc_ms(f.now));
}

// g1 sits at version 4. Base 3 is behind, so it is refused with 409 unless force is set, which
// then gives 5. Base 4 gives 5, and base 7 gives 7 + 1 = 8. A null, string, negative or fractional
// base is ignored and counts from 4, giving 5.
TEST(Mutate, DetectsConflictsAndHonoursForce) {
  struct Case {
    json base;
    bool force;
    int status;
    int version;
  };
  const Case cases[] = {
      {3, false, 409, 4},       {3, true, 200, 5},    {4, false, 200, 5},  {7, false, 200, 8},
      {nullptr, false, 200, 5}, {"3", false, 200, 5}, {-1, false, 200, 5}, {3.0, false, 200, 5},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.load_sample();
    const std::string token = f.sign_in("awa");
    json request = upsert("op-c", "invites", {{"id", "g1"}, {"nom", "Mien"}});
    if (!c.base.is_null()) request["base_version"] = c.base;
    if (c.force) request["force"] = true;
    Response r = mutate_route(f.state, token, request, f.context);
    ASSERT_EQ(r.status, c.status) << c.base << c.force;
    // A conflict answers with the record as it stands and the current revision. It records
    // nothing, so the same op_uuid can be sent again after the user resolves it.
    if (c.status == 409) {
      json current = testing::sample_snapshot()["tables"]["invites"][0];
      EXPECT_EQ(body_of(r), json({{"ok", false},
                                  {"conflit", true},
                                  {"erreur", "Conflit de version : cette fiche a été modifiée ailleurs."},
                                  {"current", current},
                                  {"revision", 1}}));
      EXPECT_TRUE(f.state.pending.empty());
      EXPECT_FALSE(f.state.applied.contains("op-c"));
    } else {
      EXPECT_EQ(body_of(r)["record"]["version_enregistrement"], c.version) << c.base;
    }
  }
}

// A repeated op_uuid is answered as idempotent with the current revision, even when its type and
// table differ from the first use. Nothing is applied, saved or queued again.
TEST(Mutate, AppliesAnOperationOnce) {
  Fixture f;
  f.load_sample();
  const std::string token = f.sign_in("awa");
  ASSERT_EQ(mutate_route(f.state, token, upsert("op-1", "invites", {{"id", "g1"}}), f.context).status, 200);
  const std::uint64_t revision = f.state.revision;
  const int saves = f.saves;
  for (const json& again : {upsert("op-1", "invites", {{"id", "g1"}}), remove("op-1", "autre", "g2")}) {
    Response r = mutate_route(f.state, token, again, f.context);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(body_of(r), json({{"ok", true}, {"idempotent", true}, {"revision", revision}}));
  }
  EXPECT_EQ(f.state.revision, revision);
  EXPECT_EQ(f.state.pending.size(), 1u);
  // g1 went from 4 to 5 once; the repeats did not raise it.
  EXPECT_EQ(f.state.tables["invites"][0]["version_enregistrement"], 5);
  EXPECT_EQ(f.saves, saves);
}

// paul may delete. A duplicate g1 is pushed first to show that a delete removes every record with
// that id.
TEST(Mutate, DeletesRecordsAndKeepsOneTombstone) {
  Fixture f;
  f.load_sample();
  const std::string token = f.sign_in("paul");
  f.state.tables["invites"].push_back({{"id", "g1"}, {"double", true}});
  ASSERT_EQ(mutate_route(f.state, token, remove("op-1", "invites", "g1"), f.context).status, 200);
  EXPECT_EQ(f.state.tables["invites"].size(), 1u) << "every record with the id goes";
  // Deleting an id that is absent, or one in a table that does not exist, still succeeds and
  // records a tombstone.
  ASSERT_EQ(mutate_route(f.state, token, remove("op-2", "invites", "g9"), f.context).status, 200);
  ASSERT_EQ(mutate_route(f.state, token, remove("op-3", "inconnue", "z1"), f.context).status, 200);
  EXPECT_EQ(f.state.tables.count("inconnue"), 0u) << "a delete does not create a table";
  // Deleting g1 again 5 ms later leaves one tombstone for it, moved to the end with the later
  // time.
  f.now += 5;
  ASSERT_EQ(mutate_route(f.state, token, remove("op-4", "invites", "g1"), f.context).status, 200);

  json expected = json::array({
      {{"table", "invites"}, {"id", "g9"}, {"deleted_at", iso_utc_ms(f.now - 5)}, {"deleted_by", "paul"}},
      {{"table", "inconnue"}, {"id", "z1"}, {"deleted_at", iso_utc_ms(f.now - 5)}, {"deleted_by", "paul"}},
      {{"table", "invites"}, {"id", "g1"}, {"deleted_at", iso_utc_ms(f.now)}, {"deleted_by", "paul"}},
  });
  EXPECT_EQ(f.state.tombstones, expected);
  EXPECT_EQ(f.state.pending.size(), 4u);
  // The revision rose once per delete: 1 + 4 = 5.
  EXPECT_EQ(f.state.revision, 5u);

  // A record that comes back is no longer deleted.
  ASSERT_EQ(mutate_route(f.state, token, upsert("op-5", "invites", {{"id", "g1"}}), f.context).status, 200);
  EXPECT_EQ(f.state.tombstones.size(), 2u);
  EXPECT_EQ(f.state.tables["invites"].back()["version_enregistrement"], 1);
}

// An upsert into a missing table creates it. A table whose value is not a list is replaced by a
// new list holding just the record.
TEST(Mutate, CreatesUnknownTables) {
  Fixture f;
  f.load_sample();
  const std::string token = f.sign_in("binta");
  f.state.tables["cassee"] = "pas une liste";
  ASSERT_EQ(mutate_route(f.state, token, upsert("op-1", "nouvelle_table", {{"id", "n1"}}), f.context).status, 200);
  ASSERT_EQ(mutate_route(f.state, token, upsert("op-2", "cassee", {{"id", "n2"}}), f.context).status, 200);
  EXPECT_EQ(f.state.tables["nouvelle_table"].size(), 1u);
  EXPECT_EQ(f.state.tables["cassee"].size(), 1u);
}

// The applied list remembers op_uuids for repeat detection and keeps the newest 1000. After 1001
// upserts, u0 has been pushed out and u1 is the oldest.
TEST(Mutate, KeepsTheNewest1000AppliedOperations) {
  Fixture f;
  f.load_sample();
  const std::string token = f.sign_in("awa");
  for (int i = 0; i < 1001; ++i) {
    ASSERT_EQ(
        mutate_route(f.state, token, upsert("u" + std::to_string(i), "invites", {{"id", "g1"}}), f.context).status,
        200);
  }
  EXPECT_EQ(f.state.applied.size(), 1000u);
  EXPECT_EQ(f.state.applied.list().front(), "u1");
  EXPECT_FALSE(f.state.applied.contains("u0"));
  // u0 is no longer remembered, so it is applied as new; adding it pushes out u1, while u2 is
  // still recognised.
  EXPECT_EQ(
      mutate_route(f.state, token, upsert("u0", "invites", {{"id", "g1"}}), f.context).body_text().find("idempotent"),
      std::string::npos)
      << "an operation pushed out is applied again";
  EXPECT_FALSE(f.state.applied.contains("u1")) << "and pushes out the oldest";
  EXPECT_EQ(body_of(mutate_route(f.state, token, upsert("u2", "invites", {{"id", "g1"}}), f.context))["idempotent"],
            true);

  // Deletes do not trim: the list can exceed 1000 until the next upsert.
  for (int i = 0; i < 5; ++i) mutate_route(f.state, token, remove("d" + std::to_string(i), "invites", "x"), f.context);
  EXPECT_EQ(f.state.applied.size(), 1005u);
  mutate_route(f.state, token, upsert("last", "invites", {{"id", "g1"}}), f.context);
  EXPECT_EQ(f.state.applied.size(), 1000u);
  EXPECT_EQ(f.state.applied.list().back(), "last");
}

TEST(Status, ReportsTheServerState) {
  Fixture f;
  // With no snapshot and the server not running, the status reports the loopback address, port
  // 47820, revision 0 and an empty base URL.
  EXPECT_EQ(to_json_text(server_status(f.state, false, f.now)),
            "{\"actif\":false,\"ip\":\"127.0.0.1\",\"port\":47820,\"revision\":0,\"sessions\":[],\"url_base\":\"\"}");
  f.state.lan_address = "192.168.1.20";
  f.state.port = 47821;
  // Once the server is running, the base URL is built from the LAN address and the port.
  EXPECT_EQ(server_status(f.state, true, f.now)["url_base"], "http://192.168.1.20:47821");
}

}  // namespace
}  // namespace vontar::sharing
