// The sharing runtime the host commands call: start, stop, status, snapshot, pull, revoke.
// The host creates one with make_sharing_runtime and keeps it for the life of the process.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "host/sharing_runtime.h"
#include "sharing/front_end.h"
#include "sharing/server.h"
#include "sharing/state_file.h"

namespace vontar::sharing {

struct RuntimeOptions {
  AssetLookup assets;                             // the embedded front end
  EnvLookup environment = process_environment();  // where the state file lives
  std::function<std::int64_t()> clock;            // milliseconds since the epoch; empty: system clock
  ServerLimits limits;
  std::uint64_t journal_fold_bytes = 1u << 20;  // the journal is folded into the state file past this
};

// The runtime the host uses: embedded assets, the process environment, the system clock.
std::unique_ptr<host::SharingRuntime> make_sharing_runtime(const host::AssetLookup& assets);
std::unique_ptr<host::SharingRuntime> make_sharing_runtime(RuntimeOptions options);

}  // namespace vontar::sharing
