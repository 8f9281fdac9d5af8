#include "updater_plugin.h"

#include <mutex>
#include <optional>
#include <system_error>

namespace tvh::updater {
namespace {

// "plugin:updater|check" answers null or {version, body, date}; "download_and_install" fetches
// the update found by the last check (checking again when there was none) and reports
// {event: "Started" | "Progress" | "Finished", data} on the call's progress channel.
class UpdaterPlugin final : public host::Plugin {
 public:
  UpdaterPlugin(UpdaterConfig config, std::filesystem::path target)
      : shared_(std::make_shared<Shared>()) {
    shared_->config = std::move(config);
    shared_->target = std::move(target);
  }

  std::string name() const override { return "updater"; }

  bool handle(std::string_view command, host::Invocation& inv, host::AppHandle& app) override {
    // Both wait on the network (the download for minutes): they run on the blocking pool, so
    // the worker pool stays free for short commands.
    if (command == "check") {
      app.blocking().post([shared = shared_, responder = inv.responder] {
        auto found = check_for_update(shared->config);
        if (!found) return responder.reject(found.error());
        std::lock_guard lock(shared->mutex);
        shared->last = *found;
        if (!*found) return responder.resolve(nullptr);
        const auto& u = **found;
        responder.resolve({{"version", u.version}, {"body", u.notes}, {"date", u.pub_date}});
      });
      return true;
    }
    if (command == "download_and_install") {
      app.blocking().post([shared = shared_, responder = inv.responder, channel = inv.channel,
                           &app] {
        std::optional<UpdateInfo> update;
        {
          std::lock_guard lock(shared->mutex);
          update = shared->last;
        }
        if (!update) {
          auto found = check_for_update(shared->config);
          if (!found) return responder.reject(found.error());
          if (!*found) return responder.reject("No update is available.");
          update = **found;
        }
        auto send = [&](const char* event, Json data) {
          if (channel) app.send_channel(*channel, {{"event", event}, {"data", std::move(data)}});
        };
        InstallProgress progress;
        progress.started = [&](std::optional<std::uint64_t> length) {
          send("Started", {{"contentLength", length ? Json(*length) : Json(nullptr)}});
        };
        progress.progress = [&](std::uint64_t n) { send("Progress", {{"chunkLength", n}}); };
        progress.finished = [&] { send("Finished", Json::object()); };
        auto installed = download_and_install(shared->config, *update, shared->target, progress);
        if (!installed) return responder.reject(installed.error());
        responder.resolve(nullptr);
      });
      return true;
    }
    return false;
  }

 private:
  struct Shared {
    UpdaterConfig config;
    std::filesystem::path target;
    std::mutex mutex;
    std::optional<UpdateInfo> last;
  };
  std::shared_ptr<Shared> shared_;
};

}  // namespace

std::unique_ptr<host::Plugin> make_updater_plugin(UpdaterConfig config,
                                                  std::filesystem::path install_target) {
  return std::make_unique<UpdaterPlugin>(std::move(config), std::move(install_target));
}

}  // namespace tvh::updater
