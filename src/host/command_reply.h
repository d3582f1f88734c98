// What a host command answers: a JSON value (a text, or null for "nothing"), or the French
// error text shown to the user. Commands return it; they never throw across the bridge.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace vontar::host {

struct CommandReply {
  bool ok = true;
  nlohmann::json value;  // meaningful when ok
  std::string error;     // meaningful when !ok

  static CommandReply success(nlohmann::json v = nullptr) { return {true, std::move(v), {}}; }
  static CommandReply failure(std::string message) { return {false, nullptr, std::move(message)}; }
};

}  // namespace vontar::host
