/*
 * Both constructors end in the two-argument one, which moves the audio host and the model source
 * into the members.
 */
#include "voice/voice_capture_state.h"

#include "voice/alsa_audio.h"

namespace tvh::voice {

VoiceCaptureState::VoiceCaptureState()
    : VoiceCaptureState(make_alsa_audio_host(), ModelSource::configured()) {}

VoiceCaptureState::VoiceCaptureState(std::shared_ptr<AudioHost> audio, ModelSource model_source)
    : audio_(std::move(audio)), provisioner_(std::move(model_source)) {}

}  // namespace tvh::voice
