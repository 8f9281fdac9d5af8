#include "voice/voice_commands.h"

#include <exception>
#include <string>

#include "voice/resample.h"
#include "voice/transcribe.h"

namespace tvh::voice {
namespace {

Result<RecordingHandle> open_guarded(AudioHost& audio) {
  try {
    return open_recording(audio);
  } catch (const std::exception& e) {
    return make_error(std::string("Voice capture thread exited unexpectedly: ") + e.what());
  }
}

// Everything of a stop after the handle left the state: join, resample, model, transcribe.
Result<Json> finish_stop(VoiceCaptureState& state, const host::AppDirs& dirs,
                         RecordingHandle handle) {
  auto audio = close_recording(std::move(handle));
  if (!audio) return std::move(audio).take_error();

  std::vector<float> samples =
      resample_linear(audio->samples, audio->sample_rate, kEngineSampleRate);
  audio->samples = {};  // the device-rate copy is no longer needed

  auto model = state.provisioner().ensure_model_downloaded(dirs);
  if (!model) return std::move(model).take_error();

  // The path goes to the engine as the bytes the file system knows it by, so a data directory
  // whose name is not UTF-8 still works.
  try {
    auto transcript = transcribe(model->native(), samples);
    if (!transcript) return std::move(transcript).take_error();
    return Json(std::move(*transcript));
  } catch (const std::exception& e) {
    return make_error(std::string("The transcription task ended abnormally: ") + e.what());
  }
}

}  // namespace

void start_voice_capture(const std::shared_ptr<VoiceCaptureState>& state, host::AppHandle& app,
                         const host::Responder& responder) {
  {
    std::lock_guard lock(state->mutex);
    if (state->recording) {
      responder.reject("Voice capture is already running.");
      return;
    }
    ++state->opening;
  }

  // Fetch the model while the user talks; whatever it yields, the stop meets it again.
  app.blocking().post(
      [state, dirs = app.dirs()] { (void)state->provisioner().ensure_model_downloaded(dirs); });

  auto opened = open_guarded(state->audio());

  std::optional<RecordingHandle> superseded;
  {
    std::lock_guard lock(state->mutex);
    --state->opening;
    if (opened) {
      if (state->recording) {
        superseded.emplace(std::move(*state->recording));
        state->recording.reset();
      }
      state->recording.emplace(std::move(*opened));
    }
  }
  state->settled.notify_all();
  superseded.reset();  // its capture thread ends once its stop sender is gone

  if (!opened) {
    responder.reject(opened.error());
    return;
  }
  responder.resolve(nullptr);
}

void stop_voice_capture(const std::shared_ptr<VoiceCaptureState>& state, host::AppHandle& app,
                        const host::Responder& responder) {
  // A stop may wait for a start still opening the device, then joins the capture thread and
  // transcribes: all of it on the blocking pool, so no worker waits on the microphone.
  app.blocking().post([state, dirs = app.dirs(), responder] {
    std::optional<RecordingHandle> handle;
    {
      std::unique_lock lock(state->mutex);
      state->settled.wait(lock, [&] { return state->opening == 0; });
      if (state->recording) {
        handle.emplace(std::move(*state->recording));
        state->recording.reset();
      }
    }
    if (!handle) return responder.reject("Voice capture is not running.");
    try {
      responder.answer(finish_stop(*state, dirs, std::move(*handle)));
    } catch (const std::exception& e) {
      responder.reject(std::string("The transcription task ended abnormally: ") + e.what());
    }
  });
}

}  // namespace tvh::voice
