/*
 * Seals database bytes into a backup file and opens them again with AES-256-GCM through OpenSSL.
 * The two stream functions do the cipher work, pulling input from a source and pushing output to a
 * sink one piece at a time; encrypt and decrypt wrap them for files held whole in memory. Header
 * and owner block are built or checked before the cipher sees any contents, because additional
 * data must come first. Decryption ends with the tag check, and until that succeeds its output
 * must not be used.
 */
#include "backup_format.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "host/core/json.h"

namespace tvh::backup {
namespace {

constexpr std::uint8_t kMagic[4] = {'T', 'R', 'V', 'B'};
// AES-GCM seals at most 2^39 - 256 bits under one nonce.
constexpr std::uint64_t kMaxPlaintext = (std::uint64_t{1} << 36) - 32;
// The piece of the input sealed or opened at a time: large enough that the cipher, not the
// calls around it, sets the pace; small enough to stay in cache-friendly memory.
constexpr std::size_t kChunk = std::size_t{1} << 20;

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

// A working buffer that may hold plaintext, wiped when it goes.
class WipedBuffer {
 public:
  // The size is fixed here and the vector never grows, so no reallocation can leave an unwiped
  // copy behind. Copying is deleted for the same reason.
  explicit WipedBuffer(std::size_t n) : bytes_(n) {}
  WipedBuffer(const WipedBuffer&) = delete;
  WipedBuffer& operator=(const WipedBuffer&) = delete;
  ~WipedBuffer() { OPENSSL_cleanse(bytes_.data(), bytes_.size()); }
  std::uint8_t* data() { return bytes_.data(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Takes the oldest queued OpenSSL error and drops the rest, so that a later failure on this thread
// does not report a stale cause.
std::string openssl_error_text() {
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return "the cipher refused the operation";
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

Error too_large() {
  return make_error("Encryption failed: the data exceeds the AES-GCM limit of 2^36 - 32 bytes");
}

// The returned source keeps its own read position and only borrows the bytes, which must outlive
// it. Once all are handed out, n is 0, which readers take as the end.
ByteSource memory_source(std::span<const std::uint8_t> bytes) {
  return
      [bytes, done = std::size_t{0}](std::span<std::uint8_t> out) mutable -> Result<std::size_t> {
        const std::size_t n = std::min(out.size(), bytes.size() - done);
        std::memcpy(out.data(), bytes.data() + done, n);
        done += n;
        return n;
      };
}

// Keeps a reference to `out`, so the vector must outlive the sink.
ByteSink append_sink(Bytes& out) {
  return [&out](std::span<const std::uint8_t> bytes) -> Result<void> {
    out.insert(out.end(), bytes.begin(), bytes.end());
    return {};
  };
}

// The length and JSON that follow a version 2 header.
Result<Bytes> owner_block_of(const BackupOwner& owner) {
  const std::string json = Json{{"role", owner.role}, {"userId", owner.user_id}}.dump();
  if (owner.user_id.empty() || owner.role.empty() || json.size() > kMaxOwnerSize)
    return make_error("A backup's owner needs a user id and a role of reasonable length.");
  // High byte first: 300 bytes of JSON give 0x01, 0x2c. The size limit above is the one
  // owner_block_in applies when reading, and it keeps the length within two bytes.
  Bytes block{static_cast<std::uint8_t>(json.size() >> 8),
              static_cast<std::uint8_t>(json.size() & 0xff)};
  block.insert(block.end(), json.begin(), json.end());
  return block;
}

// The header and owner block as the cipher's additional data (version 2 only).
bool add_authenticated(EVP_CIPHER_CTX* ctx, std::span<const std::uint8_t> header,
                       std::span<const std::uint8_t> owner_block, bool encrypting) {
  // A null output pointer makes OpenSSL take the bytes as additional data. Both directions must
  // feed the same parts in the same order, or the tag will not match.
  for (auto part : {header, owner_block}) {
    int n = 0;
    const int ok =
        encrypting
            ? EVP_EncryptUpdate(ctx, nullptr, &n, part.data(), static_cast<int>(part.size()))
            : EVP_DecryptUpdate(ctx, nullptr, &n, part.data(), static_cast<int>(part.size()));
    if (ok != 1) return false;
  }
  return true;
}

}  // namespace

bool has_owner_block(std::span<const std::uint8_t> header) {
  return header.size() > 4 && header[4] == kOwnedFormatVersion;
}

Result<BackupOwner> parse_owner(std::span<const std::uint8_t> owner_json) {
  // With exceptions turned off, malformed JSON gives a discarded value, which is not an object and
  // so ends in the error below.
  const Json parsed = Json::parse(owner_json.begin(), owner_json.end(), nullptr, false);
  if (!parsed.is_object()) return make_error(kBadOwnerText);
  const auto role = parsed.find("role");
  const auto user = parsed.find("userId");
  if (role == parsed.end() || user == parsed.end() || !role->is_string() || !user->is_string())
    return make_error(kBadOwnerText);
  return BackupOwner{user->get<std::string>(), role->get<std::string>()};
}

// Does no length check of its own, so the file must have passed check_header first.
Salt salt_of(std::span<const std::uint8_t> file) {
  Salt salt{};
  std::copy_n(file.begin() + kSaltOffset, kSaltSize, salt.begin());
  return salt;
}

Result<void> encrypt_stream(const SecretKey& key, const Salt& salt, KeyMode mode,
                            const std::optional<BackupOwner>& owner, const ByteSource& source,
                            const ByteSink& sink) {
  Bytes owner_block;
  if (owner) {
    auto block = owner_block_of(*owner);
    if (!block) return std::move(block).take_error();
    owner_block = std::move(*block);
  }
  std::uint8_t header[kHeaderSize] = {};
  std::memcpy(header, kMagic, sizeof kMagic);
  header[4] = owner ? kOwnedFormatVersion : kUnownedFormatVersion;
  header[kModeOffset] = static_cast<std::uint8_t>(mode);
  std::copy(salt.begin(), salt.end(), header + kSaltOffset);
  // The nonce starts at 6 + 16 = 22 and its 12 bytes end the header at 34. It is drawn anew for
  // each file, since GCM loses its protection when a nonce repeats under one key.
  std::uint8_t* nonce = header + kSaltOffset + kSaltSize;
  if (RAND_bytes(nonce, kNonceSize) != 1) {
    return make_error("Encryption failed: " + openssl_error_text());
  }
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) != 1 ||
      (owner && !add_authenticated(ctx.get(), header, owner_block, true))) {
    return make_error("Encryption failed: " + openssl_error_text());
  }
  // Nothing reaches the sink until the owner is accepted and the cipher is ready, so a failure up
  // to here leaves it untouched.
  if (auto sent = sink(header); !sent) return sent;
  if (owner) {
    if (auto sent = sink(owner_block); !sent) return sent;
  }

  // Sealed in place, one piece at a time.
  WipedBuffer buffer(kChunk);
  std::uint64_t total = 0;
  for (;;) {
    auto got = source(std::span(buffer.data(), kChunk));
    if (!got) return std::move(got).take_error();
    if (*got == 0) break;
    // Counted before sealing, so the piece that would cross the limit is never encrypted.
    total += *got;
    if (total > kMaxPlaintext) return too_large();
    int produced = 0;
    if (EVP_EncryptUpdate(ctx.get(), buffer.data(), &produced, buffer.data(),
                          static_cast<int>(*got)) != 1) {
      return make_error("Encryption failed: " + openssl_error_text());
    }
    if (auto sent =
            sink(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(produced)));
        !sent) {
      return sent;
    }
  }
  std::uint8_t tag[kTagSize];
  int tail = 0;
  // GCM has no padding, so the final step writes no bytes and `tag` merely serves as a valid
  // output pointer; the next call fills it.
  if (EVP_EncryptFinal_ex(ctx.get(), tag, &tail) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) != 1) {
    return make_error("Encryption failed: " + openssl_error_text());
  }
  return sink(tag);
}

Result<void> check_header(std::span<const std::uint8_t> file_start) {
  if (file_start.size() < kHeaderSize) return make_error(kTooSmallText);
  if (std::memcmp(file_start.data(), kMagic, sizeof kMagic) != 0) {
    return make_error("Not a TVH backup file.");
  }
  if (file_start[4] != kUnownedFormatVersion && file_start[4] != kOwnedFormatVersion) {
    return make_error("Unsupported backup format version " + std::to_string(file_start[4]) + ".");
  }
  return {};
}

Result<void> decrypt_stream(const SecretKey& key, std::span<const std::uint8_t> header,
                            std::span<const std::uint8_t> owner_block, const ByteSource& rest,
                            const ByteSink& sink) {
  if (auto checked = check_header(header); !checked) return checked;
  const std::uint8_t* nonce = header.data() + kSaltOffset + kSaltSize;
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) != 1 ||
      (has_owner_block(header) &&
       !add_authenticated(ctx.get(), header.first(kHeaderSize), owner_block, false))) {
    ERR_clear_error();
    return make_error(kWrongKeyText);
  }

  // The last 16 bytes of the input are the tag, and where the input ends is known only when
  // the source says so: the latest 16 bytes are always held back at the front of the buffer.
  WipedBuffer buffer(kTagSize + kChunk);
  std::size_t held = 0;
  std::uint64_t total = 0;
  for (;;) {
    // At most 16 bytes are held here, so a full chunk always fits behind them.
    auto got = rest(std::span(buffer.data() + held, kChunk));
    if (!got) return std::move(got).take_error();
    if (*got == 0) break;
    held += *got;
    if (held <= kTagSize) continue;
    // Reads of 100 and then 10 bytes open 84 and then 10, leaving the last 16 as the tag.
    const std::size_t n = held - kTagSize;
    total += n;
    int produced = 0;
    if (total > kMaxPlaintext || EVP_DecryptUpdate(ctx.get(), buffer.data(), &produced,
                                                   buffer.data(), static_cast<int>(n)) != 1) {
      ERR_clear_error();
      return make_error(kWrongKeyText);
    }
    if (auto sent =
            sink(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(produced)));
        !sent) {
      return sent;
    }
    // The regions overlap when n is below 16, hence memmove. Decrypting in place wrote only the
    // first n bytes, so the held ones are intact.
    std::memmove(buffer.data(), buffer.data() + n, kTagSize);
    held = kTagSize;
  }
  // An empty database still leaves exactly 16 bytes; fewer means the tag itself is cut short.
  if (held < kTagSize) return make_error(kWrongKeyText);
  // OpenSSL compares the tag in constant time in the final step.
  std::uint8_t tail_out[kTagSize];
  int tail = 0;
  const bool opened =
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, buffer.data()) == 1 &&
      EVP_DecryptFinal_ex(ctx.get(), tail_out, &tail) == 1;
  ERR_clear_error();
  if (!opened) return make_error(kWrongKeyText);
  return {};
}

