/*
 * Writes a complete speech-model file with random weights, front to back in one pass.
 * write_test_model emits the header, the mel filters, the vocabulary and then the named tensors
 * through one Writer, which owns both the output stream and the random generator. Nothing is
 * patched afterwards, so each count must be written before the data it describes. Reordering the
 * tensor calls also changes the weights a given seed produces, since they all draw from the same
 * generator.
 */
#include "test_model.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace tvh::voice::testing {
namespace {

constexpr uint32_t kGgmlMagic = 0x67676d6c;
constexpr int32_t kTypeF32 = 0;
constexpr int32_t kTypeF16 = 1;
constexpr int32_t kEnglishTextTokens = 50256;  // ids below the end-of-text token

// Converts a float to 16-bit half precision by moving the exponent from bias 127 to bias 15 and
// keeping the top 10 of 23 mantissa bits. For 1.0f the exponent becomes 15 and the mantissa 0,
// giving 0x3c00.
uint16_t to_half(float f) {
  uint32_t x;
  std::memcpy(&x, &f, 4);
  const uint32_t sign = (x >> 16) & 0x8000;
  int32_t exp = static_cast<int32_t>((x >> 23) & 0xff) - 127 + 15;
  uint32_t mant = x & 0x7fffff;
  if (exp <= 0) return static_cast<uint16_t>(sign);  // flush tiny values to zero
  // Exponent 31 is reserved for infinity, so 65536 and above end here; a NaN also becomes infinity
  // because its mantissa is dropped.
  if (exp >= 31) return static_cast<uint16_t>(sign | 0x7c00);
  mant += 0x1000;  // round to nearest
  // Rounding can carry out of the mantissa: 65520 has mantissa 0x7ff000, which becomes 0x800000,
  // so the exponent rises from 30 to 31 and the result is infinity.
  if (mant & 0x800000) {
    mant = 0;
    if (++exp >= 31) return static_cast<uint16_t>(sign | 0x7c00);
  }
  return static_cast<uint16_t>(sign | (exp << 10) | (mant >> 13));
}

class Writer {
 public:
  Writer(const std::filesystem::path& path, uint32_t seed)
      : out_(path, std::ios::binary), rng_(seed) {
    if (!out_) throw std::runtime_error("cannot write " + path.string());
  }

  // Writes the value's raw bytes in the host's byte order. The field width is the size of T, so
  // callers cast sizes to 32 bits first; a plain size_t would take 8 bytes and shift everything
  // after it.
  template <typename T>
  void put(T v) {
    out_.write(reinterpret_cast<const char*>(&v), sizeof v);
  }

