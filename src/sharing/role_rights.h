// What a collaborator's role lets it do to the shared data. Only the known writing roles write:
// "proprietaire" and "gestionnaire" upsert and delete, "operateur" upserts only. Any other text,
// an empty one included, reads only: a role this server does not know never gains a right.
#pragma once

#include <string_view>

namespace vontar::sharing {

struct RoleRights {
  bool upsert = false;
  bool remove = false;
};

// Exact, case-sensitive match on the role names the owner device writes.
RoleRights rights_of(std::string_view role);

}  // namespace vontar::sharing
