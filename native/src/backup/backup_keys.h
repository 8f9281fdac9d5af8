#pragma once
// The two kinds of key that seal a backup: one derived from a passphrase the user types
// (portable), and a random key kept on this computer (snapshots that need no passphrase).

#include <filesystem>
#include <string_view>

#include "backup_format.h"
#include "host/core/app_dirs.h"
#include "host/core/result.h"
#include "secret_key.h"

namespace tvh::backup {

inline constexpr int kPbkdf2Iterations = 210000;
inline constexpr char kDeviceKeyFileName[] = ".device_backup_key";

// The application data directory, created with its parents when missing.
Result<std::filesystem::path> app_data_dir(const host::AppDirs& dirs);

// PBKDF2-HMAC-SHA256, 210,000 iterations, one 32-byte block.
SecretKey derive_key_from_passphrase(std::string_view passphrase, const Salt& salt);

// Reads the 32-byte key file in the application data directory, or makes a new one when it
// is missing or of another length. Creation happens under a file lock, so two callers that
// find no key at the same moment end up sharing the one key written.
Result<SecretKey> get_or_create_device_key(const host::AppDirs& dirs);

}  // namespace tvh::backup
