// Files made by the streaming code against an independent, one-shot reading of the file
// layout: 34-byte header ("TRVB", version, key mode, salt, nonce), AES-256-GCM ciphertext of
// the database, 16-byte tag. Sizes cross the one-megabyte pieces the streams work in.

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "backup/backup_format.h"
#include "backup/backup_keys.h"
#include "backup/passphrase_backup.h"
#include "backup/rotating_backups.h"
#include "backup_fixture.h"

namespace tvh::backup {
namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Well over the eight bytes that an export demands.
constexpr char kStreamPass[] = "a passphrase for the stream tests";
// The size of one piece in the streaming code. The sizes below are chosen around multiples of it.
constexpr std::size_t kMiB = std::size_t{1} << 20;

// The round count and the SHA-256 digest are written out here, so a change of either in the
// library shows up as a file that no longer opens.
std::array<std::uint8_t, 32> pbkdf2_by_hand(const std::string& pass, const Bytes& salt) {
  std::array<std::uint8_t, 32> key{};
  PKCS5_PBKDF2_HMAC(pass.data(), static_cast<int>(pass.size()), salt.data(),
                    static_cast<int>(salt.size()), 210000, EVP_sha256(), 32, key.data());
  return key;
}

// The whole file in one cipher call, the header assembled byte by byte.
Bytes seal_by_hand(const std::uint8_t* key, std::uint8_t mode, const Bytes& salt,
                   const Bytes& plain) {
  Bytes nonce(12);
  RAND_bytes(nonce.data(), 12);
  // GCM adds no padding, so the ciphertext takes exactly as many bytes as the plaintext and the
  // tag begins at 34 + plain.size().
  Bytes file(34 + plain.size() + 16);
  std::memcpy(file.data(), "TRVB", 4);
  // Version 1 has no owner section, so the ciphertext follows the header directly. No additional
  // data is passed to the cipher either, which leaves the contents as the thing the tag vouches
  // for.
  file[4] = 1;
  file[5] = mode;
  std::memcpy(file.data() + 6, salt.data(), 16);
  std::memcpy(file.data() + 22, nonce.data(), 12);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int n = 0;
  int tail = 0;
  // Twelve bytes is the default nonce length for GCM in OpenSSL, so it need not be set.
  EXPECT_EQ(EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key, nonce.data()), 1);
  EXPECT_EQ(
      EVP_EncryptUpdate(ctx, file.data() + 34, &n, plain.data(), static_cast<int>(plain.size())),
      1);
  EXPECT_EQ(EVP_EncryptFinal_ex(ctx, file.data() + 34 + n, &tail), 1);
  // The tag exists once the final call has run, so this order cannot be swapped.
  EXPECT_EQ(EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, 16, file.data() + 34 + plain.size()), 1);
  EVP_CIPHER_CTX_free(ctx);
  return file;
}

// Nothing when the tag does not match.
std::optional<Bytes> open_by_hand(const std::uint8_t* key, const Bytes& file) {
  // 50 is header plus tag. Without this check the subtraction below would wrap around for a
  // shorter file.
  if (file.size() < 50) return std::nullopt;
  const std::size_t n = file.size() - 50;
  Bytes plain(n);
  Bytes tag(file.end() - 16, file.end());
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int out = 0;
  int tail = 0;
  // The chain stops at the first failure, and its order matters: the final call compares the tag,
  // so the expected tag must be set before it. The update has by then already written unverified
  // plaintext, which is why the buffer is dropped when anything fails.
  const bool ok =
      EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key, file.data() + 22) == 1 &&
      EVP_DecryptUpdate(ctx, plain.data(), &out, file.data() + 34, static_cast<int>(n)) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, 16, tag.data()) == 1 &&
      EVP_DecryptFinal_ex(ctx, plain.data() + out, &tail) == 1;
  EVP_CIPHER_CTX_free(ctx);
  if (!ok) return std::nullopt;
  return plain;
}

// Adds a folder for exported files and a path for snapshots to the temporary application. The
// first is made in SetUp because an export does not create its destination folder. The second is
// left for create_rotating_backup to make.
class BackupStreamTest : public BackupFixture {
 protected:
  fs::path backup_file() const { return dirs.root() / "out" / "school.tarvenbackup"; }
  fs::path snapshots() const { return dirs.root() / "snaps"; }
  void SetUp() override { fs::create_directories(dirs.root() / "out"); }
};

