#pragma once
// Building the application context runs on its own thread with a large stack (the asset
// table and the permission set are built there), and start-up waits for it.

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "result.h"

namespace tvh::host {

inline constexpr std::size_t kContextThreadStack = 8 * 1024 * 1024;

// Runs `job` on a new thread with an 8 MiB stack and waits for it. Fails when the thread
// cannot be created ("unable to create thread with 8MiB stack: <system error>").
Result<void> run_on_big_stack(const std::function<void()>& job,
                              std::size_t stack_size = kContextThreadStack);

// Writes "fatal: the generated application context failed during creation: <detail>" and
// exits with status 101.
[[noreturn]] void exit_context_failure(const std::string& detail);
// Writes "fatal: <text>" and exits with status 101 (start-up cannot go on).
[[noreturn]] void exit_fatal(const std::string& text);

// Builds the context on a thread with an 8 MiB stack. When `build` fails (or throws), writes
// the one fixed line of exit_context_failure and exits with status 101; nothing else is
// started. When the thread cannot be created, exits through exit_fatal.
template <typename Context>
Context build_context_or_exit(const std::function<Result<Context>()>& build) {
  std::optional<Result<Context>> built;
  auto started = run_on_big_stack([&] {
    try {
      built.emplace(build());
    } catch (const std::exception& e) {
      built.emplace(make_error(e.what()));
    }
  });
  if (!started) exit_fatal(started.error());
  if (!built || !built->ok()) exit_context_failure(built ? built->error() : "no result");
  return std::move(*built).value();
}

}  // namespace tvh::host
