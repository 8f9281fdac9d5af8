/*
 * Checks the parsing of minisign keys and signatures and the verification of data against them.
 * MinisignKey has the real minisign command make key pairs and signatures in a temporary folder,
 * the parsers turn their text into values, and minisign_verify gets those together with the bytes
 * from data(). The malformed inputs are plain literals and need neither the command nor the
 * folder.
 */
#include "host/plugins/updater/minisign.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <unistd.h>

#include "minisign_fixture.h"

namespace tvh::updater {
namespace {

namespace fs = std::filesystem;
using testing::MinisignKey;
using testing::write_text;

class MinisignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side apart. Tests within one process
    // share the name, which works because TearDown removes the folder.
    dir_ = fs::temp_directory_path() / ("tvh-minisign-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    file_ = dir_ / "package.bin";
    write_text(file_, "new application build\n");
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The span points into content_, so it is valid until the next call, which reads the file again.
  std::span<const std::uint8_t> data() {
    content_ = testing::read_text(file_);
    return {reinterpret_cast<const std::uint8_t*>(content_.data()), content_.size()};
  }
  fs::path dir_, file_;
  std::string content_;
};

std::string base64_of(const std::string& s) {
  // Base64 turns each started group of three bytes into four characters, so 4 bytes need 4 * ((4 +
  // 2) / 3) = 8. EVP_EncodeBlock also writes a closing NUL, which lands on the string's own
  // terminator.
  std::string out(4 * ((s.size() + 2) / 3), '\0');
  EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                  reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
  return out;
}

TEST_F(MinisignTest, VerifiesBothSignatureForms) {
  MinisignKey key(dir_, "release");
  auto pub = MinisignPublicKey::parse(key.public_key_file());
  ASSERT_TRUE(pub.ok()) << pub.error();
  // The build setting holds Base64 of the whole key file: 152 characters, or fewer when the key
  // id starts with zeros (minisign writes the id in its comment without them).
  auto setting = base64_of(key.public_key_file());
  EXPECT_LE(setting.size(), 152u);
  auto from_setting = MinisignPublicKey::parse(setting);
  ASSERT_TRUE(from_setting.ok()) << from_setting.error();
  EXPECT_EQ(from_setting->key, pub->key);

  for (bool prehashed : {true, false}) {
    auto sig = MinisignSignature::parse(key.sign(file_, prehashed));
    ASSERT_TRUE(sig.ok()) << sig.error();
    // The form has to be recognised from the signature text itself, as parse() is not told which
    // one was made.
    EXPECT_EQ(sig->prehashed, prehashed);
    auto r = minisign_verify(*pub, *sig, data());
    EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error());
  }
}

TEST_F(MinisignTest, RefusesTamperedDataOtherKeysAndEditedComments) {
  MinisignKey key(dir_, "release");
  MinisignKey other(dir_, "other");
  auto pub = *MinisignPublicKey::parse(key.public_key_file());
  auto sig_text = key.sign(file_);

  auto sig = *MinisignSignature::parse(sig_text);
  std::string flipped = testing::read_text(file_);
  // One changed bit is enough: the space after "new" becomes an exclamation mark while the length
  // stays the same.
  flipped[3] ^= 0x01;
  EXPECT_FALSE(
      minisign_verify(pub, sig,
                      {reinterpret_cast<const std::uint8_t*>(flipped.data()), flipped.size()})
          .ok());

  // This signature is valid for the file but made by another key, and the error has to say so.
  auto other_sig = *MinisignSignature::parse(other.sign(file_));
  auto r = minisign_verify(pub, other_sig, data());
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("different key"), std::string::npos);

  auto edited = sig_text;
  // Just the trusted comment changes, and its length stays the same. The signature over the data
  // still fits, so the refusal must come from the second signature, which covers the comment.
  edited.replace(edited.find("tvh-admin test package"), 3, "TVH");
  auto edited_sig = *MinisignSignature::parse(edited);
  EXPECT_FALSE(minisign_verify(pub, edited_sig, data()).ok());
}

TEST(MinisignParse, RefusesMalformedInput) {
  // The last entry has the outline of a key file, but four Base64 characters hold three bytes, too
  // few for a key.
  for (const char* bad : {"", "not base64!", "untrusted comment: x\nAAAA\n"})
    EXPECT_FALSE(MinisignPublicKey::parse(bad).ok()) << bad;
  for (const char* bad : {"", "untrusted comment: x\nRWQ=\ntrusted comment: t\nAAAA\n"})
    EXPECT_FALSE(MinisignSignature::parse(bad).ok()) << bad;
}

}  // namespace
}  // namespace tvh::updater
