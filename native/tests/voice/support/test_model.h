#pragma once
// Writes speech-model files in whisper.cpp's ggml format with made-up weights: a tiny one for
// tests and one of the English base model's shape for the benchmark. Every text token of the
// vocabulary is the word " tvh", so any transcript such a model produces is made of it.

#include <cstdint>
#include <filesystem>

namespace tvh::voice::testing {

struct ModelShape {
  int32_t n_vocab = 51864;  // English-only vocabulary size
  int32_t n_audio_ctx = 1500;
  int32_t n_audio_state = 64;
  int32_t n_audio_head = 1;
  int32_t n_audio_layer = 1;
  int32_t n_text_ctx = 448;
  int32_t n_text_state = 64;
  int32_t n_text_head = 1;
  int32_t n_text_layer = 1;
  int32_t n_mels = 80;
  int32_t ftype = 1;  // 0: f32 weights, 1: f16 weights

  static ModelShape tiny() { return {}; }
  static ModelShape base() { return {51864, 1500, 512, 8, 6, 448, 512, 8, 6, 80, 1}; }
};

inline constexpr const char* kTestModelWord = "tvh";

// Weights are drawn from a normal distribution (seeded, so the file is reproducible).
void write_test_model(const std::filesystem::path& path, const ModelShape& shape,
                      uint32_t seed = 1);

}  // namespace tvh::voice::testing
