#pragma once
// The ".tarvenbackup" file: a 34-byte header ("TRVB", version 1, key mode, 16-byte salt,
// 12-byte nonce), the AES-256-GCM ciphertext of the database bytes, then the 16-byte tag.
// The header is not authenticated; only the tag protects the contents.

#include <array>
#include <cstddef>
#include <cstdint>

#include "file_bytes.h"
#include "host/result.h"
#include "secret_key.h"

namespace tvh::backup {

inline constexpr std::size_t kHeaderSize = 34;
inline constexpr std::size_t kTagSize = 16;
inline constexpr std::size_t kSaltSize = 16;
inline constexpr std::size_t kNonceSize = 12;
inline constexpr std::size_t kSaltOffset = 6;
inline constexpr std::size_t kModeOffset = 5;
inline constexpr std::uint8_t kFormatVersion = 1;

enum class KeyMode : std::uint8_t { passphrase = 0, device = 1 };

using Salt = std::array<std::uint8_t, kSaltSize>;

inline constexpr char kTooSmallText[] = "Backup file is too small or corrupted.";
inline constexpr char kWrongKeyText[] = "Wrong passphrase, or the backup file is corrupted.";

// The complete file bytes (plaintext size + 50). Fails only when the plaintext is beyond what
// AES-GCM may seal under one nonce, or when the random source fails. Works in the buffer it
// is given (move the plaintext in; 50 spare bytes of capacity avoid a reallocation).
Result<Bytes> encrypt(const SecretKey& key, Bytes plaintext, const Salt& salt, KeyMode mode);

// Checks size, magic and version, then opens the ciphertext in the buffer it is given;
// never looks at salt or mode.
Result<Bytes> decrypt(const SecretKey& key, Bytes file);

// Bytes 6 to 21 of a file of at least 34 bytes.
Salt salt_of(const Bytes& file);

}  // namespace tvh::backup
