// The three bounds of the guessing throttle and their saved form.
#include "sharing/guess_throttle.h"

#include <algorithm>

namespace vontar::sharing {

// A client gets the default pause lengths and forget time, with pauses only from its 20th failure.
PauseRule GuessThrottle::client_rule() {
  PauseRule rule;
  rule.pause_from = kClientPauseFrom;
  rule.max_entries = kMaxClients;
  return rule;
}

PauseRule GuessThrottle::target_rule() {
  // A target keeps the sign-in rule as it is, and only the bound on kept keys changes.
  PauseRule rule = SignInThrottle::rule();
  rule.max_entries = kMaxTargets;
  return rule;
}

int GuessThrottle::budget_at(std::int64_t now) const {
  // When the clock went back before the last refill, the stored budget is reported unchanged.
  if (now <= refilled_at_) return budget_;
  // One failure is given back per whole 15 s since refilled_at_: a budget of 0 refilled at 100,000
  // reads 2 at 131,000; the result is capped at 30.
  const std::int64_t gained = (now - refilled_at_) / kBudgetRefillMs;
  return static_cast<int>(std::min<std::int64_t>(kBudget, budget_ + gained));
}

std::optional<ThrottleWait> GuessThrottle::wait(const std::string& client, const std::string& target,
                                                std::int64_t now) const {
  std::optional<ThrottleWait> longest;
  // Only a strictly longer wait replaces the one kept, so on a tie target wins over client, and
  // client over everyone.
  auto consider = [&](std::optional<std::int64_t> ms, ThrottleWait::Cause cause) {
    if (ms && (!longest || *ms > longest->ms)) longest = ThrottleWait{*ms, cause};
  };
  consider(targets_.wait_ms(target, now), ThrottleWait::Cause::target);
  consider(clients_.wait_ms(client, now), ThrottleWait::Cause::client);
  if (budget_at(now) < 1) {
    // Never longer than one refill, even when the clock went back.
    consider(std::clamp<std::int64_t>(refilled_at_ + kBudgetRefillMs - now, 1, kBudgetRefillMs),
             ThrottleWait::Cause::everyone);
  }
  return longest;
}

void GuessThrottle::record_failure(const std::string& client, const std::string& target, std::int64_t now) {
  targets_.record_failure(target, now);
  clients_.record_failure(client, now);
  const int available = budget_at(now);
  // At full budget, or after the clock went back, the refill time restarts at now, so time spent
  // full is not saved up as credit.
  if (available >= kBudget || now < refilled_at_) {
    refilled_at_ = now;
  } else {
    // Only whole refills move refilled_at_ forward: with budget 5 refilled at 0 and now 40,000,
    // available is 7 and refilled_at_ becomes 30,000, keeping 10 s toward the next refill.
    refilled_at_ += (available - budget_) * kBudgetRefillMs;
  }
  // At zero the failure is still counted per target and per client, but the budget cannot go below
  // 0.
  budget_ = std::max(available - 1, 0);
}

nlohmann::json GuessThrottle::to_json() const {
  return {{"budget", {budget_, refilled_at_}}, {"clients", clients_.to_json()}, {"targets", targets_.to_json()}};
}

void GuessThrottle::load(const nlohmann::json& saved) {
  if (!saved.is_object()) return;
  // Each part is loaded only when it has the expected type; otherwise the part in memory stays as
  // it was.
  if (auto it = saved.find("clients"); it != saved.end() && it->is_object()) clients_.load(*it);
  if (auto it = saved.find("targets"); it != saved.end() && it->is_object()) targets_.load(*it);
  if (auto it = saved.find("budget"); it != saved.end() && it->is_array() && it->size() == 2 &&
                                      (*it)[0].is_number_integer() && (*it)[1].is_number_integer()) {
    // A saved budget is clamped to 0 to 30.
    budget_ = static_cast<int>(std::clamp<std::int64_t>((*it)[0].get<std::int64_t>(), 0, kBudget));
    refilled_at_ = (*it)[1].get<std::int64_t>();
  }
}

std::string throttle_refusal_text(const ThrottleWait& wait, std::string_view target_text) {
  std::string text;
  switch (wait.cause) {
    case ThrottleWait::Cause::target: text = target_text; break;
    case ThrottleWait::Cause::client: text = "Trop de tentatives échouées depuis cet appareil."; break;
    case ThrottleWait::Cause::everyone: text = "Trop de tentatives échouées sur le Wi-Fi de l'équipe."; break;
  }
  return text + " Réessayez dans " + wait_words(wait.ms) + ".";
}

}  // namespace vontar::sharing
