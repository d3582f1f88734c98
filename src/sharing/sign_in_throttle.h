// The pause rule of an identifiant's sign-ins. A collaborator's PIN has only a million values, so
// after 5 consecutive failed PIN or password checks an identifiant is refused for 30 seconds, the
// pause doubling with each further failure up to 15 minutes; a successful sign-in clears the count.
#pragma once

#include <cstdint>
#include <string>

#include "sharing/failure_pauses.h"

namespace vontar::sharing {

class SignInThrottle : public FailurePauses {
 public:
  static constexpr int kFreeFailures = 5;
  static constexpr std::int64_t kFirstPauseMs = 30'000;
  static constexpr std::int64_t kLongestPauseMs = 15 * 60'000;

  static constexpr PauseRule rule() {
    PauseRule r;
    r.pause_from = kFreeFailures;
    r.first_pause_ms = kFirstPauseMs;
    r.longest_pause_ms = kLongestPauseMs;
    return r;
  }

  SignInThrottle() : FailurePauses(rule()) {}
};

// The French refusal for a wait, e.g. "... Réessayez dans 30 secondes."
std::string throttle_message(std::int64_t wait_ms);

// "30 secondes", "1 seconde", "2 minutes": a wait as the refusals write it.
std::string wait_words(std::int64_t wait_ms);

}  // namespace vontar::sharing