Result<Bytes> encrypt(const SecretKey& key, Bytes plaintext, const Salt& salt, KeyMode mode,
                      const std::optional<BackupOwner>& owner) {
  if (plaintext.size() > kMaxPlaintext) return too_large();
  Bytes file;
  file.reserve(plaintext.size() + kHeaderSize + kTagSize);
  auto sealed = encrypt_stream(key, salt, mode, owner, memory_source(plaintext), append_sink(file));
  // Wipes this function's own plaintext before the result is looked at, so a failed seal clears it
  // too.
  OPENSSL_cleanse(plaintext.data(), plaintext.size());
  if (!sealed) return std::move(sealed).take_error();
  return file;
}

namespace {

// The owner block of a whole file in memory: empty for version 1, an error when cut short.
Result<std::span<const std::uint8_t>> owner_block_in(std::span<const std::uint8_t> file) {
  if (auto checked = check_header(file); !checked) return std::move(checked).take_error();
  if (!has_owner_block(file)) return std::span<const std::uint8_t>();
  const auto after = file.subspan(kHeaderSize);
  if (after.size() < kOwnerLengthSize) return make_error(kTooSmallText);
  // Bytes 0x01, 0x2c mean 300, so the returned view covers 302 bytes of `file`, length included.
  // The size is checked before the view is taken.
  const std::size_t length = (std::size_t{after[0]} << 8) | after[1];
  if (length > kMaxOwnerSize || after.size() < kOwnerLengthSize + length)
    return make_error(kBadOwnerText);
  return after.first(kOwnerLengthSize + length);
}

}  // namespace

