#pragma once
// The ".tarvenbackup" file: a 34-byte header ("TRVB", version, key mode, 16-byte salt,
// 12-byte nonce), in version 2 an owner block, the AES-256-GCM ciphertext of the database
// bytes, then the 16-byte tag.
//
// Version 1 says nothing of whose database it holds; its header is not authenticated, only the
// tag protects the contents. Version 2 follows the header with the owner block: a 2-byte
// big-endian length and that many bytes of JSON {"role", "userId"}, the user whose database it
// is. The header and the owner block are the cipher's additional data, so a changed owner
// fails the tag like changed contents. Both versions are read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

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
inline constexpr std::uint8_t kUnownedFormatVersion = 1;
inline constexpr std::uint8_t kOwnedFormatVersion = 2;
inline constexpr std::size_t kOwnerLengthSize = 2;
inline constexpr std::size_t kMaxOwnerSize = 1024;

// Whose database a backup holds: the user's id and role key, as the page names them.
struct BackupOwner {
  std::string user_id;
  std::string role;
  bool operator==(const BackupOwner&) const = default;
};

enum class KeyMode : std::uint8_t { passphrase = 0, device = 1 };

using Salt = std::array<std::uint8_t, kSaltSize>;

inline constexpr char kTooSmallText[] = "Backup file is too small or corrupted.";
inline constexpr char kWrongKeyText[] = "Wrong passphrase, or the backup file is corrupted.";
inline constexpr char kBadOwnerText[] = "The backup file's owner record is damaged.";

// Fills the span from the start and answers how many bytes it put there; fewer than asked
// only at the end of the input, 0 once the input is done.
using ByteSource = std::function<Result<std::size_t>(std::span<std::uint8_t>)>;
using ByteSink = std::function<Result<void>(std::span<const std::uint8_t>)>;

// Writes the whole file to `sink` (header, owner block, ciphertext, tag) while reading the
// plaintext from `source` piece by piece through one cipher context, so a database of any size
// is sealed in a fixed amount of memory. With an owner the file is version 2, else version 1.
// Errors of the source and sink are passed on unchanged.
Result<void> encrypt_stream(const SecretKey& key, const Salt& salt, KeyMode mode,
                            const std::optional<BackupOwner>& owner, const ByteSource& source,
                            const ByteSink& sink);

// Size, magic and version of the first bytes of a file (at least the 34-byte header).
Result<void> check_header(std::span<const std::uint8_t> file_start);

// Whether a checked header is followed by an owner block.
bool has_owner_block(std::span<const std::uint8_t> header);

// The owner block's bytes after its 2-byte length, read as JSON {"role", "userId"}.
Result<BackupOwner> parse_owner(std::span<const std::uint8_t> owner_json);

// Opens what follows a checked header and its owner block (`owner_block`: length and JSON,
// empty in version 1): `rest` yields the ciphertext and the tag, `sink` receives the plaintext. The
// plaintext reaches `sink` before the tag has been checked, so the sink must hold it where nobody
// uses it until this answers success; on a tag mismatch the answer is the wrong-key text and the
// sink's bytes must be thrown away.
Result<void> decrypt_stream(const SecretKey& key, std::span<const std::uint8_t> header,
                            std::span<const std::uint8_t> owner_block, const ByteSource& rest,
                            const ByteSink& sink);

// The complete file bytes (plaintext size + 50, and the owner block). Fails only when the
// plaintext is beyond what AES-GCM may seal under one nonce, or when the random source fails.
Result<Bytes> encrypt(const SecretKey& key, Bytes plaintext, const Salt& salt, KeyMode mode,
                      const std::optional<BackupOwner>& owner = std::nullopt);

// Checks size, magic and version, then opens the ciphertext; never looks at salt or mode.
Result<Bytes> decrypt(const SecretKey& key, Bytes file);

// The owner a whole file in memory names, or none for version 1.
Result<std::optional<BackupOwner>> owner_of(std::span<const std::uint8_t> file);

// Bytes 6 to 21 of a file of at least 34 bytes.
Salt salt_of(std::span<const std::uint8_t> file);

}  // namespace tvh::backup
