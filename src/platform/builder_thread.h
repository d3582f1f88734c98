// Runs one job on a new thread with a stack of a chosen size and waits for it. The host builds
// its application context this way, with an 8 MiB stack whatever the platform's default.
#pragma once

#include <cstddef>
#include <functional>

namespace vontar::platform {

// false when the thread could not be created (the job has not run); true once it has finished.
bool run_on_thread_with_stack(std::size_t stack_bytes, const std::function<void()>& job);

}  // namespace vontar::platform
