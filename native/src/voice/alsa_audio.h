#pragma once
// The ALSA audio layer: the "default" capture PCM is the default input device.
//
// Its default input configuration follows one fixed rule: the first sample format the device
// supports of F32, I16 and U16 (native byte order); 48 kHz when the device supports it, else
// its highest rate; two channels when it supports two, else its nearest channel count. A
// device that supports none of the three formats reports another format it does support, so
// that the recorder can name it when it refuses it.

#include <memory>

#include "voice/audio_layer.h"

namespace tvh::voice {

std::shared_ptr<AudioHost> make_alsa_audio_host();

}  // namespace tvh::voice
