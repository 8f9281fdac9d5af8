#include "backup/backup_format.h"

#include <gtest/gtest.h>
#include <openssl/rand.h>

#include <cstring>

#include "support/temp_dirs.h"

namespace tvh::backup {
namespace {

SecretKey random_key() {
  SecretKey key;
  RAND_bytes(key.data(), static_cast<int>(key.size()));
  return key;
}

Salt salt_filled(std::uint8_t v) {
  Salt s;
  s.fill(v);
  return s;
}

TEST(BackupFormat, EmptyPlaintextMakesFiftyByteFileThatOpensToEmpty) {
  const auto key = random_key();
  auto file = encrypt(key, {}, salt_filled(7), KeyMode::passphrase);
  ASSERT_TRUE(file.ok()) << file.error();
  EXPECT_EQ(file->size(), 50u);
  auto plain = decrypt(key, *file);
  ASSERT_TRUE(plain.ok()) << plain.error();
  EXPECT_TRUE(plain->empty());
}

TEST(BackupFormat, HeaderLayoutAndRoundTrip) {
  const auto key = random_key();
  const auto data = test::pattern_bytes(100000);
  auto file = encrypt(key, data, salt_filled(0xAB), KeyMode::device);
  ASSERT_TRUE(file.ok());
  ASSERT_EQ(file->size(), data.size() + 50);
  EXPECT_EQ(std::memcmp(file->data(), "TRVB", 4), 0);
  EXPECT_EQ((*file)[4], 1);
  EXPECT_EQ((*file)[5], 1);
  for (std::size_t i = 6; i < 22; ++i) EXPECT_EQ((*file)[i], 0xAB) << i;
  // The ciphertext must not carry the plaintext.
  EXPECT_NE(std::vector<std::uint8_t>(file->begin() + 34, file->begin() + 34 + 64),
            std::vector<std::uint8_t>(data.begin(), data.begin() + 64));
  auto plain = decrypt(key, *file);
  ASSERT_TRUE(plain.ok());
  EXPECT_EQ(*plain, data);
}

TEST(BackupFormat, SamePlaintextTwiceGivesDifferentNonceAndCiphertext) {
  const auto key = random_key();
  const auto data = test::pattern_bytes(64);
  auto a = encrypt(key, data, salt_filled(1), KeyMode::passphrase);
  auto b = encrypt(key, data, salt_filled(1), KeyMode::passphrase);
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_NE(std::vector<std::uint8_t>(a->begin() + 22, a->begin() + 34),
            std::vector<std::uint8_t>(b->begin() + 22, b->begin() + 34));
  EXPECT_NE(std::vector<std::uint8_t>(a->begin() + 34, a->end()),
            std::vector<std::uint8_t>(b->begin() + 34, b->end()));
}

TEST(BackupFormat, RefusalsInOrder) {
  const auto key = random_key();
  auto good = encrypt(key, test::pattern_bytes(40), salt_filled(3), KeyMode::passphrase);
  ASSERT_TRUE(good.ok());

  std::vector<std::uint8_t> header34(good->begin(), good->begin() + 34);
  std::vector<std::uint8_t> sqlite(64, 0);
  std::memcpy(sqlite.data(), "SQLite format 3", 16);
  auto version2 = *good;
  version2[4] = 2;
  auto version0_short = std::vector<std::uint8_t>(good->begin(), good->begin() + 34);
  version0_short[4] = 0;

  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"33 bytes", std::vector<std::uint8_t>(good->begin(), good->begin() + 33),
       "Backup file is too small or corrupted."},
      {"header only", header34, "Wrong passphrase, or the backup file is corrupted."},
      {"sqlite file", sqlite, "Not a TVH backup file."},
      {"version 2", version2, "Unsupported backup format version 2."},
      {"version 0, header only", version0_short, "Unsupported backup format version 0."},
  };
  for (const auto& c : cases) {
    auto r = decrypt(key, c.file);
    ASSERT_FALSE(r.ok()) << c.name;
    EXPECT_EQ(r.error(), c.text) << c.name;
  }
}

TEST(BackupFormat, AnyChangeToNonceCiphertextOrTagIsRefused) {
  const auto key = random_key();
  auto good = encrypt(key, test::pattern_bytes(300), salt_filled(3), KeyMode::passphrase);
  ASSERT_TRUE(good.ok());
  const std::size_t offsets[] = {
      22, 33, 34, 200, good->size() - 17, good->size() - 16, good->size() - 1};
  for (std::size_t off : offsets) {
    auto damaged = *good;
    damaged[off] ^= 0x01;
    auto r = decrypt(key, damaged);
    ASSERT_FALSE(r.ok()) << off;
    EXPECT_EQ(r.error(), "Wrong passphrase, or the backup file is corrupted.") << off;
  }
  auto r = decrypt(random_key(), *good);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "Wrong passphrase, or the backup file is corrupted.");
}

TEST(BackupFormat, ModeByteAndSaltAreNotAuthenticated) {
  const auto key = random_key();
  const auto data = test::pattern_bytes(10);
  auto file = encrypt(key, data, Salt{}, KeyMode::device);
  ASSERT_TRUE(file.ok());
  (*file)[5] = 0;
  (*file)[10] = 0x55;
  auto plain = decrypt(key, *file);
  ASSERT_TRUE(plain.ok()) << plain.error();
  EXPECT_EQ(*plain, data);
}

}  // namespace
}  // namespace tvh::backup
