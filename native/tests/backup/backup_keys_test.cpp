/*
 * Checks the two sources of backup keys: one derived from a passphrase and a salt, the other a
 * random 32-byte file in the application's data directory. The derivation is compared with a
 * second implementation built from plain HMAC calls. The device key tests follow the key file
 * through creation, reuse, replacement, concurrent first use and failure. Across these, the key a
 * caller receives must equal the bytes on disk, because a snapshot sealed with any other key could
 * not be opened later.
 */
#include "backup/backup_keys.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sys/stat.h>

#include <cstring>
#include <thread>

#include "support/temp_dirs.h"

namespace tvh::backup {
namespace {
namespace fs = std::filesystem;

// The derivation written out round by round, independent of the library's PBKDF2.
std::vector<std::uint8_t> pbkdf2_by_hand(const std::string& pass, const Salt& salt) {
  // PBKDF2 starts from the salt followed by a four-byte big-endian block number. That is 16 + 4 =
  // 20 bytes with a 1 in the last. One SHA-256 block already gives the 32 bytes needed, so no
  // second block is computed.
  std::uint8_t block[20] = {};
  std::memcpy(block, salt.data(), salt.size());
  block[19] = 1;
  std::uint8_t u[32];
  unsigned len = 0;
  HMAC(EVP_sha256(), pass.data(), static_cast<int>(pass.size()), block, sizeof block, u, &len);
  std::vector<std::uint8_t> t(u, u + 32);
  // The first HMAC above counts as round one, so starting at 1 gives 210000 rounds in total. Each
  // round hashes the previous output, and the key is the XOR of all the outputs.
  for (int i = 1; i < 210000; ++i) {
    std::uint8_t next[32];
    HMAC(EVP_sha256(), pass.data(), static_cast<int>(pass.size()), u, 32, next, &len);
    std::memcpy(u, next, 32);
    for (int k = 0; k < 32; ++k) t[k] ^= u[k];
  }
  return t;
}

TEST(PassphraseKey, MatchesTheRoundByRoundDerivation) {
  Salt salt;
  for (std::size_t i = 0; i < salt.size(); ++i) salt[i] = static_cast<std::uint8_t>(i * 7);
  // The 100-byte passphrase is longer than the 64-byte HMAC block of SHA-256, so HMAC hashes it
  // first. The 13-byte one is used as it is.
  for (const std::string& pass : {std::string("correct horse"), std::string(100, 'p')}) {
    const SecretKey key = derive_key_from_passphrase(pass, salt);
    EXPECT_EQ(std::vector<std::uint8_t>(key.data(), key.data() + 32), pbkdf2_by_hand(pass, salt))
        << pass.size();
  }
}

// The salts differ in their last byte alone, so a derivation that dropped the end of the salt
// would fail here.
TEST(PassphraseKey, SaltChangesTheKey) {
  Salt a{}, b{};
  b[15] = 1;
  EXPECT_FALSE(derive_key_from_passphrase("passphrase", a) ==
               derive_key_from_passphrase("passphrase", b));
}

class DeviceKeyTest : public ::testing::Test {
 protected:
  test::TempDirs dirs;
  fs::path key_file() const { return dirs.data_dir() / ".device_backup_key"; }
};

TEST_F(DeviceKeyTest, CreatedOnceOwnerOnlyAndReused) {
  auto first = get_or_create_device_key(dirs.app_dirs());
  ASSERT_TRUE(first.ok()) << first.error();
  const auto stored = test::read_bytes(key_file());
  ASSERT_EQ(stored.size(), 32u);
  EXPECT_EQ(stored, std::vector<std::uint8_t>(first->data(), first->data() + 32));
  struct stat st {};
  ASSERT_EQ(::stat(key_file().c_str(), &st), 0);
  // The mask drops the file type bits, leaving the permissions: read and write for the owner,
  // nothing for group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  auto second = get_or_create_device_key(dirs.app_dirs());
  ASSERT_TRUE(second.ok());
  EXPECT_TRUE(*first == *second);
}

TEST_F(DeviceKeyTest, WrongLengthFileIsReplacedByAFreshKey) {
  // One byte short, one byte long and empty: a file of any of these lengths does not count as a
  // key. The 32 bytes found afterwards prove the replacement, since none of the old files had that
  // length.
  for (std::size_t len : {31u, 33u, 0u}) {
    const auto old = test::pattern_bytes(len, static_cast<std::uint32_t>(len) + 5);
    test::write_bytes(key_file(), old);
    auto key = get_or_create_device_key(dirs.app_dirs());
    ASSERT_TRUE(key.ok()) << key.error();
    const auto stored = test::read_bytes(key_file());
    ASSERT_EQ(stored.size(), 32u) << len;
    EXPECT_EQ(stored, std::vector<std::uint8_t>(key->data(), key->data() + 32));
  }
}

// Eight threads race to create a missing key, twenty times over. A thread that came away with a
// key another thread then overwrote would seal snapshots nobody can open, so all eight must hold
// what the file ends up with.
TEST_F(DeviceKeyTest, ConcurrentFirstUseEndsWithOneSharedKey) {
  for (int round = 0; round < 20; ++round) {
    fs::remove(key_file());
    constexpr int kThreads = 8;
    std::vector<std::optional<SecretKey>> keys(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
      // The index is captured by value because the loop goes on changing it. Each thread writes
      // its own slot, so no lock is needed, and the slots are read after the joins.
      threads.emplace_back([&, i] {
        auto k = get_or_create_device_key(dirs.app_dirs());
        if (k) keys[i] = *k;
      });
    }
    for (auto& t : threads) t.join();
    const auto stored = test::read_bytes(key_file());
    ASSERT_EQ(stored.size(), 32u);
    for (int i = 0; i < kThreads; ++i) {
      ASSERT_TRUE(keys[i].has_value()) << i;
      EXPECT_EQ(std::vector<std::uint8_t>(keys[i]->data(), keys[i]->data() + 32), stored)
          << "round " << round << " thread " << i;
    }
  }
}

TEST_F(DeviceKeyTest, DirectoryFailuresNameTheirCause) {
  // The key is found through the directories the application resolved, not the environment:
  // without a data directory there is nowhere to look.
  host::AppDirs none = dirs.app_dirs();
  none.data_dir.clear();
  none.local_data_dir.clear();
  auto unresolved = get_or_create_device_key(none);
  ASSERT_FALSE(unresolved.ok());
  EXPECT_EQ(unresolved.error(),
            "Could not resolve app data directory: no data directory is known for this user");

  // A regular file where a parent folder should be.
  test::write_bytes(dirs.root() / "blocker", {1});
  host::AppDirs blocked = dirs.app_dirs();
  blocked.data_dir = dirs.root() / "blocker" / "velmora.tarvenhall.admin";
  auto uncreatable = app_data_dir(blocked);
  ASSERT_FALSE(uncreatable.ok());
  // Finding the prefix at position 0 means the text starts with it. The rest comes from the system
  // and is not pinned.
  EXPECT_EQ(uncreatable.error().rfind("Could not create app data directory: ", 0), 0u)
      << uncreatable.error();
}

TEST_F(DeviceKeyTest, TheEnvironmentIsNotConsulted) {
  // Variables that point elsewhere change nothing: the handed-in directories decide.
  ::setenv("XDG_DATA_HOME", (dirs.root() / "elsewhere").c_str(), 1);
  // The key has to land in the data directory that was handed in, and the other folder must not
  // even be created.
  auto key = get_or_create_device_key(dirs.app_dirs());
  ASSERT_TRUE(key.ok()) << key.error();
  EXPECT_TRUE(fs::exists(key_file()));
  EXPECT_FALSE(fs::exists(dirs.root() / "elsewhere"));
}

TEST_F(DeviceKeyTest, UnwritableKeyIsReported) {
  // A folder in the key file's place can be neither read as a key nor replaced by one.
  fs::create_directories(key_file() / "inside");
  auto key = get_or_create_device_key(dirs.app_dirs());
  ASSERT_FALSE(key.ok());
  EXPECT_EQ(key.error().rfind("Could not write device backup key: ", 0), 0u) << key.error();
}

}  // namespace
}  // namespace tvh::backup
