// Sign-in throttling per identifiant. A collaborator's PIN has only a million values, so after 5
// consecutive failed PIN or password checks an identifiant is refused for 30 seconds, the pause
// doubling with each further failure up to 15 minutes; a successful sign-in clears the count.
// Times are passed in, so the rule is tested without waiting.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace vontar::sharing {

class SignInThrottle {
 public:
  static constexpr int kFreeFailures = 5;
  static constexpr std::int64_t kFirstPauseMs = 30'000;
  static constexpr std::int64_t kLongestPauseMs = 15 * 60'000;

  // Milliseconds the identifiant must still wait at `now`; nothing when it may try.
  std::optional<std::int64_t> wait_ms(const std::string& identifiant, std::int64_t now) const;
  void record_failure(const std::string& identifiant, std::int64_t now);
  void record_success(const std::string& identifiant);

 private:
  struct Entry {
    int failures = 0;
    std::int64_t blocked_until = 0;
  };
  // Keyed by the lower-cased identifiant of an existing account, so it never outgrows the list.
  std::map<std::string, Entry> entries_;
};

// The French refusal for a wait, e.g. "... Réessayez dans 30 secondes."
std::string throttle_message(std::int64_t wait_ms);

}  // namespace vontar::sharing
