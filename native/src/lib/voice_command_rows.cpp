/*
 * Connects the two voice commands to the voice service, handing it the managed capture state and
 * the responder that carries the answer.
 */
#include "voice_command_rows.h"

#include <memory>

#include "voice/voice_commands.h"

namespace tvh::app {
namespace {

// On null the invocation has already been rejected, so the caller must not answer again.
std::shared_ptr<voice::VoiceCaptureState> voice_state(host::Invocation& inv, host::AppHandle& app) {
  auto state = app.state().get<voice::VoiceCaptureState>();
  if (!state) inv.responder.reject(host::StateRegistry::not_managed_text("VoiceCaptureState"));
  return state;
}

}  // namespace

void start_voice_capture_command(host::Invocation& inv, host::AppHandle& app) {
  if (auto state = voice_state(inv, app)) voice::start_voice_capture(state, app, inv.responder);
}

void stop_voice_capture_command(host::Invocation& inv, host::AppHandle& app) {
  if (auto state = voice_state(inv, app)) voice::stop_voice_capture(state, app, inv.responder);
}

}  // namespace tvh::app
