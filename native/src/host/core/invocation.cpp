/*
 * Copies of a Responder point at one Shared block, whose atomic flag decides which answer reaches
 * the sink. resolve and reject wrap their argument and go through answer; the block's destructor,
 * run when the last copy is gone, answers a call still open.
 */
#include "invocation.h"

#include <atomic>

namespace tvh::host {

struct Responder::Shared {
  Sink sink;
  std::string command;
  std::atomic<bool> done{false};

  Shared() = default;
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared&) = delete;
  ~Shared() {
    if (done.exchange(true) || !sink) return;
    try {
      sink(Result<Json>(Error{dropped_text(command)}));
    } catch (...) {
      // A destructor must not throw; the sink's failure has nowhere else to go.
    }
  }
};

Responder::Responder(Sink sink, std::string command) : shared_(std::make_shared<Shared>()) {
  shared_->sink = std::move(sink);
  shared_->command = std::move(command);
}

std::string Responder::dropped_text(const std::string& command) {
  if (command.empty()) return "The command ended without an answer";
  return "Command " + command + " ended without an answer";
}

void Responder::answer(Result<Json> outcome) const {
  // exchange sets the flag and returns its old value in one step, so of two threads answering
  // together just one sees false.
  if (shared_->done.exchange(true)) return;
  if (shared_->sink) shared_->sink(std::move(outcome));
}

void Responder::resolve(Json value) const { answer(Result<Json>(std::move(value))); }

void Responder::reject(std::string message) const {
  answer(Result<Json>(Error{std::move(message)}));
}

bool Responder::answered() const { return shared_->done.load(); }

}  // namespace tvh::host
