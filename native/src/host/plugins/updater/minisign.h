#pragma once
// Verification of minisign signatures with Ed25519 (OpenSSL 3).
//
// Public key: the key file's second line (or the whole file) holds Base64 of
//   "Ed" | key id (8 bytes) | Ed25519 public key (32 bytes).
// Signature file: four lines — untrusted comment, Base64 of
//   algorithm ("Ed" pure, "ED" BLAKE2b-512 prehash) | key id (8) | signature (64),
// "trusted comment: <text>", and Base64 of the global signature over signature | text.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host/core/result.h"

namespace tvh::updater {

struct MinisignPublicKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 32> key{};

  // Accepts the key file's text, its key line alone, or Base64 of the whole key file (the
  // form of the build setting).
  static Result<MinisignPublicKey> parse(std::string_view text);
};

struct MinisignSignature {
  bool prehashed = false;  // "ED": the signature covers BLAKE2b-512 of the data
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;
  std::array<std::uint8_t, 64> global_signature{};

  static Result<MinisignSignature> parse(std::string_view text);
};

// Succeeds only when the key ids match, the data signature verifies and the global signature
// over the signature and the trusted comment verifies.
Result<void> minisign_verify(const MinisignPublicKey& key, const MinisignSignature& sig,
                             std::span<const std::uint8_t> data);

}  // namespace tvh::updater
