/*
 * Captures audio from the default ALSA device. The host checks that the device opens; the device
 * object keeps no PCM and opens a new one for each query or stream. A stream owns its PCM and,
 * once play() succeeds, one reader thread that passes interleaved blocks to the typed callback.
 * Destroying the stream joins that thread before the PCM closes.
 */
#include "voice/alsa_audio.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

namespace tvh::voice {

namespace {

constexpr const char* kDefaultDevice = "default";
// Requested sizes in frames: 4 periods of 1024 make a buffer of 4096, about 85 ms at 48 kHz, with
// a block about every 21 ms. The device may settle on other sizes.
constexpr snd_pcm_uframes_t kPeriodFrames = 1024;
constexpr unsigned kPeriods = 4;
constexpr unsigned kPreferredRate = 48000;
// Longest single wait before the reader looks at stop_ again, so a silent device delays the
// destructor by about this much.
constexpr int kPollMillis = 50;

struct PcmCloser {
  void operator()(snd_pcm_t* pcm) const { snd_pcm_close(pcm); }
};
using Pcm = std::unique_ptr<snd_pcm_t, PcmCloser>;

struct HwParamsFree {
  void operator()(snd_pcm_hw_params_t* p) const { snd_pcm_hw_params_free(p); }
};
using HwParams = std::unique_ptr<snd_pcm_hw_params_t, HwParamsFree>;

std::string alsa_error(int code) { return snd_strerror(code); }

// Non-blocking open: a device held by another program answers at once instead of hanging.
Result<Pcm> open_capture() {
  snd_pcm_t* raw = nullptr;
  int rc = snd_pcm_open(&raw, kDefaultDevice, SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK);
  if (rc < 0) return make_error(alsa_error(rc));
  return Pcm(raw);
}

// The default device, opened, with the full space of its hardware parameters.
struct OpenedDevice {
  Pcm pcm;
  HwParams params;
};

Result<OpenedDevice> open_with_params() {
  auto pcm = open_capture();
  if (!pcm) return std::move(pcm).take_error();
  snd_pcm_hw_params_t* raw = nullptr;
  if (int rc = snd_pcm_hw_params_malloc(&raw); rc < 0) return make_error(alsa_error(rc));
  HwParams params(raw);
  if (int rc = snd_pcm_hw_params_any(pcm->get(), params.get()); rc < 0)
    return make_error(alsa_error(rc));
  return OpenedDevice{std::move(*pcm), std::move(params)};
}

struct FormatChoice {
  SampleFormat format;
  snd_pcm_format_t alsa;
};

// Preferred formats first, then the refused ones the recorder names in its message.
constexpr FormatChoice kFormats[] = {
    {SampleFormat::F32, SND_PCM_FORMAT_FLOAT},   {SampleFormat::I16, SND_PCM_FORMAT_S16},
    {SampleFormat::U16, SND_PCM_FORMAT_U16},     {SampleFormat::I32, SND_PCM_FORMAT_S32},
    {SampleFormat::F64, SND_PCM_FORMAT_FLOAT64}, {SampleFormat::I8, SND_PCM_FORMAT_S8},
    {SampleFormat::U8, SND_PCM_FORMAT_U8},       {SampleFormat::U32, SND_PCM_FORMAT_U32},
};

// The formats callback_format returns all have a row; I64, U64 and Other have none and give
// UNKNOWN.
snd_pcm_format_t alsa_format(SampleFormat format) {
  for (const auto& f : kFormats)
    if (f.format == format) return f.alsa;
  return SND_PCM_FORMAT_UNKNOWN;
}

class AlsaStream final : public AudioStream {
 public:
  AlsaStream(Pcm pcm, unsigned channels, snd_pcm_uframes_t period, DataCallback data,
             ErrorCallback error)
      : pcm_(std::move(pcm)),
        channels_(channels),
        period_(period),
        data_(std::move(data)),
        error_(std::move(error)) {}

  // The reader uses the PCM and both callbacks, so it is joined before the drop and before the
  // members go. Without a successful play() there is no thread to join. A callback must not
  // destroy its own stream, since the thread would then join itself.
  ~AlsaStream() override {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    snd_pcm_drop(pcm_.get());
  }

