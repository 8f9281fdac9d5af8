#include "backup_commands.h"

#include <functional>
#include <optional>
#include <string>

#include "backup/passphrase_backup.h"
#include "backup/rotating_backups.h"
#include "host/core/args.h"
#include "host/core/file_reach.h"
#include "host/core/secret_wipe.h"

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

// Whose database the backup is ("owner": {userId, role}): written by an export, checked by an
// import, which restores a backup naming nobody only with "allowUnknownOwner".
struct OwnerArgs {
  std::optional<backup::BackupOwner> owner;
  bool allow_unknown = false;
};

Result<OwnerArgs> decode_owner(const host::Invocation& inv) {
  OwnerArgs out;
  if (auto it = inv.args.find("owner"); it != inv.args.end() && !it->is_null()) {
    const auto user = it->is_object() ? it->find("userId") : it->end();
    const auto role = it->is_object() ? it->find("role") : it->end();
    if (!it->is_object() || user == it->end() || role == it->end() || !user->is_string() ||
        !role->is_string())
      return make_error(
          host::invalid_args_text(inv.command, "owner", "expected {userId, role} texts"));
    out.owner = backup::BackupOwner{user->get<std::string>(), role->get<std::string>()};
  }
  auto allow = decode_arg<std::optional<bool>>(inv, "allowUnknownOwner");
  if (!allow) return std::move(allow).take_error();
  out.allow_unknown = allow->value_or(false);
  return out;
}

// The work of export_backup or import_backup on a path already checked, given the passphrase,
// the database name and its owner.
using PassphraseWork =
    std::function<Result<void>(const host::AppDirs& dirs, std::string_view passphrase,
                               std::string_view db_name, const OwnerArgs& owner)>;
// Checks the page's path and binds it into the work, or refuses it.
using PathToWork = Result<PassphraseWork> (*)(host::AppHandle& app, const std::string& path);

// export_backup and import_backup: {passphrase, <path key>, dbName, owner?,
// allowUnknownOwner?}, answered with null.
void passphrase_command(host::Invocation& inv, host::AppHandle& app, const char* path_key,
                        PathToWork path_to_work) {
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
  auto owner = decode_owner(inv);
  if (!owner) return inv.responder.reject(owner.error());
  auto work = path_to_work(app, *path);
  if (!work) return inv.responder.reject(work.error());
  on_blocking_pool(
      inv, app,
      [secret, work = std::move(*work), dirs = app.dirs(), db = *db, owner = std::move(*owner)] {
        return as_json(work(dirs, secret->get(), db, owner));
      });
}

const host::FsScope& picks(host::AppHandle& app) { return *host::fs_scope(app.state()); }

Result<std::filesystem::path> reachable(host::AppHandle& app, const std::string& path) {
  return host::reach_path(picks(app), app.dirs(), path);
}

Result<PassphraseWork> export_to(host::AppHandle& app, const std::string& dest_path) {
  auto target = host::reach_write_target(picks(app), app.dirs(), dest_path);
  if (!target) return std::move(target).take_error();
  return PassphraseWork([target = *target](const host::AppDirs& dirs, std::string_view passphrase,
                                           std::string_view db_name, const OwnerArgs& owner) {
    return backup::export_backup(dirs, passphrase, target.path.string(), db_name, target.existing,
                                 owner.owner);
  });
}

Result<PassphraseWork> import_from(host::AppHandle& app, const std::string& src_path) {
  auto source = reachable(app, src_path);
  if (!source) return std::move(source).take_error();
  return PassphraseWork(
      [source = source->string()](const host::AppDirs& dirs, std::string_view passphrase,
                                  std::string_view db_name, const OwnerArgs& owner) {
        return backup::import_backup(dirs, passphrase, source, db_name,
                                     {owner.owner, owner.allow_unknown});
      });
}

}  // namespace

void export_backup_command(host::Invocation& inv, host::AppHandle& app) {
  passphrase_command(inv, app, "destPath", &export_to);
}

void import_backup_command(host::Invocation& inv, host::AppHandle& app) {
  passphrase_command(inv, app, "srcPath", &import_from);
}

void create_rotating_backup_command(host::Invocation& inv, host::AppHandle& app) {
  auto db = decode_arg<std::string>(inv, "dbName");
  if (!db) return inv.responder.reject(db.error());
  auto dir = decode_arg<std::string>(inv, "backupsDir");
  if (!dir) return inv.responder.reject(dir.error());
  auto keep = decode_arg<std::uint64_t>(inv, "keepCount");
  if (!keep) return inv.responder.reject(keep.error());
  auto folder = reachable(app, *dir);
  if (!folder) return inv.responder.reject(folder.error());
  on_blocking_pool(
      inv, app,
      [dirs = app.dirs(), db = *db, dir = folder->string(), keep = *keep]() -> Result<Json> {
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
  auto folder = reachable(app, *dir);
  if (!folder) return inv.responder.reject(folder.error());
  auto infos = backup::list_rotating_backups(*db, folder->string());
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
  auto source = reachable(app, *src);
  if (!source) return inv.responder.reject(source.error());
  on_blocking_pool(inv, app, [dirs = app.dirs(), src = source->string(), db = *db] {
    return as_json(backup::import_rotating_backup(dirs, src, db));
  });
}

}  // namespace tvh::app
