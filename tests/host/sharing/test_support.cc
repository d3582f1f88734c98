// Sample data and fixtures for the sharing tests.
#include "test_support.h"

#include <gtest/gtest.h>

#include <random>

#include "sharing/exchange.h"
#include "sharing/sign_in.h"

namespace vontar::sharing::testing {

// The sample accounts store hash_of('1') as every PIN hash and hash_of('2') as awa's password
// hash.
std::string hash_of(char c) { return std::string(64, c); }

json account(const std::string& id, const std::string& identifiant, const std::string& role, bool active) {
  // The salt appends the identifiant, so no two sample accounts share one, though all of them
  // share the PIN hash.
  json a = {{"id", id},
            {"identifiant", identifiant},
            {"nom_complet", "Nom " + identifiant},
            {"actif", active},
            {"sel_hex", "5e1" + identifiant},
            {"pin_hash_hex", hash_of('1')},
            {"premier_acces", false}};
  // An empty role leaves the key out rather than storing an empty string; that is how sansrole
  // ends up with no role.
  if (!role.empty()) a["role"] = role;
  return a;
}

json sample_snapshot() {
  json awa = account("c-awa", "awa", "gestionnaire", true);
  awa["mot_de_passe_hash_hex"] = hash_of('2');
  json binta = account("c-binta", "binta", "operateur", true);
  json nouveau = account("c-nouveau", "nouveau", "operateur", true);
  nouveau["premier_acces"] = true;
  // INV-1 expires after kStartMs and INV-OLD one millisecond before it, so at the fixture's
  // starting clock the first is live and the second expired; INV-ANCIEN has no collaborateur_id,
  // only an upper-case identifiant.
  json invitations = json::array({
      {{"code", "INV-1"},
       {"statut", "active"},
       {"collaborateur_id", "c-binta"},
       {"identifiant", "binta"},
       {"expire_le_ms", kStartMs + 900000}},
      {{"code", "INV-USED"}, {"statut", "consommee"}, {"collaborateur_id", "c-binta"}},
      {{"code", "INV-OFF"}, {"statut", "annulee"}, {"collaborateur_id", "c-binta"}},
      {{"code", "INV-OLD"}, {"statut", "active"}, {"collaborateur_id", "c-binta"}, {"expire_le_ms", kStartMs - 1}},
      {{"code", "INV-GONE"}, {"statut", "active"}, {"collaborateur_id", "c-nobody"}, {"identifiant", "nobody"}},
      {{"code", "INV-ANCIEN"}, {"statut", "active"}, {"identifiant", "ANCIEN"}},
  });
  // Row g1 carries a record version and a creation time while g2 holds only id and name; the
  // tombstone names g9, which is absent from these rows.
  json tables = {
      {"invites",
       json::array(
           {{{"id", "g1"}, {"nom", "Mbemba"}, {"version_enregistrement", 4}, {"cree_le", "2025-12-01T10:00:00.000Z"}},
            {{"id", "g2"}, {"nom", "Okemba"}}})},
      {"prestataires", json::array()}};
  return json{{"app_nom", "VONTAR Orvanel Pro"},
              {"app_version", "1.0.1"},
              {"identifiant_paquet", "com.vontar.orvanel"},
              {"structure", {{"nomOrganisme", "Famille Mbemba"}}},
              {"comptes", json::array({awa, binta, account("c-lea", "lea", "lecteur", true),
                                       account("c-paul", "paul", "proprietaire", true),
                                       account("c-ancien", "ancien", "operateur", false), nouveau,
                                       account("c-sansrole", "sansrole", "", true)})},
              {"invitations", invitations},
              {"tables", tables},
              {"tombstones", json::array({{{"table", "invites"},
                                           {"id", "g9"},
                                           {"deleted_at", "2025-12-02T00:00:00.000Z"},
                                           {"deleted_by", "paul"}}})}};
}

Fixture::Fixture() {
  context = system_route_context();
  // Both hooks capture this: the clock reads now on each call, so tests move time by assigning it,
  // and saves counts writes instead of making them. A copied Fixture's hooks would still point at
  // the original.
  context.now_ms = [this] { return now; };
  context.save_state = [this](const SharingState&) { ++saves; };
}

void Fixture::load_sample() { apply_snapshot(state, sample_snapshot()); }

json sign_in_body(const std::string& identifiant) {
  return {{"identifiant", identifiant}, {"pin_hash_hex", hash_of('1')}, {"mot_de_passe_hash_hex", hash_of('2')}};
}

std::string Fixture::sign_in(const std::string& identifiant) {
  Response response = login_route(state, sign_in_body(identifiant), context);
  // EXPECT_EQ does not stop the test, so after a refusal the method still returns, giving an empty
  // string when the body has no token.
  EXPECT_EQ(response.status, 200) << response.body_text();
  return body_of(response).value("token", "");
}

json body_of(const Response& response) { return json::parse(response.body_text()); }

TempDir::TempDir() {
  std::random_device random;
  path = std::filesystem::temp_directory_path() /
         ("vontar-sharing-test-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace vontar::sharing::testing
