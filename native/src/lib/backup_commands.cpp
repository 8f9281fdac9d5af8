#include "backup_commands.h"

#include <string>

#include "backup/passphrase_backup.h"
#include "backup/rotating_backups.h"
#include "host/args.h"
#include "host/secret_wipe.h"

namespace tvh::app {
namespace {

using host::decode_arg;

// Where a backup passphrase lives in this process, and who wipes each copy:
//   1. the bridge's JSON text of the call and the value parsed from it: the bridge, when its
//      message handler returns (host/bridge.cpp);
//   2. the "passphrase" string in the call's arguments, which the dispatcher moved into this
//      task rather than copied: wiped here as soon as it has been copied into the Secret;
//   3. the decoded string, the Secret's own copy and the only one the work uses: wiped by the
//      Secret's destructor when the work on the blocking pool has ended.
// The text is copied from the arguments into the Secret directly, with no temporary string
// in between. Out of reach: the page's own JavaScript string, and scratch memory the JSON
// parser or the allocator gave back while the text was read.
class Secret {
 public:
  // Copies straight from `text` into its own buffer: a by-value parameter moved in would
  // leave the bytes of a short string behind in the parameter's inline buffer.
  explicit Secret(const std::string& text) : text_(text) {}
  Secret(const Secret&) = delete;
  Secret& operator=(const Secret&) = delete;
  ~Secret() { host::wipe(text_); }
  const std::string& get() const { return text_; }

 private:
  std::string text_;
};

// Answers with `work`'s result, run on the blocking pool: whole-file encryption must not
// hold a worker that other commands are waiting for.
template <typename Work>
void on_blocking_pool(host::Invocation& inv, host::AppHandle& app, Work work) {
  app.blocking().post(
      [reply = inv.responder, work = std::move(work)]() mutable { reply.answer(work()); });
}

Result<Json> as_json(Result<void> r) {
  if (!r) return std::move(r).take_error();
  return Json(nullptr);
}

using PassphraseWork = Result<void> (*)(const host::AppDirs& dirs, std::string_view passphrase,
                                        std::string_view path, std::string_view db_name);

// export_backup and import_backup: {passphrase, <path key>, dbName}, answered with null.
void passphrase_command(host::Invocation& inv, host::AppHandle& app, const char* path_key,
                        PassphraseWork work) {
  auto given = inv.args.find("passphrase");
  if (given == inv.args.end() || !given->is_string()) {
    // Not a text, so not a secret: decoding only words the refusal.
    auto refused = decode_arg<std::string>(inv, "passphrase");
    return inv.responder.reject(refused ? "the passphrase is missing" : refused.error());
  }
  auto secret = std::make_shared<Secret>(given->get_ref<const std::string&>());
  host::wipe(given->get_ref<std::string&>());
  auto path = decode_arg<std::string>(inv, path_key);
  if (!path) return inv.responder.reject(path.error());
  auto db = decode_arg<std::string>(inv, "dbName");
  if (!db) return inv.responder.reject(db.error());
  on_blocking_pool(inv, app, [secret, work, dirs = app.dirs(), path = *path, db = *db] {
    return as_json(work(dirs, secret->get(), path, db));
  });
}

}  // namespace

void export_backup_command(host::Invocation& inv, host::AppHandle& app) {
  passphrase_command(inv, app, "destPath", &backup::export_backup);
}

void import_backup_command(host::Invocation& inv, host::AppHandle& app) {
  passphrase_command(inv, app, "srcPath", &backup::import_backup);
}

void create_rotating_backup_command(host::Invocation& inv, host::AppHandle& app) {
  auto db = decode_arg<std::string>(inv, "dbName");
  if (!db) return inv.responder.reject(db.error());
  auto dir = decode_arg<std::string>(inv, "backupsDir");
  if (!dir) return inv.responder.reject(dir.error());
  auto keep = decode_arg<std::uint64_t>(inv, "keepCount");
  if (!keep) return inv.responder.reject(keep.error());
  on_blocking_pool(inv, app,
                   [dirs = app.dirs(), db = *db, dir = *dir, keep = *keep]() -> Result<Json> {
                     auto path = backup::create_rotating_backup(dirs, db, dir, keep);
                     if (!path) return std::move(path).take_error();
                     return Json(*path);
                   });
}

void list_rotating_backups_command(host::Invocation& inv, host::AppHandle& app) {
  auto db = decode_arg<std::string>(inv, "dbName");
  if (!db) return inv.responder.reject(db.error());
  auto dir = decode_arg<std::string>(inv, "backupsDir");
  if (!dir) return inv.responder.reject(dir.error());
  auto infos = backup::list_rotating_backups(*db, *dir);
  if (!infos) return inv.responder.reject(infos.error());
  Json out = Json::array();
  for (const auto& info : *infos) out.push_back(backup::to_json(info));
  inv.responder.resolve(std::move(out));
}

void import_rotating_backup_command(host::Invocation& inv, host::AppHandle& app) {
  auto src = decode_arg<std::string>(inv, "srcPath");
  if (!src) return inv.responder.reject(src.error());
  auto db = decode_arg<std::string>(inv, "dbName");
  if (!db) return inv.responder.reject(db.error());
  on_blocking_pool(inv, app, [dirs = app.dirs(), src = *src, db = *db] {
    return as_json(backup::import_rotating_backup(dirs, src, db));
  });
}

}  // namespace tvh::app
