// Failure counting and pauses of the sign-in throttle.
#include "sharing/sign_in_throttle.h"

namespace vontar::sharing {

std::optional<std::int64_t> SignInThrottle::wait_ms(const std::string& identifiant, std::int64_t now) const {
  auto it = entries_.find(identifiant);
  if (it == entries_.end() || it->second.blocked_until <= now) return std::nullopt;
  return it->second.blocked_until - now;
}

void SignInThrottle::record_failure(const std::string& identifiant, std::int64_t now) {
  Entry& entry = entries_[identifiant];
  ++entry.failures;
  if (entry.failures < kFreeFailures) return;
  std::int64_t pause = kFirstPauseMs;
  for (int extra = entry.failures - kFreeFailures; extra > 0 && pause < kLongestPauseMs; --extra) pause *= 2;
  if (pause > kLongestPauseMs) pause = kLongestPauseMs;
  entry.blocked_until = now + pause;
}

void SignInThrottle::record_success(const std::string& identifiant) { entries_.erase(identifiant); }

std::string throttle_message(std::int64_t wait_ms) {
  std::int64_t seconds = (wait_ms + 999) / 1000;
  std::string delay;
  if (seconds < 60) {
    delay = std::to_string(seconds) + (seconds > 1 ? " secondes" : " seconde");
  } else {
    std::int64_t minutes = (seconds + 59) / 60;
    delay = std::to_string(minutes) + (minutes > 1 ? " minutes" : " minute");
  }
  return "Trop de tentatives de connexion échouées pour cet identifiant. Réessayez dans " + delay + ".";
}

}  // namespace vontar::sharing
