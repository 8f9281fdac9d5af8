#pragma once
// One call from the page: a command name, its JSON arguments, and the handle that answers it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "json.h"
#include "result.h"

namespace tvh::host {

// Answers one bridge call exactly once. Copies share the call; the first answer wins and
// later ones are ignored. Safe to use from any thread: the host carries the answer back to
// the main loop before it touches the web view. When the last copy goes away unanswered (a
// handler lost it on some path), the call is answered with dropped_text(command), so the
// page's promise settles instead of waiting forever.
class Responder {
 public:
  using Sink = std::function<void(Result<Json>)>;

  explicit Responder(Sink sink, std::string command = {});
  static std::string dropped_text(const std::string& command);

  void resolve(Json value) const;
  void reject(std::string message) const;
  void answer(Result<Json> outcome) const;
  bool answered() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

struct Invocation {
  std::string command;  // full name, e.g. "start_download" or "plugin:sql|execute"
  Json args;            // always a JSON object
  Responder responder;
  // One-shot progress channel id sent with `invoke(cmd, args, {onEvent})`; the host posts
  // {channel, payload} to the page through the event path until the call answers.
  std::optional<std::string> channel;
};

}  // namespace tvh::host
