// The role table: the known writing roles, and every other text read-only.
#include "sharing/role_rights.h"

#include <gtest/gtest.h>

#include <string>

namespace vontar::sharing {
namespace {

TEST(RoleRights, GrantsWritesOnlyToTheKnownWritingRoles) {
  struct Case {
    std::string role;
    bool upsert, remove;
  };
  // Only the exact lower-case names grant anything: two roles may upsert and remove, and operateur
  // may only upsert. A change of case, a trailing space, an accented spelling, an unknown name or
  // the empty text all give no write right.
  const Case cases[] = {
      {"proprietaire", true, true},
      {"gestionnaire", true, true},
      {"operateur", true, false},
      {"lecteur", false, false},
      {"", false, false},
      {"admin", false, false},
      {"Gestionnaire", false, false},
      {"OPERATEUR", false, false},
      {"gestionnaire ", false, false},
      {"propriétaire", false, false},
      {std::string("operateur\0x", 11), false, false},
  };
  // The last case is 11 bytes long and keeps its NUL, so rights_of must compare every byte for it
  // not to match operateur.
  for (const Case& c : cases) {
    RoleRights rights = rights_of(c.role);
    EXPECT_EQ(rights.upsert, c.upsert) << c.role;
    EXPECT_EQ(rights.remove, c.remove) << c.role;
  }
}

}  // namespace
}  // namespace vontar::sharing