TEST_F(BackupStreamTest, ExportOpensWithAOneShotReaderOfTheLayout) {
  // 3158073 bytes: three full pieces and a fourth of 12345 bytes, so both the joins between pieces
  // and a short last piece are covered.
  const auto database = put_database(3 * kMiB + 12345);
  ASSERT_TRUE(export_backup(dirs.app_dirs(), kStreamPass, backup_file().string(), kDb).ok());
  const auto file = test::read_bytes(backup_file());
  ASSERT_EQ(file.size(), database.size() + 50);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 6), (Bytes{'T', 'R', 'V', 'B', 1, 0}));
  // The salt is read from bytes 6 to 21 of the file, as a reader knowing just the passphrase would
  // have to do.
  const auto key = pbkdf2_by_hand(kStreamPass, Bytes(file.begin() + 6, file.begin() + 22));
  const auto plain = open_by_hand(key.data(), file);
  ASSERT_TRUE(plain.has_value());
  EXPECT_TRUE(*plain == database);
}

TEST_F(BackupStreamTest, SnapshotOpensWithAOneShotReaderOfTheLayout) {
  // One byte more than a full piece, so the second piece carries a single byte.
  const auto database = put_database(kMiB + 1);
  auto made = create_rotating_backup(dirs.app_dirs(), kDb, snapshots().string(), 3);
  ASSERT_TRUE(made.ok()) << made.error();
  const auto file = test::read_bytes(*made);
  // Version 1, key mode 1, and a salt of zeros. The device key is used directly, without
  // derivation, so the salt plays no part.
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 22),
            (Bytes{'T', 'R', 'V', 'B', 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  const auto key = test::read_bytes(dirs.data_dir() / ".device_backup_key");
  ASSERT_EQ(key.size(), 32u);
  const auto plain = open_by_hand(key.data(), file);
  ASSERT_TRUE(plain.has_value());
  EXPECT_TRUE(*plain == database);
}

TEST_F(BackupStreamTest, FilesSealedInOneShotImportByteForByte) {
  put_database(100, 1);
  // The sizes move the tag across the end of a piece. With 1 MiB - 16 bytes, ciphertext and tag
  // fill one piece exactly; with 1 MiB the whole tag falls into the next; with 1 MiB + 15 it
  // starts 15 bytes into the second. The smallest, 16, is just the SQLite header, which
  // sqlite_like_bytes needs as a minimum.
  for (const std::size_t size : {std::size_t{16}, kMiB - 16, kMiB, kMiB + 15, 2 * kMiB + 7}) {
    const auto database = sqlite_like_bytes(size, static_cast<std::uint32_t>(size));
    Bytes salt(16);
    RAND_bytes(salt.data(), 16);
    const auto key = pbkdf2_by_hand(kStreamPass, salt);
    test::write_bytes(backup_file(), seal_by_hand(key.data(), 0, salt, database));
    auto r = import_backup(dirs.app_dirs(), kStreamPass, backup_file().string(), kDb);
    ASSERT_TRUE(r.ok()) << size << ": " << r.error();
    EXPECT_TRUE(test::read_bytes(db_file()) == database) << size;
  }

  // A device snapshot, too.
  auto device_key = get_or_create_device_key(dirs.app_dirs());
  ASSERT_TRUE(device_key.ok());
  const auto database = sqlite_like_bytes(kMiB + 99, 4);
  // The file sits where a snapshot of this database would, but is sealed by hand with the stored
  // device key, mode 1 and the zero salt.
  const fs::path snap = snapshots() / (std::string(kDb) + "-1700000000000.tarvenbackup");
  fs::create_directories(snapshots());
  test::write_bytes(snap, seal_by_hand(device_key->data(), 1, Bytes(16, 0), database));
  auto r = import_rotating_backup(dirs.app_dirs(), snap.string(), kDb);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_TRUE(test::read_bytes(db_file()) == database);
}

TEST_F(BackupStreamTest, DamageFarFromTheTagChangesNothingAndLeavesNoStagingFile) {
  put_database(3 * kMiB);
  ASSERT_TRUE(export_backup(dirs.app_dirs(), kStreamPass, backup_file().string(), kDb).ok());
  const auto good = test::read_bytes(backup_file());
  // The live database now differs from the exported one, so an import that went through in spite
  // of the damage would be noticed.
  const auto live = put_database(5000, 8);
  test::write_bytes(companion("-wal"), {4, 2});
  // Every piece before the last reaches the staging file before the tag is checked.
  for (const std::size_t off : {std::size_t{34}, std::size_t{40} + kMiB, good.size() - 1}) {
    auto damaged = good;
    damaged[off] ^= 0x04;
    test::write_bytes(backup_file(), damaged);
    auto r = import_backup(dirs.app_dirs(), kStreamPass, backup_file().string(), kDb);
    ASSERT_FALSE(r.ok()) << off;
    EXPECT_EQ(r.error(), kWrongKeyText) << off;
    EXPECT_TRUE(test::read_bytes(db_file()) == live) << off;
    EXPECT_EQ(test::names_in(dirs.config_dir()),
              (std::vector<std::string>{"tarven-admin-1.db", "tarven-admin-1.db-wal"}))
        << off;
  }
}

// Sources that answer in small, uneven pieces: the tag may arrive split across reads.
TEST(BackupStreams, UnevenPiecesSealAndOpenTheSameBytes) {
  SecretKey key;
  RAND_bytes(key.data(), static_cast<int>(key.size()));
  const auto plain = test::pattern_bytes(kMiB + 4099, 9);
  // With pieces of 1 byte the 16-byte tag arrives in 16 reads, and with 15 it needs at least two.
  // 16 and 17 are the sizes that can just hold it. The last size exceeds a whole stream piece, so
  // there the buffer offered sets the limit.
  for (const std::size_t piece : {std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{17},
                                  std::size_t{4096}, kMiB + 3}) {
    const auto uneven = [piece](const Bytes& bytes) {
      // The source keeps a reference to the bytes, so they must outlive it. Its position is its
      // own, and each call of uneven starts again at the beginning.
      return [&bytes, piece,
              done = std::size_t{0}](std::span<std::uint8_t> out) mutable -> Result<std::size_t> {
        // Once everything has been handed out the minimum is 0, and a read of 0 bytes is how the
        // source reports its end.
        const std::size_t n = std::min({out.size(), piece, bytes.size() - done});
        std::memcpy(out.data(), bytes.data() + done, n);
        done += n;
        return n;
      };
    };
    Bytes file;
    auto sealed = encrypt_stream(key, Salt{}, KeyMode::device, std::nullopt, uneven(plain),
                                 [&](std::span<const std::uint8_t> b) -> Result<void> {
                                   file.insert(file.end(), b.begin(), b.end());
                                   return {};
                                 });
    ASSERT_TRUE(sealed.ok()) << piece;
    const auto by_hand = open_by_hand(key.data(), file);
    ASSERT_TRUE(by_hand.has_value()) << piece;
    EXPECT_TRUE(*by_hand == plain) << piece;

    // decrypt_stream gets the header as a separate argument, so its source starts at the
    // ciphertext and ends with the tag. The copy has a name because the source refers to it.
    const Bytes body(file.begin() + kHeaderSize, file.end());
    Bytes opened;
    auto r = decrypt_stream(key, std::span(file).first(kHeaderSize), {}, uneven(body),
                            [&](std::span<const std::uint8_t> b) -> Result<void> {
                              opened.insert(opened.end(), b.begin(), b.end());
                              return {};
                            });
    ASSERT_TRUE(r.ok()) << piece << ": " << r.error();
    EXPECT_TRUE(opened == plain) << piece;
  }
}

TEST(BackupStreams, SinkAndSourceFailuresArePassedOnUnchanged) {
  SecretKey key;
  const auto plain = test::pattern_bytes(5000, 2);
  std::size_t calls = 0;
  // This source fills the buffer each time and never reports an end, so the error from the second
  // write is the one thing that stops the sealing. Its text must come out without anything added.
  auto r = encrypt_stream(
      key, Salt{}, KeyMode::passphrase, std::nullopt,
      [&](std::span<std::uint8_t> out) -> Result<std::size_t> {
        std::fill(out.begin(), out.end(), 0);
        return out.size();
      },
      [&](std::span<const std::uint8_t>) -> Result<void> {
        if (++calls == 2) return make_error("disk full");
        return {};
      });
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "disk full");

  auto file = encrypt(key, plain, Salt{}, KeyMode::passphrase);
  ASSERT_TRUE(file.ok());
  // The header is a valid one, so decryption gets as far as its first read, and the failure there
  // must come back as it is.
  auto d = decrypt_stream(
      key, std::span(*file).first(kHeaderSize), {},
      [](std::span<std::uint8_t>) -> Result<std::size_t> { return make_error("read failed"); },
      [](std::span<const std::uint8_t>) -> Result<void> { return {}; });
  ASSERT_FALSE(d.ok());
  EXPECT_EQ(d.error(), "read failed");
}

}  // namespace
}  // namespace tvh::backup