  Result<void> play() override {
    // Started explicitly because the reader calls snd_pcm_readi only after a wait reports data,
    // which a PCM that is not running does not deliver.
    if (int rc = snd_pcm_start(pcm_.get()); rc < 0) return make_error(alsa_error(rc));
    try {
      reader_ = std::thread([this] { read_loop(); });
    } catch (const std::system_error& e) {
      return make_error(e.what());
    }
    return {};
  }

 private:
  template <typename T>
  void read_into(std::vector<T>& block, const std::function<void(std::span<const T>)>& deliver) {
    // Room for one period of interleaved samples: 1024 frames of 2 channels take 2048 elements.
    block.resize(period_ * channels_);
    while (!stop_) {
      int ready = snd_pcm_wait(pcm_.get(), kPollMillis);
      if (ready == 0) continue;
      // A failed wait skips the read and takes the same error path as a failed read.
      snd_pcm_sframes_t n = ready < 0 ? ready : snd_pcm_readi(pcm_.get(), block.data(), period_);
      // The PCM is non-blocking, so a wake-up without data ends here and is not an error.
      if (n == -EAGAIN) continue;
      if (n < 0) {
        // Reported before recovery is tried, so the callback also hears of overruns that capture
        // survives.
        error_(alsa_error(static_cast<int>(n)));
        // An overrun is recovered; a device that has gone away ends the deliveries.
        if (snd_pcm_recover(pcm_.get(), static_cast<int>(n), 1) < 0) return;
        // After an overrun, recovery leaves the PCM prepared but not running; without a new start
        // the waits would only time out.
        snd_pcm_start(pcm_.get());
        continue;
      }
      // n counts frames and may be less than a period: 512 stereo frames give a span of 1024
      // samples. The block is reused, so the span is valid only during the call.
      deliver(std::span<const T>(block.data(), static_cast<std::size_t>(n) * channels_));
    }
  }

  // The alternative held in data_ fixes the element type, and build_input_stream took the PCM
  // format from the same variant, so the block matches what ALSA writes. A new alternative needs a
  // branch here and a case in callback_format.
  void read_loop() {
    if (const auto* f32 = std::get_if<0>(&data_)) {
      std::vector<float> block;
      read_into(block, *f32);
    } else if (const auto* i16 = std::get_if<1>(&data_)) {
      std::vector<int16_t> block;
      read_into(block, *i16);
    } else if (const auto* u16 = std::get_if<2>(&data_)) {
      std::vector<uint16_t> block;
      read_into(block, *u16);
    }
  }

