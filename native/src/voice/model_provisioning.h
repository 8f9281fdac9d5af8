#pragma once
// The English base speech model: found in "models" under the application data directory, or
// downloaded there once over HTTPS, checked, and only then moved into place.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

#include "host/core/app_dirs.h"
#include "host/core/result.h"

namespace tvh::voice {

inline constexpr const char* kModelFileName = "ggml-base.en.bin";
// A model file counts as present from 100 MiB on; a smaller one is replaced.
inline constexpr std::uintmax_t kMinimumModelBytes = 104857600;

// Where the model comes from and how patiently it is fetched. The application uses the build
// settings (TVH_SPEECH_MODEL_* in CMake); tests point it at a loopback server.
struct ModelSource {
  std::string url;
  std::string sha1;  // lower-case hex
  long connect_timeout_seconds = 30;
  long stall_timeout_seconds = 60;
  std::string ca_file;  // extra trusted certificate authority; empty: the system's store

  static ModelSource configured();
};

Result<std::filesystem::path> models_dir(const host::AppDirs& dirs);

// Downloads are serialised per provisioner: a second caller waits for the first one's outcome
// and then looks at the file again, so overlapping calls never write the same temporary file.
class ModelProvisioner {
 public:
  explicit ModelProvisioner(ModelSource source) : source_(std::move(source)) {}

  Result<std::filesystem::path> ensure_model_downloaded(const host::AppDirs& dirs);
  const ModelSource& source() const { return source_; }

 private:
  ModelSource source_;
  std::mutex download_mutex_;
};

}  // namespace tvh::voice
