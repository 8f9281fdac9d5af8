#include "backup_commands.h"

#include <openssl/crypto.h>

#include <string>

#include "backup/passphrase_backup.h"
#include "backup/rotating_backups.h"
#include "host/args.h"

namespace tvh::app {
namespace {

using host::decode_arg;

// The passphrase leaves memory as soon as the key is derived: the decoded copy is wiped by
// its owner below, and the copy inside the call's arguments is wiped here.
void wipe_passphrase_argument(host::Invocation& inv) {
  auto it = inv.args.find("passphrase");
  if (it == inv.args.end() || !it->is_string()) return;
  auto& text = it->get_ref<std::string&>();
  OPENSSL_cleanse(text.data(), text.size());
  text.clear();
}

class WipedString {
 public:
  explicit WipedString(std::string s) : s_(std::move(s)) {}
  WipedString(const WipedString&) = delete;
  WipedString& operator=(const WipedString&) = delete;
  ~WipedString() { OPENSSL_cleanse(s_.data(), s_.size()); }
  const std::string& get() const { return s_; }

 private:
  std::string s_;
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

using PassphraseWork = Result<void> (*)(std::string_view passphrase, std::string_view path,
                                        std::string_view db_name);

// export_backup and import_backup: {passphrase, <path key>, dbName}, answered with null.
void passphrase_command(host::Invocation& inv, host::AppHandle& app, const char* path_key,
                        PassphraseWork work) {
  auto passphrase = decode_arg<std::string>(inv, "passphrase");
  wipe_passphrase_argument(inv);
  if (!passphrase) return inv.responder.reject(passphrase.error());
  // Copied, then the decoded text is wiped: a short string moved out would leave its bytes
  // behind in the small-string buffer.
  auto secret = std::make_shared<WipedString>(*passphrase);
  OPENSSL_cleanse(passphrase->data(), passphrase->size());
  auto path = decode_arg<std::string>(inv, path_key);
  if (!path) return inv.responder.reject(path.error());
  auto db = decode_arg<std::string>(inv, "dbName");
  if (!db) return inv.responder.reject(db.error());
  on_blocking_pool(inv, app, [secret, work, path = *path, db = *db] {
    return as_json(work(secret->get(), path, db));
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
  on_blocking_pool(inv, app, [db = *db, dir = *dir, keep = *keep]() -> Result<Json> {
    auto path = backup::create_rotating_backup(db, dir, keep);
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
  on_blocking_pool(inv, app, [src = *src, db = *db] {
    return as_json(backup::import_rotating_backup(src, db));
  });
}

}  // namespace tvh::app