  Pcm pcm_;
  unsigned channels_;
  // In frames, as the device granted it, which may differ from kPeriodFrames.
  snd_pcm_uframes_t period_;
  DataCallback data_;
  ErrorCallback error_;
  // Set by the destructor and read by the reader thread, hence atomic.
  std::atomic<bool> stop_{false};
  std::thread reader_;
};

// The cases follow the order of the alternatives in DataCallback; reordering those would pair
// samples with the wrong format.
SampleFormat callback_format(const DataCallback& data) {
  switch (data.index()) {
    case 0:
      return SampleFormat::F32;
    case 1:
      return SampleFormat::I16;
    default:
      return SampleFormat::U16;
  }
}

class AlsaDevice final : public AudioDevice {
 public:
  Result<InputConfig> default_input_config() override {
    auto device = open_with_params();
    if (!device) return std::move(device).take_error();
    snd_pcm_t* p = device->pcm.get();
    snd_pcm_hw_params_t* hw = device->params.get();

    InputConfig config;
    // The first hit in table order wins: a device with S16 and S32 gives I16, one with only S32
    // gives I32, which the recorder then refuses by name.
    for (const auto& f : kFormats) {
      if (snd_pcm_hw_params_test_format(p, hw, f.alsa) == 0) {
        config.format = f.format;
        config.format_name = sample_format_name(f.format);
        break;
      }
    }
    // No table format fits, so format stays Other and only a name is looked up for the refusal
    // message.
    if (config.format == SampleFormat::Other) {
      for (int f = 0; f <= SND_PCM_FORMAT_LAST; ++f) {
        auto format = static_cast<snd_pcm_format_t>(f);
        if (snd_pcm_hw_params_test_format(p, hw, format) == 0) {
          config.format_name = snd_pcm_format_name(format);
          break;
        }
      }
      if (config.format_name.empty()) return make_error("the device offers no sample format");
    }

    unsigned max_rate = 0;
    int dir = 0;
    if (int rc = snd_pcm_hw_params_get_rate_max(hw, &max_rate, &dir); rc < 0)
      return make_error(alsa_error(rc));
    // The tests do not narrow hw, so max_rate is the device's own limit. A range of 16000 to 96000
    // gives 48000; one that ends at 44100 gives 44100.
    config.sample_rate =
        snd_pcm_hw_params_test_rate(p, hw, kPreferredRate, 0) == 0 ? kPreferredRate : max_rate;

    unsigned min_ch = 0, max_ch = 0;
    if (int rc = snd_pcm_hw_params_get_channels_min(hw, &min_ch); rc < 0)
      return make_error(alsa_error(rc));
    if (int rc = snd_pcm_hw_params_get_channels_max(hw, &max_ch); rc < 0)
      return make_error(alsa_error(rc));
    // A range of 1 to 8 channels gives 2, 1 to 1 gives 1, and 4 to 8 first gives 2 and is then
    // raised to 4.
    unsigned channels = std::min(max_ch, 2u);
    if (channels < min_ch) channels = min_ch;  // a device that only records more channels
    config.channels = static_cast<uint16_t>(channels);
    return config;
  }

  Result<std::unique_ptr<AudioStream>> build_input_stream(const StreamConfig& config,
                                                          DataCallback data,
                                                          ErrorCallback error) override {
    auto device = open_with_params();
    if (!device) return std::move(device).take_error();
    snd_pcm_t* p = device->pcm.get();
    snd_pcm_hw_params_t* hw = device->params.get();
    const snd_pcm_format_t format = alsa_format(callback_format(data));
    unsigned rate = config.sample_rate;
    snd_pcm_uframes_t period = kPeriodFrames;
    snd_pcm_uframes_t buffer = kPeriodFrames * kPeriods;
    int dir = 0;
    // Each setter narrows what the earlier ones left, and the first failure skips the rest.
    // Access, format, channels and rate must match exactly, while the period and buffer sizes take
    // the nearest possible value. The last call installs the result on the PCM.
    int rc = snd_pcm_hw_params_set_access(p, hw, SND_PCM_ACCESS_RW_INTERLEAVED);
    if (rc == 0) rc = snd_pcm_hw_params_set_format(p, hw, format);
    if (rc == 0) rc = snd_pcm_hw_params_set_channels(p, hw, config.channels);
    if (rc == 0) rc = snd_pcm_hw_params_set_rate(p, hw, rate, 0);
    if (rc == 0) rc = snd_pcm_hw_params_set_period_size_near(p, hw, &period, &dir);
    if (rc == 0) rc = snd_pcm_hw_params_set_buffer_size_near(p, hw, &buffer);
    if (rc == 0) rc = snd_pcm_hw_params(p, hw);
    if (rc < 0) return make_error(alsa_error(rc));
    // Read back because the buffer size and the installation can still affect the period, which
    // sets the reader's block size.
    if (rc = snd_pcm_hw_params_get_period_size(hw, &period, &dir); rc < 0)
      return make_error(alsa_error(rc));
    return std::unique_ptr<AudioStream>(std::make_unique<AlsaStream>(
        std::move(device->pcm), config.channels, period, std::move(data), std::move(error)));
  }
};

class AlsaHost final : public AudioHost {
 public:
  std::unique_ptr<AudioDevice> default_input_device() override {
    // The probe's PCM closes at the end of this condition, leaving the device free for the opens
    // that follow. Any failure to open, a busy device included, counts as no device.
    if (!open_capture()) return nullptr;
    return std::make_unique<AlsaDevice>();
  }
};

}  // namespace

std::shared_ptr<AudioHost> make_alsa_audio_host() { return std::make_shared<AlsaHost>(); }

}  // namespace tvh::voice
