/*
 * Runs whisper.cpp over a block of samples and joins the resulting segments into one string. Each
 * call loads the model into a fresh context, creates a separate state, runs greedy decoding on the
 * CPU and frees both on return. Segment texts are then checked as UTF-8, trimmed and appended in
 * order. Engine failures become error results.
 */
#include "voice/transcribe.h"

#include <sched.h>
#include <whisper.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

namespace tvh::voice {

// Decodes each character instead of only checking byte patterns, because overlong forms and
// surrogates have well-formed bytes. Empty text is valid.
bool is_valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t len = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    // Tested before the continuation bytes are read, so a character cut off at the end never reads
    // past the view.
    if (i + len > text.size()) return false;
    for (std::size_t k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 =
      // 0xE9.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // A code point must use its shortest form: C0 80 decodes to 0 in two bytes and is refused.
    const bool overlong =
        (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

namespace {

// Length in bytes of a Unicode White_Space character at the start (or end) of `s`, else 0.
std::size_t leading_space(std::string_view s) {
  static constexpr std::string_view kMulti[] = {
      "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
      "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
      "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
      "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};
  if (s.empty()) return 0;
  const char c = s.front();
  // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  for (auto w : kMulti)
    if (s.starts_with(w)) return w.size();
  return 0;
}

std::size_t trailing_space(std::string_view s) {
  if (s.empty()) return 0;
  const char c = s.back();
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  // Requiring the full length rejects a tail such as " ab", where leading_space finds only one
  // byte. A two-byte tail of a three-byte character starts with a continuation byte and matches
  // nothing in the table.
  for (std::size_t len : {2u, 3u}) {
    if (s.size() >= len && leading_space(s.substr(s.size() - len)) == len) return len;
  }
  return 0;
}

// Each loop ends when the helper returns 0, which it also does for an empty view, so all-blank
// text trims to nothing.
std::string_view trim(std::string_view s) {
  while (std::size_t n = leading_space(s)) s.remove_prefix(n);
  while (std::size_t n = trailing_space(s)) s.remove_suffix(n);
  return s;
}

// Processors this process may run on (its affinity mask), not merely those installed.
int available_processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 4;
  const int n = CPU_COUNT(&set);
  return n > 0 ? n : 4;
}

struct ContextDeleter {
  void operator()(whisper_context* c) const { whisper_free(c); }
};
struct StateDeleter {
  void operator()(whisper_state* s) const { whisper_free_state(s); }
};

std::string engine_error(int code) {
  switch (code) {
    case -1:
      return "Failed to calculate the spectrogram for some reason.";
    case 7:
      return "Failed to run the encoder.";
    case 8:
      return "Failed to run the decoder.";
    default:
      return "Generic whisper error. Varies depending on the function. Error code: " +
             std::to_string(code);
  }
}

}  // namespace

void append_segment_text(std::string& transcript, const char* segment_text) {
  if (!segment_text) return;
  std::string_view text(segment_text);
  if (!is_valid_utf8(text)) return;
  text = trim(text);
  if (text.empty()) return;
  if (!transcript.empty()) transcript.push_back(' ');
  transcript.append(text);
}

Result<std::string> transcribe(const std::string& model_path, std::span<const float> samples,
                               int threads) {
  // The engine takes a C string, which would end at the first NUL and name a different file.
  if (model_path.find('\0') != std::string::npos)
    return make_error("Could not load the speech model: the model path contains a NUL character.");

  whisper_context_params cparams = whisper_context_default_params();
  cparams.use_gpu = false;
  cparams.flash_attn = false;
  cparams.gpu_device = 0;
  cparams.dtw_token_timestamps = false;
  cparams.dtw_aheads_preset = WHISPER_AHEADS_NONE;
  cparams.dtw_n_top = -1;
  cparams.dtw_aheads = {0, nullptr};
  cparams.dtw_mem_size = 1024 * 1024 * 128;

  std::unique_ptr<whisper_context, ContextDeleter> ctx(
      whisper_init_from_file_with_params_no_state(model_path.c_str(), cparams));
  if (!ctx)
    return make_error("Could not load the speech model: Failed to create a new whisper context.");
  // Declared after the context, so it is destroyed first, while the context still exists.
  std::unique_ptr<whisper_state, StateDeleter> state(whisper_init_state(ctx.get()));
  if (!state)
    return make_error(
        "Could not initialize the speech model: Failed to create a new whisper context.");

  whisper_full_params params = whisper_full_default_params(WHISPER_SAMPLING_GREEDY);
  params.greedy.best_of = 1;
  params.language = "en";
  params.print_special = false;
  params.print_progress = false;
  params.print_realtime = false;
  params.print_timestamps = false;
  params.n_threads = threads > 0 ? threads : available_processors();

  // Comes after loading, so a model that cannot be loaded is reported even when there are no
  // samples.
  if (samples.empty()) return make_error("Transcription failed: Input sample buffer was empty.");
  const int rc =
      whisper_full_with_state(ctx.get(), state.get(), params, samples.data(),
                              static_cast<int>(std::min<std::size_t>(samples.size(), INT_MAX)));
  if (rc != 0) return make_error("Transcription failed: " + engine_error(rc));

  std::string transcript;
  const int segments = whisper_full_n_segments_from_state(state.get());
  for (int i = 0; i < segments; ++i)
    append_segment_text(transcript, whisper_full_get_segment_text_from_state(state.get(), i));
  return transcript;
}

}  // namespace tvh::voice
