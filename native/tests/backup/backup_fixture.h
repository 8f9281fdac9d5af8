#pragma once
// A temporary application with one database file "<kDb>.db" in its configuration folder.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "support/temp_dirs.h"

namespace tvh::backup {

inline constexpr char kDb[] = "tarven-admin-1";

// Starts with the SQLite header, as every database file does.
inline std::vector<std::uint8_t> sqlite_like_bytes(std::size_t n, std::uint32_t seed) {
  auto bytes = test::pattern_bytes(n, seed);
  std::memcpy(bytes.data(), "SQLite format 3", 16);
  return bytes;
}

class BackupFixture : public ::testing::Test {
 protected:
  test::TempDirs dirs;
  std::filesystem::path db_file() const { return dirs.config_dir() / (std::string(kDb) + ".db"); }
  std::filesystem::path companion(const char* suffix) const {
    return std::filesystem::path(db_file().string() + suffix);
  }
  std::vector<std::uint8_t> put_database(std::size_t n = 20000, std::uint32_t seed = 11) {
    auto bytes = sqlite_like_bytes(n, seed);
    test::write_bytes(db_file(), bytes);
    return bytes;
  }
};

}  // namespace tvh::backup