Result<std::optional<BackupOwner>> owner_of(std::span<const std::uint8_t> file) {
  auto block = owner_block_in(file);
  if (!block) return std::move(block).take_error();
  if (block->empty()) return std::optional<BackupOwner>();
  auto owner = parse_owner(block->subspan(kOwnerLengthSize));
  if (!owner) return std::move(owner).take_error();
  return std::optional<BackupOwner>(std::move(*owner));
}

Result<Bytes> decrypt(const SecretKey& key, Bytes file) {
  const std::span<const std::uint8_t> all(file);
  const std::size_t header = std::min(all.size(), kHeaderSize);
  // The owner must read as one, as it must where a file is restored.
  if (auto named = owner_of(all); !named) return std::move(named).take_error();
  auto block = owner_block_in(all);
  if (!block) return std::move(block).take_error();
  const std::size_t start = header + block->size();
  Bytes plain;
  // Room for everything after the owner block exceeds the plaintext by the tag, so the vector
  // never reallocates and leaves no stray plaintext in freed memory.
  plain.reserve(all.size() - start);
  auto opened = decrypt_stream(key, all.first(header), *block, memory_source(all.subspan(start)),
                               append_sink(plain));
  if (!opened) {
    // Whatever was decrypted before the tag check failed must not leave this function.
    OPENSSL_cleanse(plain.data(), plain.size());
    return std::move(opened).take_error();
  }
  return plain;
}

}  // namespace tvh::backup
