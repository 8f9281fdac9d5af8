#include "backup_format.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace tvh::backup {
namespace {

constexpr std::uint8_t kMagic[4] = {'T', 'R', 'V', 'B'};
// AES-GCM seals at most 2^39 - 256 bits under one nonce.
constexpr std::uint64_t kMaxPlaintext = (std::uint64_t{1} << 36) - 32;
// EVP takes int lengths; whole files are fed in slices below that.
constexpr std::size_t kSlice = std::size_t{1} << 30;

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

std::string openssl_error_text() {
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return "the cipher refused the operation";
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

// Runs `update` over `in` slice by slice into `out` (same length: GCM is a stream mode).
template <typename Update>
bool run_slices(EVP_CIPHER_CTX* ctx, const std::uint8_t* in, std::size_t n, std::uint8_t* out,
                Update update) {
  std::size_t done = 0;
  while (done < n) {
    const std::size_t slice = std::min(kSlice, n - done);
    int produced = 0;
    if (update(ctx, out + done, &produced, in + done, static_cast<int>(slice)) != 1) return false;
    done += static_cast<std::size_t>(produced);
  }
  return true;
}

}  // namespace

Salt salt_of(const Bytes& file) {
  Salt salt{};
  std::copy_n(file.begin() + kSaltOffset, kSaltSize, salt.begin());
  return salt;
}

Result<Bytes> encrypt(const SecretKey& key, Bytes plaintext, const Salt& salt, KeyMode mode) {
  const std::size_t n = plaintext.size();
  if (n > kMaxPlaintext) {
    return make_error("Encryption failed: the data exceeds the AES-GCM limit of 2^36 - 32 bytes");
  }
  // Sealed in place: the header goes in front (a move within the buffer when the caller
  // reserved room) and the tag behind, so a large database is held in memory only once.
  Bytes& file = plaintext;
  file.reserve(n + kHeaderSize + kTagSize);
  file.insert(file.begin(), kHeaderSize, 0);
  std::memcpy(file.data(), kMagic, sizeof kMagic);
  file[4] = kFormatVersion;
  file[kModeOffset] = static_cast<std::uint8_t>(mode);
  std::copy(salt.begin(), salt.end(), file.begin() + kSaltOffset);
  file.resize(kHeaderSize + n + kTagSize);
  std::uint8_t* nonce = file.data() + kSaltOffset + kSaltSize;
  if (RAND_bytes(nonce, kNonceSize) != 1) {
    return make_error("Encryption failed: " + openssl_error_text());
  }

  CipherCtx ctx(EVP_CIPHER_CTX_new());
  std::uint8_t* body = file.data() + kHeaderSize;
  int tail = 0;
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) != 1 ||
      !run_slices(ctx.get(), body, n, body, EVP_EncryptUpdate) ||
      EVP_EncryptFinal_ex(ctx.get(), body + n, &tail) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, body + n) != 1) {
    return make_error("Encryption failed: " + openssl_error_text());
  }
  return std::move(file);  // a reference to the parameter is not moved implicitly
}

Result<Bytes> decrypt(const SecretKey& key, Bytes file) {
  if (file.size() < kHeaderSize) return make_error(kTooSmallText);
  if (std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) {
    return make_error("Not a TVH backup file.");
  }
  if (file[4] != kFormatVersion) {
    return make_error("Unsupported backup format version " + std::to_string(file[4]) + ".");
  }
  if (file.size() < kHeaderSize + kTagSize) return make_error(kWrongKeyText);
  const std::size_t n = file.size() - kHeaderSize - kTagSize;
  if (n > kMaxPlaintext) return make_error(kWrongKeyText);

  std::uint8_t nonce[kNonceSize];
  std::memcpy(nonce, file.data() + kSaltOffset + kSaltSize, kNonceSize);
  std::uint8_t* body = file.data() + kHeaderSize;
  // OpenSSL compares the tag in constant time in the final step.
  std::uint8_t tag[kTagSize];
  std::memcpy(tag, body + n, kTagSize);

  // Opened in place, then the header is moved out: one buffer for the whole database.
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  int tail = 0;
  const bool opened =
      ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1 &&
      run_slices(ctx.get(), body, n, body, EVP_DecryptUpdate) &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag) == 1 &&
      EVP_DecryptFinal_ex(ctx.get(), body + n, &tail) == 1;
  ERR_clear_error();
  if (!opened) {
    // Whatever was decrypted before the tag check failed must not leave this function.
    OPENSSL_cleanse(body, n);
    return make_error(kWrongKeyText);
  }
  file.resize(kHeaderSize + n);
  file.erase(file.begin(), file.begin() + kHeaderSize);
  return file;
}

}  // namespace tvh::backup
