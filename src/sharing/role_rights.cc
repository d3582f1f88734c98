// The role table.
#include "sharing/role_rights.h"

namespace vontar::sharing {

RoleRights rights_of(std::string_view role) {
  // Matching is exact, so "Proprietaire" or "" gets the default: no upsert, no remove.
  if (role == "proprietaire" || role == "gestionnaire") return {true, true};
  if (role == "operateur") return {true, false};
  return {};
}

}  // namespace vontar::sharing
