// _beginthreadex, because std::thread cannot choose its stack size; the size is reserved, not
// committed, so an 8 MiB stack costs only the pages used.
#include <windows.h>
// windows.h first.
#include <process.h>

#include <cstdint>

#include "platform/builder_thread.h"

namespace vontar::platform {

namespace {

unsigned __stdcall run_job(void* job) {
  (*static_cast<const std::function<void()>*>(job))();
  return 0;
}

}  // namespace

bool run_on_thread_with_stack(std::size_t stack_bytes, const std::function<void()>& job) {
  const std::uintptr_t thread =
      _beginthreadex(nullptr, static_cast<unsigned>(stack_bytes), run_job, const_cast<std::function<void()>*>(&job),
                     STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (thread == 0) return false;
  auto handle = reinterpret_cast<HANDLE>(thread);
  WaitForSingleObject(handle, INFINITE);
  CloseHandle(handle);
  return true;
}

}  // namespace vontar::platform
