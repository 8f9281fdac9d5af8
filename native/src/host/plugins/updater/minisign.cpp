/*
 * Parses minisign public keys and signatures and checks a block of data against them with
 * OpenSSL's Ed25519. Both parsers split the text into trimmed lines, decode the Base64 ones and
 * cut the bytes at fixed offsets: a two-letter algorithm mark, an 8-byte key id, then the key or
 * signature. Parsing proves nothing about authenticity; that comes from minisign_verify, which
 * needs both the data signature and the global signature over the trusted comment to hold.
 */
#include "minisign.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "host/core/base64.h"

namespace tvh::updater {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Blank lines are dropped and CRLF endings trimmed, so "a\r\n\nb" gives "a" and "b". The views
// point into text, which must outlive them.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto nl = text.find('\n', start);
    auto line = trim(text.substr(start, nl == std::string_view::npos ? nl : nl - start));
    if (!line.empty()) out.push_back(line);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

struct PkeyDeleter {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct MdCtxDeleter {
  void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
};

// Any OpenSSL failure counts as "does not verify". The digest argument is null because Ed25519
// does its own hashing and takes the message in one call.
bool ed25519_verify(const std::array<std::uint8_t, 32>& key, std::span<const std::uint8_t> sig,
                    std::span<const std::uint8_t> msg) {
  std::unique_ptr<EVP_PKEY, PkeyDeleter> pkey(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()));
  if (!pkey) return false;
  std::unique_ptr<EVP_MD_CTX, MdCtxDeleter> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
    return false;
  // OpenSSL may answer 0 or a negative value on failure, so only exactly 1 is accepted.
  return EVP_DigestVerify(ctx.get(), sig.data(), sig.size(), msg.data(), msg.size()) == 1;
}

Result<std::array<std::uint8_t, 64>> blake2b512(std::span<const std::uint8_t> data) {
  std::array<std::uint8_t, 64> out{};
  unsigned int len = 0;
  if (EVP_Digest(data.data(), data.size(), out.data(), &len, EVP_blake2b512(), nullptr) != 1 ||
      len != out.size())
    return make_error("could not hash the update package");
  return out;
}

std::span<const std::uint8_t> bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Key and signature lines are Base64; the white space around a line is not part of it.
Result<std::vector<std::uint8_t>> decode_line(std::string_view line) {
  return host::base64_decode(trim(line));
}

// The size test comes first, so short input never reads past its end.
bool starts_with(const std::vector<std::uint8_t>& raw, std::string_view prefix) {
  return raw.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), raw.begin(),
                    [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

}  // namespace

Result<MinisignPublicKey> MinisignPublicKey::parse(std::string_view text) {
  auto lines = lines_of(text);
  std::string_view key_line;
  if (lines.size() == 1 && lines[0].rfind("untrusted comment:", 0) != 0) {
    // Either the key line itself or Base64 of the whole key file.
    auto decoded = decode_line(lines[0]);
    if (!decoded) return make_error("The update public key is not a minisign public key.");
    // A key line decodes to 2 + 8 + 32 = 42 bytes; any other length is taken as the text of a key
    // file.
    if (decoded->size() == 42) {
      key_line = lines[0];
    } else {
      // The views in the nested call point into decoded, which stays alive until it returns, and
      // the key itself is copied out. Decoded Base64 is shorter than its text, so the recursion
      // ends.
      return parse(
          std::string_view(reinterpret_cast<const char*>(decoded->data()), decoded->size()));
    }
  } else if (lines.size() == 2 && lines[0].rfind("untrusted comment:", 0) == 0) {
    key_line = lines[1];
  } else {
    return make_error("The update public key is not a minisign public key.");
  }
  auto raw = decode_line(key_line);
  if (!raw || raw->size() != 42 || !starts_with(*raw, "Ed"))
    return make_error("The update public key is not a minisign public key.");
  MinisignPublicKey key;
  std::copy_n(raw->begin() + 2, 8, key.key_id.begin());
  std::copy_n(raw->begin() + 10, 32, key.key.begin());
  return key;
}

Result<MinisignSignature> MinisignSignature::parse(std::string_view text) {
  const std::string bad = "The update signature is malformed.";
  auto lines = lines_of(text);
  // Blank lines are already gone, so the four lines are: untrusted comment, signature, trusted
  // comment, global signature.
  if (lines.size() != 4 || lines[0].rfind("untrusted comment:", 0) != 0 ||
      lines[2].rfind("trusted comment: ", 0) != 0)
    return make_error(bad);
  auto raw = decode_line(lines[1]);
  // 74 bytes are 2 of algorithm mark, 8 of key id and 64 of signature.
  if (!raw || raw->size() != 74) return make_error(bad);
  MinisignSignature sig;
  // The marks differ only in case: "Ed" signs the data itself, "ED" its BLAKE2b-512 digest.
  // Comparing without regard to case would verify the wrong message.
  if (starts_with(*raw, "Ed")) {
    sig.prehashed = false;
  } else if (starts_with(*raw, "ED")) {
    sig.prehashed = true;
  } else {
    return make_error("The update signature uses an unsupported algorithm.");
  }
  std::copy_n(raw->begin() + 2, 8, sig.key_id.begin());
  std::copy_n(raw->begin() + 10, 64, sig.signature.begin());
  // Only the text after the prefix is kept, because that is what the global signature covers.
  sig.trusted_comment = std::string(lines[2].substr(std::string_view("trusted comment: ").size()));
  auto global = decode_line(lines[3]);
  if (!global || global->size() != 64) return make_error(bad);
  std::copy_n(global->begin(), 64, sig.global_signature.begin());
  return sig;
}

Result<void> minisign_verify(const MinisignPublicKey& key, const MinisignSignature& sig,
                             std::span<const std::uint8_t> data) {
  // The id only selects a clear error message for a wrong key; a matching id is no proof, and the
  // signature checks below still decide.
  if (key.key_id != sig.key_id)
    return make_error("The update was signed with a different key than the one this build trusts.");
  bool ok = false;
  if (sig.prehashed) {
    auto digest = blake2b512(data);
    if (!digest) return std::move(digest).take_error();
    ok = ed25519_verify(key.key, sig.signature, *digest);
  } else {
    ok = ed25519_verify(key.key, sig.signature, data);
  }
  if (!ok) return make_error("The update package's signature does not verify.");
  // The signed message is the 64 raw signature bytes followed directly by the comment text, which
  // ties the comment to this one signature. The string may hold zero bytes, so it is built with an
  // explicit length. The untrusted comment is not covered by either check.
  std::string global_msg(reinterpret_cast<const char*>(sig.signature.data()), sig.signature.size());
  global_msg += sig.trusted_comment;
  if (!ed25519_verify(key.key, sig.global_signature, bytes(global_msg)))
    return make_error("The update signature's trusted comment does not verify.");
  return {};
}

}  // namespace tvh::updater
