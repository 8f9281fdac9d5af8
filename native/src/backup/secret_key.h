#pragma once
// A 32-byte AES-256 key that wipes itself when it goes out of scope, so no key outlives the
// call that needed it.

#include <openssl/crypto.h>

#include <array>
#include <cstdint>

namespace tvh::backup {

class SecretKey {
 public:
  static constexpr std::size_t kSize = 32;

  SecretKey() { bytes_.fill(0); }
  SecretKey(const SecretKey&) = default;
  SecretKey& operator=(const SecretKey&) = default;
  ~SecretKey() { OPENSSL_cleanse(bytes_.data(), bytes_.size()); }

  std::uint8_t* data() { return bytes_.data(); }
  const std::uint8_t* data() const { return bytes_.data(); }
  static constexpr std::size_t size() { return kSize; }
  bool operator==(const SecretKey& other) const {
    return CRYPTO_memcmp(bytes_.data(), other.bytes_.data(), kSize) == 0;
  }

 private:
  std::array<std::uint8_t, kSize> bytes_;
};

}  // namespace tvh::backup
