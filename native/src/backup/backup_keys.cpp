#include "backup_keys.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/file.h>

#include <cerrno>
#include <system_error>

#include "file_bytes.h"
#include "host/core/durable_file.h"
#include "host/core/os_error.h"
#include "host/core/unique_fd.h"

namespace tvh::backup {
namespace fs = std::filesystem;

namespace {

constexpr char kWriteKeyPrefix[] = "Could not write device backup key: ";
constexpr char kLockFileName[] = ".device_backup_key.lock";

// The stored key when the file holds exactly 32 bytes; a read failure counts as "no key".
std::optional<SecretKey> read_device_key(const fs::path& file) {
  auto bytes = read_file_bytes(file);
  if (!bytes) return std::nullopt;
  std::optional<SecretKey> key;
  if (bytes->size() == SecretKey::kSize) {
    key.emplace();
    std::copy(bytes->begin(), bytes->end(), key->data());
  }
  OPENSSL_cleanse(bytes->data(), bytes->size());
  return key;
}

}  // namespace

Result<fs::path> app_data_dir(const host::AppDirs& dirs) {
  if (dirs.data_dir.empty()) {
    return make_error(
        "Could not resolve app data directory: no data directory is known for this user");
  }
  std::error_code ec;
  fs::create_directories(dirs.data_dir, ec);
  if (ec) return make_error("Could not create app data directory: " + ec.message());
  return dirs.data_dir;
}

SecretKey derive_key_from_passphrase(std::string_view passphrase, const Salt& salt) {
  SecretKey key;
  // Cannot fail for these parameters (valid digest, positive iterations and length).
  PKCS5_PBKDF2_HMAC(passphrase.data(), static_cast<int>(passphrase.size()), salt.data(),
                    static_cast<int>(salt.size()), kPbkdf2Iterations, EVP_sha256(),
                    static_cast<int>(key.size()), key.data());
  return key;
}

Result<SecretKey> get_or_create_device_key(const host::AppDirs& dirs) {
  auto dir = app_data_dir(dirs);
  if (!dir) return std::move(dir).take_error();
  const fs::path key_file = *dir / kDeviceKeyFileName;
  if (auto key = read_device_key(key_file)) return *key;

  // Someone else may be creating the key right now: wait for them and read again, so both
  // callers use the same key instead of each writing its own.
  host::UniqueFd lock(::open((*dir / kLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (!lock) return make_error(kWriteKeyPrefix + host::os_error_text(errno));
  while (::flock(lock.get(), LOCK_EX) != 0) {
    if (errno != EINTR) return make_error(kWriteKeyPrefix + host::os_error_text(errno));
  }
  if (auto key = read_device_key(key_file)) return *key;

  SecretKey key;
  if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
    return make_error(std::string(kWriteKeyPrefix) + "the random source is unavailable");
  }
  Bytes bytes(key.data(), key.data() + key.size());
  // Only this user may read the key: anyone holding it can open every snapshot.
  auto written = host::write_file_durably(key_file, bytes, host::Existing::replace, 0600);
  OPENSSL_cleanse(bytes.data(), bytes.size());
  if (!written) return make_error(kWriteKeyPrefix + written.error());
  return key;
}

}  // namespace tvh::backup
