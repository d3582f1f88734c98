// Failure counts, pauses, the bound on kept keys and their saved form.
#include "sharing/failure_pauses.h"

#include <algorithm>

namespace vontar::sharing {

// An entry counts as forgotten only when its last failure is more than forget_after_ms old and no
// pause is still running; with the defaults, a key that last failed at 0 with no pause is
// forgotten from 86,400,001 ms on.
bool FailurePauses::forgotten(const Entry& entry, std::int64_t now) const {
  return now - entry.last_failure > rule_.forget_after_ms && entry.blocked_until <= now;
}

std::optional<std::int64_t> FailurePauses::wait_ms(const std::string& key, std::int64_t now) const {
  auto it = entries_.find(key);
  // A missing key and a pause that has ended both give nothing, so the caller may try.
  if (it == entries_.end() || it->second.blocked_until <= now) return std::nullopt;
  // The cap matters when the clock went back: a pause ending at 1,000,000 read at now 0 would give
  // 1,000,000 ms, and is cut to 900,000 with the defaults.
  return std::min(it->second.blocked_until - now, rule_.longest_pause_ms);
}

void FailurePauses::make_room(std::int64_t now) {
  std::erase_if(entries_, [&](const auto& item) { return forgotten(item.second, now); });
  // The loop runs until there is room for one more key, not just until the size is under the
  // bound.
  while (!entries_.empty() && entries_.size() >= rule_.max_entries) {
    // The key whose pause ends first (none, for keys not paused), then the one that failed first.
    auto oldest = std::min_element(entries_.begin(), entries_.end(), [&](const auto& a, const auto& b) {
      // Raising every end to now makes all keys that are not paused compare equal and come before
      // any paused key, so a running pause is pushed out last.
      const std::int64_t a_until = std::max(a.second.blocked_until, now),
                         b_until = std::max(b.second.blocked_until, now);
      if (a_until != b_until) return a_until < b_until;
      return a.second.last_failure < b.second.last_failure;
    });
    entries_.erase(oldest);
  }
}

void FailurePauses::record_failure(const std::string& key, std::int64_t now) {
  auto it = entries_.find(key);
  // A forgotten key is dropped and then counted again from zero, as if it were new.
  if (it != entries_.end() && forgotten(it->second, now)) {
    entries_.erase(it);
    it = entries_.end();
  }
  if (it == entries_.end()) {
    // Room is made only when the map is full, so forgotten keys may stay until then.
    if (entries_.size() >= rule_.max_entries) make_room(now);
    it = entries_.emplace(key, Entry{}).first;
  }
  Entry& entry = it->second;
  // The count stops at pause_from + 64, which bounds the doubling loop below; later failures still
  // refresh the time and the pause.
  if (entry.failures < rule_.pause_from + 64) ++entry.failures;
  entry.last_failure = now;
  // Below pause_from, only the count and the time change, and any earlier blocked_until is left as
  // it was.
  if (entry.failures < rule_.pause_from) return;
  std::int64_t pause = rule_.first_pause_ms;
  // With the defaults, the 5th failure gives 30 s, the 6th 60 s, and so on to 480 s at the 9th;
  // the 10th doubles to 960 s, and the loop stops because that is already past the cap.
  for (int extra = entry.failures - rule_.pause_from; extra > 0 && pause < rule_.longest_pause_ms; --extra) pause *= 2;
  entry.blocked_until = now + std::min(pause, rule_.longest_pause_ms);
}

nlohmann::json FailurePauses::to_json() const {
  nlohmann::json out = nlohmann::json::object();
  // Each key becomes an array of three integers in that order, which load() expects.
  for (const auto& [key, entry] : entries_) out[key] = {entry.failures, entry.blocked_until, entry.last_failure};
  return out;
}

void FailurePauses::load(const nlohmann::json& saved) {
  // Clearing first means a saved value that is not an object leaves no key at all.
  entries_.clear();
  if (!saved.is_object()) return;
  for (const auto& [key, value] : saved.items()) {
    if (entries_.size() >= rule_.max_entries) break;
    if (!value.is_array() || value.size() != 3) continue;
    if (!value[0].is_number_integer() || !value[1].is_number_integer() || !value[2].is_number_integer()) continue;
    Entry entry;
    // The count is clamped into the range record_failure keeps, so a saved count cannot make the
    // doubling loop run longer.
    entry.failures = static_cast<int>(std::clamp<std::int64_t>(value[0].get<std::int64_t>(), 0, rule_.pause_from + 64));
    entry.blocked_until = value[1].get<std::int64_t>();
    entry.last_failure = value[2].get<std::int64_t>();
    entries_.emplace(key, entry);
  }
}

}  // namespace vontar::sharing
