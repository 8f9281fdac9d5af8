// Real-time factor of transcription (seconds of audio per second of compute) for a model of
// the English base model's shape with random weights, with one thread and with every
// available thread, measured in the same run. Accuracy is not measured: the weights are made
// up, so only the cost of loading, encoding and decoding shows.
//
//   voice_rtf_bench [audio seconds] [rounds] [base|tiny]
// The tiny shape (the tests' model) only checks that the benchmark still runs: its figures say
// nothing of the base model's cost.

#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "test_model.h"
#include "voice/resample.h"
#include "voice/transcribe.h"

namespace {

int available_threads() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 4;
  return CPU_COUNT(&set) > 0 ? CPU_COUNT(&set) : 4;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const double audio_seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 2;
  const bool tiny = argc > 3 && std::strcmp(argv[3], "tiny") == 0;
  if (audio_seconds <= 0 || rounds < 1 ||
      (argc > 3 && !tiny && std::strcmp(argv[3], "base") != 0)) {
    std::fprintf(stderr, "usage: voice_rtf_bench [audio seconds > 0] [rounds >= 1] [base|tiny]\n");
    return 2;
  }
  const fs::path dir =
      fs::temp_directory_path() / ("tvh-voice-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path model = dir / "ggml-test-shape.bin";
  const char* shape_name = tiny ? "tiny" : "base";
  tvh::voice::testing::write_test_model(model, tiny ? tvh::voice::testing::ModelShape::tiny()
                                                    : tvh::voice::testing::ModelShape::base());

  // A chord with a slow tremolo, captured at 48 kHz and resampled as the stop command does.
  const std::size_t n = static_cast<std::size_t>(audio_seconds * 48000);
  std::vector<float> captured(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / 48000.0;
    captured[i] =
        static_cast<float>(0.2 * (std::sin(2 * M_PI * 220 * t) + std::sin(2 * M_PI * 330 * t)) *
                           (0.6 + 0.4 * std::sin(2 * M_PI * 2 * t)));
  }
  const auto samples = tvh::voice::resample_linear(captured, 48000, tvh::voice::kEngineSampleRate);

  auto best_rtf = [&](int threads) {
    double best = 0.0;
    for (int r = 0; r < rounds; ++r) {
      const auto start = std::chrono::steady_clock::now();
      auto transcript = tvh::voice::transcribe(model.string(), samples, threads);
      const double secs =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (!transcript) {
        std::fprintf(stderr, "transcription failed: %s\n", transcript.error().c_str());
        std::exit(1);
      }
      best = std::max(best, audio_seconds / secs);
    }
    return best;
  };

  const int all = available_threads();
  const double one = best_rtf(1);
  const double many = best_rtf(all);
  fs::remove_all(dir);
  std::printf("voice transcription, %s-shaped model, %.0f s of audio (best of %d)\n", shape_name,
              audio_seconds, rounds);
  std::printf("  real-time factor, 1 thread:    %.2f s of audio per s of compute\n", one);
  std::printf("  real-time factor, %d threads: %6.2f s of audio per s of compute\n", all, many);
  std::printf("  speed-up of all threads over 1 thread: %.2fx\n", many / one);
  // Dictation keeps up when a stretch of speech takes no longer to transcribe than to say.
  const double compute_per_audio = 1.0 / many;
  std::printf(
      "transcription of %.0f s of audio, %s-shaped model, %d threads, against the audio's length "
      "(native): %.2f (bound 1) %s; %.2f s of compute, %.2f s of audio\n",
      audio_seconds, shape_name, all, compute_per_audio, compute_per_audio <= 1 ? "within" : "OVER",
      audio_seconds * compute_per_audio, audio_seconds);
  return 0;
}
