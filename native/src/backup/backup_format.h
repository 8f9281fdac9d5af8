#pragma once
// The ".tarvenbackup" file: a 34-byte header ("TRVB", version 1, key mode, 16-byte salt,
// 12-byte nonce), the AES-256-GCM ciphertext of the database bytes, then the 16-byte tag.
// The header is not authenticated; only the tag protects the contents.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "file_bytes.h"
#include "host/core/result.h"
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

// Fills the span from the start and answers how many bytes it put there; fewer than asked
// only at the end of the input, 0 once the input is done.
using ByteSource = std::function<Result<std::size_t>(std::span<std::uint8_t>)>;
using ByteSink = std::function<Result<void>(std::span<const std::uint8_t>)>;

// Writes the whole file to `sink` (header, ciphertext, tag) while reading the plaintext from
// `source` piece by piece through one cipher context, so a database of any size is sealed in
// a fixed amount of memory. Errors of the source and sink are passed on unchanged.
Result<void> encrypt_stream(const SecretKey& key, const Salt& salt, KeyMode mode,
                            const ByteSource& source, const ByteSink& sink);

// Size, magic and version of the first bytes of a file (at least the 34-byte header).
Result<void> check_header(std::span<const std::uint8_t> file_start);

// Opens what follows a checked header: `rest` yields the ciphertext and the tag, `sink`
// receives the plaintext. The plaintext reaches `sink` before the tag has been checked, so
// the sink must hold it where nobody uses it until this answers success; on a tag mismatch
// the answer is the wrong-key text and the sink's bytes must be thrown away.
Result<void> decrypt_stream(const SecretKey& key, std::span<const std::uint8_t> header,
                            const ByteSource& rest, const ByteSink& sink);

// The complete file bytes (plaintext size + 50). Fails only when the plaintext is beyond what
// AES-GCM may seal under one nonce, or when the random source fails.
Result<Bytes> encrypt(const SecretKey& key, Bytes plaintext, const Salt& salt, KeyMode mode);

// Checks size, magic and version, then opens the ciphertext; never looks at salt or mode.
Result<Bytes> decrypt(const SecretKey& key, Bytes file);

// Bytes 6 to 21 of a file of at least 34 bytes.
Salt salt_of(std::span<const std::uint8_t> file);

}  // namespace tvh::backup
