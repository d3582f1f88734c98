// Flat members and envelope types.
#include "sharing/record_shape.h"

#include <string_view>

#include "sharing/json_read.h"
#include "sharing/text.h"

namespace vontar::sharing {
namespace {

enum class Kind { text, whole_number, boolean };

struct EnvelopeField {
  std::string_view name;
  Kind kind;
};

// These are the envelope fields whose types are checked; other members need only be flat.
constexpr EnvelopeField kEnvelope[] = {
    {"id", Kind::text},
    {"op_uuid", Kind::text},
    {"cree_le", Kind::text},
    {"modifie_le", Kind::text},
    {"version_enregistrement", Kind::whole_number},
    {"est_exemple", Kind::boolean},
    {"est_formation", Kind::boolean},
};

bool has_kind(const json& value, Kind kind) {
  switch (kind) {
    case Kind::text: return value.is_string();
    // A whole number must be a non-negative integer, so -1 and 2.5 are refused.
    case Kind::whole_number: return as_whole_number(value).has_value();
    case Kind::boolean: return value.is_boolean();
  }
  return false;
}

// A member's name as a refusal quotes it: a sender chooses it, so it is cut short.
std::string member_name(std::string_view name) { return "« " + first_characters(name, 40) + " »"; }

}  // namespace

std::optional<std::string> record_shape_error(const json& record) {
  // This first pass refuses the record at the first nested object or list that iteration reaches,
  // before any type is checked.
  for (const auto& [name, value] : record.items()) {
    if (value.is_object() || value.is_array()) {
      return "Fiche refusée : le champ " + member_name(name) + " contient un objet ou une liste.";
    }
  }
  for (const EnvelopeField& field : kEnvelope) {
    const json* value = member(record, field.name);
    // A missing member passes; null passes for every envelope field except id, which fails the
    // text check.
    if (!value || (value->is_null() && field.name != "id")) continue;
    if (!has_kind(*value, field.kind)) {
      return "Fiche refusée : le champ " + member_name(field.name) + " n'a pas le bon type.";
    }
  }
  // Nothing returned means the record is accepted.
  return std::nullopt;
}

}  // namespace vontar::sharing
