/*
 * Runs a job on a thread with a chosen stack size and waits for it, and ends the process when
 * start-up cannot go on.
 */
#include "context_thread.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "os_error.h"

namespace tvh::host {
namespace {

// Lives on the starting thread's stack, which stays valid because that thread joins before
// returning.
struct Job {
  const std::function<void()>* fn;
};

void* trampoline(void* arg) {
  auto* job = static_cast<Job*>(arg);
  // Linux limits thread names to 15 characters.
  pthread_setname_np(pthread_self(), "tvh-context");
  (*job->fn)();
  return nullptr;
}

}  // namespace

Result<void> run_on_big_stack(const std::function<void()>& job, std::size_t stack_size) {
  pthread_attr_t attr;
  if (int rc = pthread_attr_init(&attr); rc != 0)
    return make_error("unable to create thread with 8MiB stack: " + os_error_text(rc));
  // Declared only after a successful init, it destroys the attributes on every later return.
  struct AttrGuard {
    pthread_attr_t* a;
    ~AttrGuard() { pthread_attr_destroy(a); }
  } guard{&attr};
  if (int rc = pthread_attr_setstacksize(&attr, stack_size); rc != 0)
    return make_error("unable to create thread with 8MiB stack: " + os_error_text(rc));
  Job context{&job};
  pthread_t thread;
  if (int rc = pthread_create(&thread, &attr, &trampoline, &context); rc != 0)
    return make_error("unable to create thread with 8MiB stack: " + os_error_text(rc));
  pthread_join(thread, nullptr);
  return {};
}

void exit_context_failure(const std::string& detail) {
  std::fprintf(stderr, "fatal: the generated application context failed during creation: %s\n",
               detail.c_str());
  // _Exit runs no destructors or exit handlers and need not flush streams, so this is done by
  // hand.
  std::fflush(stderr);
  std::_Exit(101);
}

void exit_fatal(const std::string& text) {
  std::fprintf(stderr, "fatal: %s\n", text.c_str());
  std::fflush(stderr);
  std::_Exit(101);
}

}  // namespace tvh::host
