// The sharing commands over the shared server state.
#include "sharing/runtime.h"

#include <thread>

#include "http/host_name.h"
#include "platform/tcp.h"
#include "sharing/exchange.h"
#include "sharing/response.h"
#include "sharing/sessions.h"
#include "sharing/state_store.h"

namespace vontar::sharing {
namespace {

class Runtime final : public host::SharingRuntime {
 public:
  explicit Runtime(RuntimeOptions options)
      : shared_(std::make_shared<ServerShared>()), env_(std::move(options.environment)) {
    shared_->context = system_route_context();
    if (options.clock) shared_->context.now_ms = std::move(options.clock);
    if (auto names = env_("VONTAR_NOMS_HOTE_PARTAGE")) {
      shared_->context.extra_host_names = http::host_names_from_setting(*names);
    }
    // The store lives as long as the routes' context that uses it (every worker holds `shared_`).
    auto store = std::make_shared<StateStore>(env_, options.journal_fold_bytes);
    store_ = store.get();
    shared_->context.save_state = [store](const SharingState& state) { store->save(state); };
    shared_->context.log_change = [store](const SharingState& state, const json& entry) {
      return store->log(state, entry);
    };
    shared_->context.all_logged = [store](const SharingState& state) { return store->all_logged(state); };
    shared_->front_end = FrontEndSource{std::move(options.assets)};
    shared_->limits = options.limits;
  }

  ~Runtime() override {
    stop();
    if (loop_thread_.joinable()) loop_thread_.join();
  }

  host::Outcome start(int port, const std::string& snapshot_json) override {
    std::lock_guard<std::mutex> control(control_);
    json snapshot = json::parse(snapshot_json, nullptr, false);
    if (!snapshot.is_discarded()) {
      std::lock_guard<std::mutex> guard(shared_->lock);
      SharingState& state = shared_->state;
      apply_snapshot(state, snapshot);
      const std::size_t pending = state.pending.size();
      store_->restore(state, now());
      // Changes the owner had not taken before the restart are shown to the collaborators again.
      if (state.pending.size() != pending) replay_pending(state);
    }
    if (shared_->running) return host::Outcome::success(status());

    // A server stopped a moment ago closes its socket as its loop ends; wait for it so that the
    // new listener can take the same port.
    if (loop_thread_.joinable()) loop_thread_.join();
    loop_.reset();
    const std::uint16_t first_port = port > 0 && port <= 65535 ? static_cast<std::uint16_t>(port) : kDefaultPort;
    Listening listening = open_server(shared_, first_port);
    if (!listening.loop) return host::Outcome::failure(listening.error);
    const std::string address = platform::discover_lan_address();
    {
      std::lock_guard<std::mutex> guard(shared_->lock);
      shared_->state.lan_address = address;
      shared_->state.port = listening.loop->port();
    }
    shared_->running = true;
    try {
      loop_thread_ = std::thread([loop = listening.loop.get()] { loop->run(); });
    } catch (const std::system_error& error) {
      shared_->running = false;
      return host::Outcome::failure(std::string("Impossible d'ouvrir le port Wi-Fi local : ") + error.what());
    }
    loop_ = std::move(listening.loop);
    return host::Outcome::success(status());
  }

  void stop() override {
    std::lock_guard<std::mutex> control(control_);
    shared_->running = false;
    if (loop_) loop_->stop();
  }

  std::string status() override {
    std::lock_guard<std::mutex> guard(shared_->lock);
    return to_json_text(server_status(shared_->state, shared_->running.load(), now()));
  }

  host::Outcome update_snapshot(const std::string& snapshot_json) override {
    json snapshot;
    try {
      snapshot = json::parse(snapshot_json);
    } catch (const json::exception& error) {
      return host::Outcome::failure(std::string("Snapshot JSON invalide : ") + error.what());
    }
    std::lock_guard<std::mutex> guard(shared_->lock);
    apply_snapshot(shared_->state, snapshot);
    return host::Outcome::success(to_json_text(json{{"ok", true}, {"revision", shared_->state.revision}}));
  }

  std::string pull() override { return pull_and_log(std::nullopt); }

  std::string pull_acknowledging(const std::vector<std::string>& acknowledged) override {
    return pull_and_log(acknowledged);
  }

  void revoke(const std::string& token) override {
    std::lock_guard<std::mutex> guard(shared_->lock);
    revoke_sessions_by_digest(shared_->state, token);
    shared_->context.save(shared_->state);
  }

 private:
  std::int64_t now() const { return shared_->context.now_ms(); }

  // The mutations that leave the pending list leave its journal too; the pull waits for that
  // entry (as a mutation's answer does) so that a restart does not hand them over again.
  std::string pull_and_log(const std::optional<std::vector<std::string>>& acknowledged) {
    std::function<bool()> durable;
    std::string result;
    {
      std::lock_guard<std::mutex> guard(shared_->lock);
      SharingState& state = shared_->state;
      std::vector<std::string> removed;
      result = to_json_text(sharing::pull(state, now(), acknowledged, &removed));
      if (!removed.empty()) {
        ++state.journal_seq;
        durable = store_->log(state, removal_entry(state, removed));
      }
    }
    if (durable) durable();
    return result;
  }

  std::shared_ptr<ServerShared> shared_;
  EnvLookup env_;
  StateStore* store_;   // owned by the routes' context
  std::mutex control_;  // one start at a time
  std::unique_ptr<platform::ConnectionLoop> loop_;
  std::thread loop_thread_;  // runs loop_ until it is stopped
};

}  // namespace

std::unique_ptr<host::SharingRuntime> make_sharing_runtime(const host::AssetLookup& assets) {
  RuntimeOptions options;
  options.assets = assets;
  return make_sharing_runtime(std::move(options));
}

std::unique_ptr<host::SharingRuntime> make_sharing_runtime(RuntimeOptions options) {
  return std::make_unique<Runtime>(std::move(options));
}

}  // namespace vontar::sharing
