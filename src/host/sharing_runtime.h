// The host commands reach the local-network sharing server only through this interface.
// The host creates one implementation at start-up and hands it to the command table;
// src/sharing/ provides the real one. Every method takes the sharing state's lock itself.
#pragma once

#include <string>
#include <vector>

namespace vontar::host {

// The outcome of a command that can fail: `ok` true and `text` the result (a JSON text),
// or `ok` false and `text` the French error text shown to the user.
struct Outcome {
  bool ok = true;
  std::string text;

  static Outcome success(std::string value) { return {true, std::move(value)}; }
  static Outcome failure(std::string message) { return {false, std::move(message)}; }
};

class SharingRuntime {
 public:
  virtual ~SharingRuntime() = default;

  // demarrer_serveur_wifi: takes the snapshot, restores the state file, starts the server
  // unless it runs already. Port 0 means 47820. Success text: the server status JSON.
  virtual Outcome start(int port, const std::string& snapshot_json) = 0;
  // arreter_serveur_wifi: stops the connection loop, which closes the socket.
  virtual void stop() = 0;
  // etat_serveur_wifi: the server status JSON.
  virtual std::string status() = 0;
  // maj_snapshot_wifi: success text {"ok":true,"revision":N}.
  virtual Outcome update_snapshot(const std::string& snapshot_json) = 0;
  // tirer_mutations_wifi: the pull result JSON; hands over and clears pending mutations.
  virtual std::string pull() = 0;
  // tirer_mutations_wifi with `acquittes`: the owner names the mutations it has kept (their
  // `op_uuid`); only those leave the pending list, and the others are handed over again.
  virtual std::string pull_acknowledging(const std::vector<std::string>& acknowledged) {
    (void)acknowledged;
    return pull();
  }
  // revoquer_session_wifi: `token` is a session's token digest as reported in the status.
  virtual void revoke(const std::string& token) = 0;
};

}  // namespace vontar::host
