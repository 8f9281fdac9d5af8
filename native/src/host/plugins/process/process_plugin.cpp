/*
 * Restarts the application by spawning its own executable and then ending the running process.
 * init captures the executable path and the argument list at start-up; handle builds the argument
 * vector from them, spawns, and calls the ender only when the spawn worked. A failed spawn rejects
 * the call and leaves this process running.
 */
#include "process_plugin.h"

#include <gtk/gtk.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/core/os_error.h"
#include "host/core/running_executable.h"

namespace tvh::host {
namespace {

// The kernel ends each argument with a NUL, so "app\0--x\0" gives "app" and "--x". An empty
// argument in the middle is kept, and an unreadable file gives an empty list.
std::vector<std::string> command_line() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  std::size_t start = 0;
  while (start < all.size()) {
    const auto end = all.find('\0', start);
    args.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return args;
}

void end_default() {
  if (gtk_main_level() > 0)
    gtk_main_quit();
  else
    std::exit(0);
}

class ProcessPlugin final : public Plugin {
 public:
  explicit ProcessPlugin(ProcessEnder end)
      : end_(end ? std::move(end) : ProcessEnder(end_default)) {}

  std::string name() const override { return "process"; }

  void init(AppHandle&) override {
    // handle calls init again, so a path already captured must survive; only an empty one is
    // looked up anew.
    if (!executable_.empty()) return;
    // Read once at start-up: after an update has replaced the file, the link names the old,
    // deleted image, while the path read now starts the new one.
    executable_ = running_executable().string();
    args_ = command_line();
    if (args_.empty()) args_.push_back(executable_);
  }

  bool handle(std::string_view command, Invocation& inv, AppHandle& app) override {
    if (command != "restart") return false;
    init(app);
    std::vector<char*> argv;
    // The pointers lead into the strings of args_, which must not change until the spawn has
    // returned.
    for (auto& a : args_) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number itself rather than setting errno, so ENOENT can stand
    // in for a missing path and share the error text below.
    const int rc = executable_.empty() ? ENOENT
                                       : ::posix_spawn(&pid, executable_.c_str(), nullptr, nullptr,
                                                       argv.data(), environ);
    if (rc != 0) {
      inv.responder.reject("could not restart the application: " + os_error_text(rc));
      return true;
    }
    end_();
    return true;
  }

 private:
  ProcessEnder end_;
  std::string executable_;
  std::vector<std::string> args_;
};

}  // namespace

std::unique_ptr<Plugin> make_process_plugin(ProcessEnder end) {
  return std::make_unique<ProcessPlugin>(std::move(end));
}

}  // namespace tvh::host
