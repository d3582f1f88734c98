// The sharing commands over the shared server state.
#include "sharing/runtime.h"

#include <thread>

#include "http/host_name.h"
#include "platform/tcp.h"
#include "sharing/exchange.h"
#include "sharing/response.h"
#include "sharing/sessions.h"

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
    EnvLookup env = env_;
    shared_->context.save_state = [env](const SharingState& state) {
      if (auto file = state_file_path(state.package_id, env)) save_state_file(state, *file);
    };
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
      if (auto file = state_file_path(state.package_id, env_)) restore_state_file(state, *file, now());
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

  std::string pull() override {
    std::lock_guard<std::mutex> guard(shared_->lock);
    return to_json_text(sharing::pull(shared_->state, now()));
  }

  void revoke(const std::string& token) override {
    std::lock_guard<std::mutex> guard(shared_->lock);
    revoke_sessions_by_digest(shared_->state, token);
    shared_->context.save(shared_->state);
  }

 private:
  std::int64_t now() const { return shared_->context.now_ms(); }

  std::shared_ptr<ServerShared> shared_;
  EnvLookup env_;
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