  // ne[0] is the fastest-varying dimension, as ggml counts them.
  void tensor(const std::string& name, const std::vector<int32_t>& ne, bool half, float scale,
              float offset = 0.0f) {
    put<int32_t>(static_cast<int32_t>(ne.size()));
    put<int32_t>(static_cast<int32_t>(name.size()));
    put<int32_t>(half ? kTypeF16 : kTypeF32);
    std::size_t count = 1;
    for (int32_t n : ne) {
      put<int32_t>(n);
      count *= static_cast<std::size_t>(n);
    }
    out_.write(name.data(), static_cast<std::streamsize>(name.size()));
    std::normal_distribution<float> dist(0.0f, 1.0f);
    std::vector<char> bytes(count * (half ? 2 : 4));
    for (std::size_t i = 0; i < count; ++i) {
      // Drawn before the format is chosen, so f16 and f32 files of the same shape and seed start
      // from the same numbers.
      const float v = offset + scale * dist(rng_);
      if (half) {
        const uint16_t h = to_half(v);
        std::memcpy(&bytes[i * 2], &h, 2);
      } else {
        std::memcpy(&bytes[i * 4], &v, 4);
      }
    }
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // Must be called last: stream errors stick, so a failed write anywhere earlier surfaces here,
  // whereas the destructor would close the file silently.
  void finish() {
    out_.flush();
    if (!out_) throw std::runtime_error("writing the test model failed");
  }

 private:
  std::ofstream out_;
  std::mt19937 rng_;
};

}  // namespace

void write_test_model(const std::filesystem::path& path, const ModelShape& s, uint32_t seed) {
  Writer w(path, seed);
  w.put(kGgmlMagic);
  for (int32_t v : {s.n_vocab, s.n_audio_ctx, s.n_audio_state, s.n_audio_head, s.n_audio_layer,
                    s.n_text_ctx, s.n_text_state, s.n_text_head, s.n_text_layer, s.n_mels, s.ftype})
    w.put(v);

  // Mel filter bank: each filter picks a couple of neighbouring frequency bins.
  const int32_t n_fft = 201;
  w.put(s.n_mels);
  w.put(n_fft);
  // Filter m covers bins 2m + 1 and 2m + 2, so 80 filters reach bin 160 of 0 to 200; beyond 100
  // filters the rows would be all zero.
  for (int32_t m = 0; m < s.n_mels; ++m)
    for (int32_t f = 0; f < n_fft; ++f)
      w.put<float>(f == 2 * m + 1 || f == 2 * m + 2 ? 0.5f : 0.0f);

  // This count is smaller than the default n_vocab of 51864, so the higher ids get no text in the
  // file.
  w.put<int32_t>(kEnglishTextTokens);
  const std::string word = std::string(" ") + kTestModelWord;
  // The engine looks up the lone-space token by its text, so the vocabulary must have it.
  for (int32_t i = 0; i < kEnglishTextTokens; ++i) {
    const std::string text = i == 0 ? std::string(" ") : word;
    // Each entry is a byte length followed by the bytes, without a terminator: 4 for the word with
    // its leading space.
    w.put<uint32_t>(static_cast<uint32_t>(text.size()));
    for (char c : text) w.put(c);
  }

  // Only the weight matrices, convolution kernels and token embedding follow ftype; biases, layer
  // norms and positional embeddings are f32 in either case.
  const bool half = s.ftype == 1;
  const float weight = 0.02f;
  const int32_t a = s.n_audio_state, t = s.n_text_state;
  w.tensor("encoder.positional_embedding", {a, s.n_audio_ctx}, false, weight);
  w.tensor("encoder.conv1.weight", {3, s.n_mels, a}, half, weight);
  w.tensor("encoder.conv1.bias", {1, a}, false, weight);
  w.tensor("encoder.conv2.weight", {3, a, a}, half, weight);
  w.tensor("encoder.conv2.bias", {1, a}, false, weight);
  // The offset centres layer-norm gains on 1, so they leave the normalised values nearly unscaled
  // rather than shrinking them towards 0.
  w.tensor("encoder.ln_post.weight", {a}, false, weight, 1.0f);
  w.tensor("encoder.ln_post.bias", {a}, false, weight);
  // One transformer block: self-attention and MLP, plus cross-attention in the decoder.
  auto attention = [&](const std::string& p, int32_t n) {
    w.tensor(p + "_ln.weight", {n}, false, weight, 1.0f);
    w.tensor(p + "_ln.bias", {n}, false, weight);
    w.tensor(p + ".query.weight", {n, n}, half, weight);
    w.tensor(p + ".query.bias", {n}, false, weight);
    // The key projection has no bias, unlike query, value and out.
    w.tensor(p + ".key.weight", {n, n}, half, weight);
    w.tensor(p + ".value.weight", {n, n}, half, weight);
    w.tensor(p + ".value.bias", {n}, false, weight);
    w.tensor(p + ".out.weight", {n, n}, half, weight);
    w.tensor(p + ".out.bias", {n}, false, weight);
  };
  // The MLP widens to four times the state and back, so 64 becomes 256 and then 64 again.
  auto block = [&](const std::string& p, int32_t n, bool cross) {
    w.tensor(p + "mlp_ln.weight", {n}, false, weight, 1.0f);
    w.tensor(p + "mlp_ln.bias", {n}, false, weight);
    w.tensor(p + "mlp.0.weight", {n, 4 * n}, half, weight);
    w.tensor(p + "mlp.0.bias", {4 * n}, false, weight);
    w.tensor(p + "mlp.2.weight", {4 * n, n}, half, weight);
    w.tensor(p + "mlp.2.bias", {n}, false, weight);
    attention(p + "attn", n);
    // These matrices are square in the text width but also read the encoder's output, so
    // n_audio_state and n_text_state have to be equal, as in tiny and base.
    if (cross) attention(p + "cross_attn", n);
  };
  for (int32_t i = 0; i < s.n_audio_layer; ++i)
    block("encoder.blocks." + std::to_string(i) + ".", a, false);
  w.tensor("decoder.positional_embedding", {t, s.n_text_ctx}, false, weight);
  w.tensor("decoder.token_embedding.weight", {t, s.n_vocab}, half, weight);
  w.tensor("decoder.ln.weight", {t}, false, weight, 1.0f);
  w.tensor("decoder.ln.bias", {t}, false, weight);
  for (int32_t i = 0; i < s.n_text_layer; ++i)
    block("decoder.blocks." + std::to_string(i) + ".", t, true);
  w.finish();
}

}  // namespace tvh::voice::testing
