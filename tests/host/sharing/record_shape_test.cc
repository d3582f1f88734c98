// Records from collaborators: flat members and envelope types, refused before anything is stored,
// and the sample and training flags a collaborator may not set.
#include "sharing/record_shape.h"

#include <gtest/gtest.h>

#include "sharing/exchange.h"
#include "test_support.h"

namespace vontar::sharing {
namespace {

using testing::body_of;
using testing::Fixture;

// record_shape_error returns nullopt for an accepted record, otherwise the refusal text naming the
// offending field. Flat scalars, null included, pass. Envelope members need their own types:
// op_uuid and cree_le strings, version_enregistrement a non-negative integer, modifie_le possibly
// null, and the two flags booleans or null. A 300-character field name is cut to 40 characters in
// the message.
TEST(RecordShape, AcceptsFlatRecordsAndRefusesNestingAndWrongEnvelopeTypes) {
  struct Case {
    json record;
    std::optional<std::string> error;
  };
  const std::string nested = "Fiche refusée : le champ « nom » contient un objet ou une liste.";
  auto wrong = [](const std::string& field) {
    return "Fiche refusée : le champ « " + field + " » n'a pas le bon type.";
  };
  const Case cases[] = {
      {{{"id", "g1"}, {"nom", "Awa"}, {"montant", 25000.5}, {"present", true}, {"note", nullptr}}, std::nullopt},
      {{{"id", "g1"},
        {"op_uuid", "op"},
        {"version_enregistrement", 3},
        {"cree_le", "2026-01-01T00:00:00.000Z"},
        {"modifie_le", nullptr},
        {"est_exemple", false},
        {"est_formation", nullptr}},
       std::nullopt},
      {{{"id", "g1"}, {"nom", {{"toString", 0}}}}, nested},
      {{{"id", "g1"}, {"nom", json::array({"a"})}}, nested},
      {{{"id", "g1"}, {"nom", json::object()}}, nested},
      {{{"id", "g1"}, {"op_uuid", 7}}, wrong("op_uuid")},
      {{{"id", "g1"}, {"version_enregistrement", "3"}}, wrong("version_enregistrement")},
      {{{"id", "g1"}, {"version_enregistrement", -1}}, wrong("version_enregistrement")},
      {{{"id", "g1"}, {"version_enregistrement", 1.5}}, wrong("version_enregistrement")},
      {{{"id", "g1"}, {"cree_le", 1767225600000}}, wrong("cree_le")},
      {{{"id", "g1"}, {"modifie_le", false}}, wrong("modifie_le")},
      {{{"id", "g1"}, {"est_exemple", "true"}}, wrong("est_exemple")},
      {{{"id", "g1"}, {"est_formation", 1}}, wrong("est_formation")},
      {{{"id", 12}}, wrong("id")},
      {{{"id", "g1"}, {std::string(300, 'x'), json::array()}},
       "Fiche refusée : le champ « " + std::string(40, 'x') + " » contient un objet ou une liste."},
  };
  for (const Case& c : cases) EXPECT_EQ(record_shape_error(c.record), c.error) << c.record.dump();
}

TEST(RecordShape, TheMutationRouteStoresNothingItRefusesAndClearsTheSampleFlag) {
  Fixture f;
  f.load_sample();
  const std::string token = f.sign_in("binta");
  // The tables are kept as text to prove afterwards that the refused upsert changed nothing.
  const std::string tables = to_json_text(f.state.tables);
  const json bad = {{"op_uuid", "op-bad"},
                    {"type", "upsert"},
                    {"table", "invites"},
                    {"record", {{"id", "g1"}, {"nom", {{"toString", 0}}}}}};
  Response refused = mutate_route(f.state, token, bad, f.context);
  EXPECT_EQ(refused.status, 400);
  EXPECT_EQ(body_of(refused),
            json({{"ok", false}, {"erreur", "Fiche refusée : le champ « nom » contient un objet ou une liste."}}));
  EXPECT_EQ(to_json_text(f.state.tables), tables);
  EXPECT_TRUE(f.state.pending.empty());
  // No applied id is kept for a refused operation, so the same op_uuid, once corrected, is still
  // accepted.
  EXPECT_FALSE(f.state.applied.contains("op-bad")) << "the same operation, mended, is still taken";

  // An operator marks the owner's real record as a sample: stored as a real record.
  const json flagged = {{"op_uuid", "op-ex"},
                        {"type", "upsert"},
                        {"table", "invites"},
                        {"record", {{"id", "g1"}, {"nom", "Mbemba"}, {"est_exemple", true}, {"est_formation", true}}}};
  // The collaborator's sample and training flags are both forced to false, both in the answer and
  // in the pending change sent on to the owner.
  Response stored = mutate_route(f.state, token, flagged, f.context);
  ASSERT_EQ(stored.status, 200);
  EXPECT_EQ(body_of(stored)["record"]["est_exemple"], false);
  EXPECT_EQ(body_of(stored)["record"]["est_formation"], false);
  EXPECT_EQ(f.state.pending.back()["record"]["est_exemple"], false);
}

}  // namespace
}  // namespace vontar::sharing
