// The sharing state: everything the sharing server knows, guarded by one lock held by whoever
// reads or changes it (the host commands and the API routes). Most of it is a copy of the owner's
// data, replaced by each snapshot; the sessions, the pending mutations, the applied operations and
// the revision are also kept on the disk (the state file and its journal) so that they survive a
// restart.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "sharing/guess_throttle.h"
#include "sharing/snapshot_gzip.h"

namespace vontar::sharing {

using json = nlohmann::json;

inline constexpr std::uint16_t kDefaultPort = 47820;

// One collaborator sign-in. `token` is the SHA-256 digest of the token sent to the collaborator;
// the token itself is never kept.
struct SessionRecord {
  std::string token;
  std::string compte_id;
  std::string identifiant;
  std::string nom_complet;
  std::string role;
  std::string device_label;
  std::int64_t cree_le_ms = 0;
  std::optional<std::int64_t> derniere_activite_ms;  // missing in a hand-edited state file
  std::int64_t expire_le_ms = 0;
  bool revoquee = false;
};

// The `op_uuid` values of applied operations, oldest first, with a count per value for quick
// membership tests.
class AppliedOperations {
 public:
  bool contains(const std::string& op_uuid) const { return counts_.count(op_uuid) != 0; }
  void append(const std::string& op_uuid);
  // Drops the oldest entries until at most `limit` remain.
  void keep_newest(std::size_t limit);
  void clear();
  std::size_t size() const { return order_.size(); }
  const std::deque<std::string>& list() const { return order_; }

 private:
  std::deque<std::string> order_;
  std::unordered_map<std::string, int> counts_;
};

struct SharingState {
  std::string app_name = "VONTAR";
  std::string app_version = "1.2.0";
  std::string package_id = "com.vontar.app";
  json accounts = json::array();
  json invitations = json::array();
  json tombstones = json::array();
  std::vector<SessionRecord> sessions;
  std::vector<json> pending;  // pending mutations, oldest first
  AppliedOperations applied;
  std::string lan_address = "127.0.0.1";
  json structure = json::object();
  json tables = json::object();
  std::uint64_t revision = 0;
  std::uint16_t port = kDefaultPort;
  bool accounts_changed = false;
  bool invitations_changed = false;
  // Number of the last entry made in the journal of changes (pending_journal.h); the state file
  // records it, so that a restore skips entries the file already holds.
  std::uint64_t journal_seq = 0;

  GuessThrottle throttle;
  // `"structure":…,"tables":…,"tombstones":…}` as serialised for `snapshot_cache_revision`;
  // reset whenever one of those three members changes.
  std::shared_ptr<const std::string> snapshot_cache;
  std::uint64_t snapshot_cache_revision = 0;
  // The same part gzip-coded, deflated outside the lock (it guards itself); copies of the state
  // share it, which is harmless since it is keyed by the very text it deflated.
  std::shared_ptr<SnapshotGzip> snapshot_gzip = std::make_shared<SnapshotGzip>();
};

}  // namespace vontar::sharing
