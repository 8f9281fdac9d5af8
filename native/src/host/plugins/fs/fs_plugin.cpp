#include "fs_plugin.h"

#include "file_io.h"
#include "host/args.h"
#include "host/base64.h"
#include "host/fs_scope.h"

namespace tvh::host {
namespace {

class FsPlugin final : public Plugin {
 public:
  std::string name() const override { return "fs"; }

  void init(AppHandle& app) override { scope_ = fs_scope(app.state()); }

  bool handle(std::string_view command, Invocation& inv, AppHandle& app) override {
    if (!scope_) init(app);
    if (command == "read_file") {
      auto path = decode_arg<std::string>(inv, "path");
      if (!path) return reject(inv, path.error());
      app.workers().post([scope = scope_, path = *path, reply = inv.responder] {
        auto allowed = scope->check(path);
        if (!allowed) return reply.reject(allowed.error());
        auto bytes = fs_plugin::read_whole_file(*allowed);
        if (!bytes) return reply.reject(bytes.error());
        reply.resolve(base64_encode(*bytes));
      });
      return true;
    }
    if (command == "write_file") {
      auto path = decode_arg<std::string>(inv, "path");
      if (!path) return reject(inv, path.error());
      auto data = decode_arg<std::string>(inv, "data");
      if (!data) return reject(inv, data.error());
      app.workers().post(
          [scope = scope_, path = *path, data = std::move(*data), reply = inv.responder] {
            auto allowed = scope->check(path);
            if (!allowed) return reply.reject(allowed.error());
            auto bytes = base64_decode(data);
            if (!bytes) return reply.reject(bytes.error());
            auto written = fs_plugin::write_whole_file(*allowed, *bytes);
            if (!written) return reply.reject(written.error());
            reply.resolve(nullptr);
          });
      return true;
    }
    return false;
  }

 private:
  static bool reject(Invocation& inv, const std::string& text) {
    inv.responder.reject(text);
    return true;
  }

  std::shared_ptr<FsScope> scope_;
};

}  // namespace

std::unique_ptr<Plugin> make_fs_plugin() { return std::make_unique<FsPlugin>(); }

}  // namespace tvh::host
