// Lenient reading of JSON members: a member that is missing or of another type reads as empty
// text, as no whole number, or as not true. Works on any value, objects or not.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace vontar::sharing {

using json = nlohmann::json;

inline const json* member(const json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

inline std::string text_or_empty(const json& object, std::string_view key) {
  const json* value = member(object, key);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

// A JSON number that is a non-negative integer.
inline std::optional<std::uint64_t> as_whole_number(const json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  if (value.is_number_integer() && value.get<std::int64_t>() >= 0) return value.get<std::uint64_t>();
  return std::nullopt;
}

inline std::optional<std::uint64_t> whole_number(const json& object, std::string_view key) {
  const json* value = member(object, key);
  return value ? as_whole_number(*value) : std::nullopt;
}

inline bool is_true(const json& object, std::string_view key) {
  const json* value = member(object, key);
  return value && value->is_boolean() && value->get<bool>();
}

}  // namespace vontar::sharing
