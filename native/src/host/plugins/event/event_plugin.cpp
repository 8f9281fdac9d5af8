/*
 * Maps the page's four event commands onto the managed EventHub and the application's emit. Each
 * command decodes its arguments in a fixed order, stops at the first error and hands one Result to
 * the responder. Listening and unlistening look the hub up in the state registry on each call, so
 * the plugin itself holds no state.
 */
#include "event_plugin.h"

#include "host/core/args.h"
#include "host/core/event_hub.h"

namespace tvh::host {
namespace {

// The application has one window; its label is the only emit_to target with listeners.
constexpr std::string_view kMainWindow = "main";

class EventPlugin final : public Plugin {
 public:
  std::string name() const override { return "event"; }

  bool handle(std::string_view command, Invocation& inv, AppHandle& app) override {
    if (command == "listen") {
      inv.responder.answer(listen(inv, app));
    } else if (command == "unlisten") {
      inv.responder.answer(unlisten(inv, app));
    } else if (command == "emit") {
      inv.responder.answer(emit(inv, app, std::nullopt));
    } else if (command == "emit_to") {
      // An undecodable target is rejected here, before the event name is looked at.
      auto target = decode_arg<Json>(inv, "target");
      if (!target) {
        inv.responder.reject(target.error());
        return true;
      }
      inv.responder.answer(emit(inv, app, target_label(*target)));
    } else {
      return false;
    }
    return true;
  }

 private:
  // Shared first step of listen, unlisten and emit: a name that decodes but fails check_event_name
  // is reported as an invalid "event" argument of the current command.
  static Result<std::string> event_arg(const Invocation& inv) {
    auto event = decode_arg<std::string>(inv, "event");
    if (!event) return event;
    if (auto ok = check_event_name(*event); !ok)
      return make_error(invalid_args_text(inv.command, "event", ok.error()));
    return event;
  }

  static Result<std::shared_ptr<EventHub>> hub(AppHandle& app) {
    auto events = app.state().get<EventHub>();
    if (!events) return make_error("the host keeps no event listeners");
    return events;
  }

  // The id is the page's own "handler" number, returned unchanged; unlisten takes it back as
  // "eventId". Both arguments are decoded before the hub is touched, so a bad call registers
  // nothing.
  static Result<Json> listen(const Invocation& inv, AppHandle& app) {
    auto event = event_arg(inv);
    if (!event) return std::move(event).take_error();
    auto handler = decode_arg<std::uint64_t>(inv, "handler");
    if (!handler) return std::move(handler).take_error();
    auto events = hub(app);
    if (!events) return std::move(events).take_error();
    (*events)->listen(*event, *handler);
    return Json(*handler);
  }

  static Result<Json> unlisten(const Invocation& inv, AppHandle& app) {
    auto event = event_arg(inv);
    if (!event) return std::move(event).take_error();
    auto id = decode_arg<std::uint64_t>(inv, "eventId");
    if (!id) return std::move(id).take_error();
    auto events = hub(app);
    if (!events) return std::move(events).take_error();
    (*events)->unlisten(*event, *id);
    return Json(nullptr);
  }

  // A target is a window label, or an object naming one ({"label": "main"}).
  static std::string target_label(const Json& target) {
    if (target.is_string()) return target.get<std::string>();
    if (target.is_object() && target.contains("label") && target["label"].is_string())
      return target["label"].get<std::string>();
    // Other shapes give an empty label, which differs from "main", so emit() delivers nothing.
    return {};
  }

  // No target means a plain emit. A target other than "main" still has its event and payload
  // checked and then answers null without emitting, so the page sees no error for an unknown
  // window.
  static Result<Json> emit(const Invocation& inv, AppHandle& app,
                           const std::optional<std::string>& target) {
    auto event = event_arg(inv);
    if (!event) return std::move(event).take_error();
    auto payload = decode_arg<std::optional<Json>>(inv, "payload");
    if (!payload) return std::move(payload).take_error();
    // A payload left out is sent as JSON null.
    if (!target || *target == kMainWindow) app.emit(*event, payload->value_or(Json(nullptr)));
    return Json(nullptr);
  }
};

}  // namespace

std::unique_ptr<Plugin> make_event_plugin() { return std::make_unique<EventPlugin>(); }

}  // namespace tvh::host
