// The shape of a record a collaborator sends. Records are flat: every business field holds a text,
// a number, a boolean or null, so a member that is an object or a list is refused (the owner's
// screens would fail to draw it, and could not even delete it). The envelope fields the server and
// the owner rely on must have their type: `id` a text, `op_uuid`, `cree_le` and `modifie_le` a
// text, `version_enregistrement` a whole number, `est_exemple` and `est_formation` a boolean; any
// of them but `id` may also be missing or null.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace vontar::sharing {

// The French refusal for a record that may not be stored, or nothing when it may.
// REQUIRES: `record` is an object.
std::optional<std::string> record_shape_error(const nlohmann::json& record);

}  // namespace vontar::sharing
