#pragma once
// The managed state of voice dictation, one per process: the lock around the optional live
// recording, plus what the two capture commands share (the audio layer and the model
// provisioner).

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

#include "voice/audio_layer.h"
#include "voice/capture.h"
#include "voice/model_provisioning.h"

namespace tvh::voice {

class VoiceCaptureState {
 public:
  // The application's state: the ALSA default microphone and the configured model source.
  VoiceCaptureState();
  VoiceCaptureState(std::shared_ptr<AudioHost> audio, ModelSource model_source);

  AudioHost& audio() { return *audio_; }
  ModelProvisioner& provisioner() { return provisioner_; }

  std::mutex mutex;
  std::optional<RecordingHandle> recording;
  // Starts still opening the device; a stop waits until they have settled so that it never
  // leaves a microphone recording that the page believes stopped.
  int opening = 0;
  std::condition_variable settled;

 private:
  std::shared_ptr<AudioHost> audio_;
  ModelProvisioner provisioner_;
};

}  // namespace tvh::voice
