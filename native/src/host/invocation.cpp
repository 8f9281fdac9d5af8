/*
 * Delivers the outcome of a call to its sink at most once; resolve and reject both end in answer,
 * which guards the shared flag.
 */
#include "invocation.h"

#include <atomic>

namespace tvh::host {

struct Responder::Shared {
  Sink sink;
  std::atomic<bool> done{false};
};

Responder::Responder(Sink sink) : shared_(std::make_shared<Shared>()) {
  shared_->sink = std::move(sink);
}

void Responder::answer(Result<Json> outcome) const {
  // exchange sets the flag and reads its old value in one step, so of two racing threads only one
  // reaches the sink.
  if (shared_->done.exchange(true)) return;
  if (shared_->sink) shared_->sink(std::move(outcome));
}

void Responder::resolve(Json value) const { answer(Result<Json>(std::move(value))); }

void Responder::reject(std::string message) const {
  answer(Result<Json>(Error{std::move(message)}));
}

bool Responder::answered() const { return shared_->done.load(); }

}  // namespace tvh::host
