// pthreads, because std::thread cannot choose its stack size.
#include <pthread.h>

#include "platform/builder_thread.h"

namespace vontar::platform {

namespace {

// Turns the void* from pthread_create back into the caller's std::function and calls it; the
// pointer stays valid because run_on_thread_with_stack joins before returning.
void* run_job(void* job) {
  (*static_cast<const std::function<void()>*>(job))();
  return nullptr;
}

}  // namespace

bool run_on_thread_with_stack(std::size_t stack_bytes, const std::function<void()>& job) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  bool ok = pthread_attr_setstacksize(&attributes, stack_bytes) == 0;
  pthread_t thread;
  ok = ok && pthread_create(&thread, &attributes, run_job, const_cast<std::function<void()>*>(&job)) == 0;
  // Destroying the attributes after pthread_create does not affect the thread already created.
  pthread_attr_destroy(&attributes);
  if (!ok) return false;
  pthread_join(thread, nullptr);
  return true;
}

}  // namespace vontar::platform
