/*
 * Carries file contents between the page and the disk as Base64 text. handle() decodes the
 * arguments and queues a job; on the blocking pool the job checks the path against the shared
 * FsScope, does the file work and answers the call. The scope comes from the state registry and is
 * fetched on first use if init() has not run.
 */
#include "fs_plugin.h"

#include "file_io.h"
#include "host/core/args.h"
#include "host/core/base64.h"
#include "host/core/fs_scope.h"

namespace tvh::host {
namespace {

Result<Json> read_file(const FsScope& scope, const std::string& path) {
  auto allowed = scope.check(path);
  if (!allowed) return std::move(allowed).take_error();
  // Reads the path that the scope check returned, not the text the page sent.
  auto bytes = fs_plugin::read_whole_file(*allowed);
  if (!bytes) return std::move(bytes).take_error();
  return Json(base64_encode(*bytes));
}

// The scope check and the decoding both come before the write, so a refused path or malformed
// Base64 leaves the target untouched.
Result<Json> write_file(const FsScope& scope, const std::string& path, const std::string& data) {
  auto allowed = scope.check(path);
  if (!allowed) return std::move(allowed).take_error();
  auto bytes = base64_decode(data);
  if (!bytes) return std::move(bytes).take_error();
  auto written = fs_plugin::write_whole_file(*allowed, *bytes);
  if (!written) return std::move(written).take_error();
  return Json(nullptr);
}

class FsPlugin final : public Plugin {
 public:
  std::string name() const override { return "fs"; }

  void init(AppHandle& app) override { scope_ = fs_scope(app.state()); }

  bool handle(std::string_view command, Invocation& inv, AppHandle& app) override {
    if (command != "read_file" && command != "write_file") return false;
    if (!scope_) init(app);
    auto path = decode_arg<std::string>(inv, "path");
    // A read has no data; an empty successful Result lets both commands share the check below.
    auto data = command == "write_file" ? decode_arg<std::string>(inv, "data")
                                        : Result<std::string>(std::string());
    if (!path || !data) {
      inv.responder.reject(!path ? path.error() : data.error());
      return true;
    }
    // File work waits on the disk: it goes to the blocking pool, so the worker pool stays
    // free for short commands.
    app.blocking().post([scope = scope_, write = command == "write_file", path = *path,
                         data = std::move(*data), reply = inv.responder] {
      // The job holds its own copies and a share of the scope, because it may run after handle()
      // has returned.
      reply.answer(write ? write_file(*scope, path, data) : read_file(*scope, path));
    });
    return true;
  }

 private:
  std::shared_ptr<FsScope> scope_;
};

}  // namespace

std::unique_ptr<Plugin> make_fs_plugin() { return std::make_unique<FsPlugin>(); }

}  // namespace tvh::host
