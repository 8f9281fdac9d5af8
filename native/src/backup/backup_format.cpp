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
  explicit WipedBuffer(std::size_t n) : bytes_(n) {}
  WipedBuffer(const WipedBuffer&) = delete;
  WipedBuffer& operator=(const WipedBuffer&) = delete;
  ~WipedBuffer() { OPENSSL_cleanse(bytes_.data(), bytes_.size()); }
  std::uint8_t* data() { return bytes_.data(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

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

ByteSource memory_source(std::span<const std::uint8_t> bytes) {
  return
      [bytes, done = std::size_t{0}](std::span<std::uint8_t> out) mutable -> Result<std::size_t> {
        const std::size_t n = std::min(out.size(), bytes.size() - done);
        std::memcpy(out.data(), bytes.data() + done, n);
        done += n;
        return n;
      };
}

ByteSink append_sink(Bytes& out) {
  return [&out](std::span<const std::uint8_t> bytes) -> Result<void> {
    out.insert(out.end(), bytes.begin(), bytes.end());
    return {};
  };
}

}  // namespace

Salt salt_of(std::span<const std::uint8_t> file) {
  Salt salt{};
  std::copy_n(file.begin() + kSaltOffset, kSaltSize, salt.begin());
  return salt;
}

Result<void> encrypt_stream(const SecretKey& key, const Salt& salt, KeyMode mode,
                            const ByteSource& source, const ByteSink& sink) {
  std::uint8_t header[kHeaderSize] = {};
  std::memcpy(header, kMagic, sizeof kMagic);
  header[4] = kFormatVersion;
  header[kModeOffset] = static_cast<std::uint8_t>(mode);
  std::copy(salt.begin(), salt.end(), header + kSaltOffset);
  std::uint8_t* nonce = header + kSaltOffset + kSaltSize;
  if (RAND_bytes(nonce, kNonceSize) != 1) {
    return make_error("Encryption failed: " + openssl_error_text());
  }
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) != 1) {
    return make_error("Encryption failed: " + openssl_error_text());
  }
  if (auto sent = sink(header); !sent) return sent;

  // Sealed in place, one piece at a time.
  WipedBuffer buffer(kChunk);
  std::uint64_t total = 0;
  for (;;) {
    auto got = source(std::span(buffer.data(), kChunk));
    if (!got) return std::move(got).take_error();
    if (*got == 0) break;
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
  if (file_start[4] != kFormatVersion) {
    return make_error("Unsupported backup format version " + std::to_string(file_start[4]) + ".");
  }
  return {};
}

Result<void> decrypt_stream(const SecretKey& key, std::span<const std::uint8_t> header,
                            const ByteSource& rest, const ByteSink& sink) {
  if (auto checked = check_header(header); !checked) return checked;
  const std::uint8_t* nonce = header.data() + kSaltOffset + kSaltSize;
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) != 1) {
    ERR_clear_error();
    return make_error(kWrongKeyText);
  }

  // The last 16 bytes of the input are the tag, and where the input ends is known only when
  // the source says so: the latest 16 bytes are always held back at the front of the buffer.
  WipedBuffer buffer(kTagSize + kChunk);
  std::size_t held = 0;
  std::uint64_t total = 0;
  for (;;) {
    auto got = rest(std::span(buffer.data() + held, kChunk));
    if (!got) return std::move(got).take_error();
    if (*got == 0) break;
    held += *got;
    if (held <= kTagSize) continue;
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
    std::memmove(buffer.data(), buffer.data() + n, kTagSize);
    held = kTagSize;
  }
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

Result<Bytes> encrypt(const SecretKey& key, Bytes plaintext, const Salt& salt, KeyMode mode) {
  if (plaintext.size() > kMaxPlaintext) return too_large();
  Bytes file;
  file.reserve(plaintext.size() + kHeaderSize + kTagSize);
  auto sealed = encrypt_stream(key, salt, mode, memory_source(plaintext), append_sink(file));
  OPENSSL_cleanse(plaintext.data(), plaintext.size());
  if (!sealed) return std::move(sealed).take_error();
  return file;
}

Result<Bytes> decrypt(const SecretKey& key, Bytes file) {
  const std::span<const std::uint8_t> all(file);
  const std::size_t header = std::min(all.size(), kHeaderSize);
  Bytes plain;
  plain.reserve(all.size() - header);
  auto opened = decrypt_stream(key, all.first(header), memory_source(all.subspan(header)),
                               append_sink(plain));
  if (!opened) {
    // Whatever was decrypted before the tag check failed must not leave this function.
    OPENSSL_cleanse(plain.data(), plain.size());
    return std::move(opened).take_error();
  }
  return plain;
}

}  // namespace tvh::backup
