// The one throttle of every route that answers whether a secret is right: the join with an
// invitation code, the sign-in and the salt look-up. Only refusals count. Three bounds hold at once:
//   - per target (the code or identifiant tried, e.g. "identifiant:awa"): the sign-in rule, a
//     pause from the 5th failure (sign_in_throttle.h), lifted by a success;
//   - per client address: a pause from the 20th failure, 30 seconds doubling up to 15 minutes,
//     never lifted by a success (a guesser may own a real account), forgotten after a quiet day;
//   - for everyone together: a budget of 30 failures, refilled by one every 15 seconds, so that
//     many addresses cannot share out the guessing of a code.
// A request that must wait is refused before anything is checked, so a paused guesser learns
// nothing, not even whether its code was right. The whole throttle is saved with the sharing state.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "sharing/failure_pauses.h"
#include "sharing/sign_in_throttle.h"

namespace vontar::sharing {

struct ThrottleWait {
  enum class Cause { target, client, everyone };
  std::int64_t ms = 0;
  Cause cause = Cause::target;
};

class GuessThrottle {
 public:
  static constexpr int kClientPauseFrom = 20;
  static constexpr int kBudget = 30;
  static constexpr std::int64_t kBudgetRefillMs = 15'000;
  static constexpr std::size_t kMaxClients = 4096;
  static constexpr std::size_t kMaxTargets = 4096;

  // The longest of the three waits at `now`; nothing when the attempt may be checked.
  std::optional<ThrottleWait> wait(const std::string& client, const std::string& target, std::int64_t now) const;
  void record_failure(const std::string& client, const std::string& target, std::int64_t now);
  void record_success(const std::string& target) { targets_.record_success(target); }

  // {"budget": [failures left, refilled at], "clients": {...}, "targets": {...}}; load() ignores
  // what it does not recognise.
  nlohmann::json to_json() const;
  void load(const nlohmann::json& saved);

 private:
  static PauseRule client_rule();
  static PauseRule target_rule();
  int budget_at(std::int64_t now) const;

  FailurePauses clients_{client_rule()};
  FailurePauses targets_{target_rule()};
  int budget_ = kBudget;
  std::int64_t refilled_at_ = 0;
};

// The French refusal (429) for a wait. `target_text` names what a target pause is about, for
// instance "Trop de tentatives de connexion échouées pour cet identifiant."
std::string throttle_refusal_text(const ThrottleWait& wait, std::string_view target_text);

}  // namespace vontar::sharing
