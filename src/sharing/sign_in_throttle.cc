// The wording of a wait.
#include "sharing/sign_in_throttle.h"

namespace vontar::sharing {

// Rounds up at each step: 1 ms gives "1 seconde", 59 001 ms gives 60 seconds and so "1 minute",
// and 61 000 ms gives 61 seconds, rounded up to "2 minutes".
std::string wait_words(std::int64_t wait_ms) {
  std::int64_t seconds = (wait_ms + 999) / 1000;
  if (seconds < 60) return std::to_string(seconds) + (seconds > 1 ? " secondes" : " seconde");
  std::int64_t minutes = (seconds + 59) / 60;
  return std::to_string(minutes) + (minutes > 1 ? " minutes" : " minute");
}

std::string throttle_message(std::int64_t wait_ms) {
  return "Trop de tentatives de connexion échouées pour cet identifiant. Réessayez dans " + wait_words(wait_ms) + ".";
}

}  // namespace vontar::sharing
