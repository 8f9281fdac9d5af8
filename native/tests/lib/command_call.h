#pragma once
// Calls a command of the real table through the dispatcher and waits for its answer.

#include <memory>
#include <string>

#include "fake_app.h"
#include "lib/command_table.h"
#include "lib/dispatcher.h"

namespace tvh::app {

struct TableCall {
  test::Answer answer;
  bool handled = false;
};

inline std::unique_ptr<TableCall> send(test::FakeApp& app, std::string command, Json args) {
  auto c = std::make_unique<TableCall>();
  host::Invocation inv{std::move(command), std::move(args), c->answer.responder(), {}};
  c->handled = dispatch(command_table(), inv, app);
  return c;
}

}  // namespace tvh::app
