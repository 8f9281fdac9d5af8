/*
 * Pins the byte layout of an encrypted backup and the error text for each kind of damage. A file
 * is a 34-byte header (4 bytes magic, version, key mode, 16 bytes salt, 12 bytes nonce), then in
 * version 2 a two-byte length with the owner as JSON, then the ciphertext and a 16-byte tag. The
 * tests seal data in memory with encrypt, change or cut bytes at fixed offsets, and read the
 * result back through decrypt and owner_of. A field that moves would stop existing backups from
 * opening, so the offsets are written as plain numbers here.
 */
#include "backup/backup_format.h"

#include <gtest/gtest.h>
#include <openssl/rand.h>

#include <cstring>
#include <functional>

#include "support/temp_dirs.h"

namespace tvh::backup {
namespace {

SecretKey random_key() {
  SecretKey key;
  RAND_bytes(key.data(), static_cast<int>(key.size()));
  return key;
}

// One repeated byte makes the salt easy to recognise at offsets 6 to 21 of the file.
Salt salt_filled(std::uint8_t v) {
  Salt s;
  s.fill(v);
  return s;
}

// Without plaintext the file is just header and tag, 34 + 16 = 50 bytes. Opening it must succeed
// with an empty result, not count as a file that is too short.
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
  // GCM ciphertext is as long as its plaintext, so 100000 bytes of data give a file of 100050.
  ASSERT_EQ(file->size(), data.size() + 50);
  EXPECT_EQ(std::memcmp(file->data(), "TRVB", 4), 0);
  // Byte 4 is the version, 1 because no owner was given. Byte 5 is the key mode, 1 for a device
  // key.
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

TEST(BackupFormat, AnOwnedFileIsVersionTwoWithItsOwnerAfterTheHeader) {
  const auto key = random_key();
  const auto data = test::pattern_bytes(5000);
  const BackupOwner owner{"64f0c1a2b3c4d5e6f7a8b9c0", "teacher"};
  auto file = encrypt(key, data, salt_filled(2), KeyMode::passphrase, owner);
  ASSERT_TRUE(file.ok()) << file.error();
  // The text is compared byte for byte, so the order of the JSON keys and the lack of spaces are
  // part of what is pinned.
  const std::string json = R"({"role":"teacher","userId":"64f0c1a2b3c4d5e6f7a8b9c0"})";
  // 5000 bytes of data, 50 of header and tag, 2 of length and 54 of JSON make 5106. The length is
  // big-endian: byte 34 holds 0 and byte 35 holds 54.
  ASSERT_EQ(file->size(), data.size() + 50 + 2 + json.size());
  EXPECT_EQ((*file)[4], 2);
  EXPECT_EQ((*file)[34], 0);
  EXPECT_EQ((*file)[35], json.size());
  EXPECT_EQ(std::string(file->begin() + 36, file->begin() + 36 + json.size()), json);

  auto named = owner_of(*file);
  ASSERT_TRUE(named.ok()) << named.error();
  EXPECT_EQ(*named, owner);
  auto plain = decrypt(key, *file);
  ASSERT_TRUE(plain.ok()) << plain.error();
  EXPECT_EQ(*plain, data);

  // A file of the first version names nobody and still opens.
  auto older = encrypt(key, data, salt_filled(2), KeyMode::passphrase);
  ASSERT_TRUE(older.ok());
  EXPECT_EQ((*older)[4], 1);
  auto nobody = owner_of(*older);
  ASSERT_TRUE(nobody.ok());
  EXPECT_EQ(*nobody, std::nullopt);
  EXPECT_EQ(*decrypt(key, *older), data);
}

TEST(BackupFormat, TheOwnerIsAuthenticatedWithTheContents) {
  const auto key = random_key();
  auto file = encrypt(key, test::pattern_bytes(300), salt_filled(3), KeyMode::passphrase,
                      BackupOwner{"a1", "teacher"});
  ASSERT_TRUE(file.ok());
  struct Case {
    const char* what;
    std::function<void(Bytes&)> change;
    const char* error;
  };
  // The JSON starts at byte 36 and its prefix up to the "a" has 29 characters, so byte 65 is the
  // "1" of user a1, which turns into a2. Cutting the file to 40 bytes leaves 4 of the 32 JSON
  // bytes that the length announces. An owner that cannot be read is reported as such, ahead of
  // the tag mismatch such a file would also have.
  const Case cases[] = {
      // Still readable JSON naming someone else: only the tag tells.
      {"another user",
       [](Bytes& f) { f[36 + std::string(R"({"role":"teacher","userId":"a)").size()] = '2'; },
       kWrongKeyText},
      {"back to version 1", [](Bytes& f) { f[4] = 1; }, kWrongKeyText},
      {"owner text broken", [](Bytes& f) { f[36] = 'x'; }, kBadOwnerText},
      {"owner cut short", [](Bytes& f) { f.resize(40); }, kBadOwnerText},
  };
  for (const auto& c : cases) {
    Bytes changed = *file;
    c.change(changed);
    auto r = decrypt(key, changed);
    ASSERT_FALSE(r.ok()) << c.what;
    EXPECT_EQ(r.error(), c.error) << c.what;
  }
}

// Key, salt, mode and data are the same in both calls, so a fresh nonce is what must make the
// files differ. Under one key, two GCM ciphertexts with the same nonce would reveal the XOR of
// their plaintexts.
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
  // Versions 1 and 2 are read; the next is not known yet.
  auto version3 = *good;
  version3[4] = 3;
  auto version0_short = std::vector<std::uint8_t>(good->begin(), good->begin() + 34);
  version0_short[4] = 0;

  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    std::string text;
  };
  // Some cases have two faults, which fixes the order of the checks. The SQLite file also has an
  // unknown version byte, yet the magic is reported. The version 0 file also lacks a tag, yet the
  // version is reported. A plain 34-byte header passes both checks and fails for want of a tag.
  const std::vector<Case> cases = {
      {"33 bytes", std::vector<std::uint8_t>(good->begin(), good->begin() + 33),
       "Backup file is too small or corrupted."},
      {"header only", header34, "Wrong passphrase, or the backup file is corrupted."},
      {"sqlite file", sqlite, "Not a TVH backup file."},
      {"version 3", version3, "Unsupported backup format version 3."},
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
  // The file has 350 bytes. The offsets are the first and last byte of the nonce, the first, an
  // inner and the last byte of the ciphertext (34, 200, 333), and the first and last byte of the
  // tag (334, 349).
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

// Byte 5 is the mode and byte 10 lies inside the salt. Since decrypt takes a finished key, neither
// affects the result here. Binding them to the tag would make files already written in this layout
// fail to open.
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
