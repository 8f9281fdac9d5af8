/*
 * Moves a database file and its companions to a free, time-stamped name in the same folder. The
 * target name is settled first, then the companions move, and the main file goes last. The service
 * closes its own connection to the file before calling this.
 */
#include "set_aside.h"

#include <chrono>
#include <ctime>
#include <system_error>

namespace tvh::host::sql {
namespace {

std::string utc_stamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

std::filesystem::path with_suffix(const std::filesystem::path& file, const char* suffix) {
  return file.string() + suffix;
}

}  // namespace

Result<std::string> set_database_aside(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec))
    return make_error("there is no database file " + file.string() + " to set aside");
  const std::string base = file.stem().string() + ".damaged-" + utc_stamp();
  std::filesystem::path target = file.parent_path() / (base + ".db");
  // Two set aside within the same second keep both.
  for (int n = 2; std::filesystem::exists(target, ec); ++n)
    target = file.parent_path() / (base + "-" + std::to_string(n) + ".db");
  // SQLite finds a log by the main file's full name plus the suffix, so the companions take the
  // new name too. If one cannot be moved, the main file still has its old name.
  for (const char* suffix : {"-wal", "-shm"}) {
    const auto companion = with_suffix(file, suffix);
    if (!std::filesystem::exists(companion, ec)) continue;
    std::filesystem::rename(companion, with_suffix(target, suffix), ec);
    if (ec) return make_error("could not set aside " + companion.string() + ": " + ec.message());
  }
  std::filesystem::rename(file, target, ec);
  if (ec) return make_error("could not set aside " + file.string() + ": " + ec.message());
  return target.string();
}

}  // namespace tvh::host::sql
