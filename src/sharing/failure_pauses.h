// Failures counted per key (a client address, an identifiant, a code), with a pause that grows
// with each failure once a key has failed `pause_from` times: `first_pause_ms`, then doubled at
// each further failure up to `longest_pause_ms`. A key without a failure for `forget_after_ms` starts
// again from nothing. At most `max_entries` keys are kept: a new key first pushes out forgotten
// ones, then the one that failed longest ago among those not paused, so that a flood of new keys
// cannot lift a pause that is running. Times are passed in (milliseconds of the wall clock, which a
// restart keeps), so the rule is tested without waiting.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace vontar::sharing {

struct PauseRule {
  int pause_from = 5;
  std::int64_t first_pause_ms = 30'000;
  std::int64_t longest_pause_ms = 15 * 60'000;
  std::int64_t forget_after_ms = 24 * 3'600'000;
  std::size_t max_entries = 1024;
};

class FailurePauses {
 public:
  explicit FailurePauses(PauseRule rule) : rule_(rule) {}

  // Milliseconds `key` must still wait at `now`; nothing when it may try. Never more than the
  // longest pause, even when the clock went back since the failure.
  std::optional<std::int64_t> wait_ms(const std::string& key, std::int64_t now) const;
  void record_failure(const std::string& key, std::int64_t now);
  void record_success(const std::string& key) { entries_.erase(key); }
  std::size_t size() const { return entries_.size(); }

  // {key: [failures, paused until, last failure]}; load() takes back what to_json() wrote and
  // skips anything else, keeping at most `max_entries` keys.
  nlohmann::json to_json() const;
  void load(const nlohmann::json& saved);

 private:
  struct Entry {
    int failures = 0;
    std::int64_t blocked_until = 0;
    std::int64_t last_failure = 0;
  };
  bool forgotten(const Entry& entry, std::int64_t now) const;
  void make_room(std::int64_t now);

  PauseRule rule_;
  std::map<std::string, Entry> entries_;
};

}  // namespace vontar::sharing
