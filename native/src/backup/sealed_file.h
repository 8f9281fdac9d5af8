#pragma once
// Writing a backup file: the database is sealed piece by piece straight into a durable
// temporary file, which takes the target's name only once it is complete and on disk.

#include <filesystem>
#include <string>

#include "backup_format.h"
#include "backup_sources.h"
#include "host/core/durable_file.h"
#include "host/core/result.h"
#include "secret_key.h"

namespace tvh::backup {

// Replaces `target`, or with `keep` fails when something has taken its name meanwhile. Read
// errors carry the source's own sentence, write errors `write_error_prefix` in front of the
// operating system's description.
Result<void> write_sealed_file(SourceFile& database, const SecretKey& key, const Salt& salt,
                               KeyMode mode, const std::filesystem::path& target,
                               host::Existing existing, const std::string& write_error_prefix,
                               const std::optional<BackupOwner>& owner = std::nullopt);

}  // namespace tvh::backup
