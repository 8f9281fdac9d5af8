/*
 * Runs the backup commands through the real command table against a FakeApp whose folders live in
 * a temporary directory. Tests put a recognisable database in place, grant paths through the
 * file-system scope as a dialog would, send a command and wait for its answer, then compare the
 * bytes on disk. They overwrite the database between export and import, so a restore can only pass
 * by really bringing the old content back. Refusals are checked for their text and for leaving the
 * files untouched.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "command_call.h"
#include "host/core/fs_scope.h"
#include "lib/backup_commands.h"
#include "support/temp_dirs.h"

namespace tvh::app {
namespace {
namespace fs = std::filesystem;

class BackupCommandsTest : public ::testing::Test {
 protected:
  test::TempDirs dirs;
  test::FakeApp app{dirs.app_dirs()};
  fs::path db_file() const { return dirs.config_dir() / "tarven-admin-1.db"; }
  std::vector<std::uint8_t> put_database() {
    auto bytes = test::pattern_bytes(4096, 8);
    // The literal has 15 characters, so copying 16 bytes includes its terminating NUL; together
    // they are the magic string at the start of every SQLite 3 file.
    std::memcpy(bytes.data(), "SQLite format 3", 16);
    test::write_bytes(db_file(), bytes);
    return bytes;
  }
  Result<Json> run(const std::string& command, Json args) {
    auto c = send(app, command, std::move(args));
    // An EXPECT, because gtest's ASSERT macros return without a value and so cannot be used in a
    // function that returns a result.
    EXPECT_TRUE(c->handled) << command;
    return c->answer.wait();
  }
  // What the dialog plugin records when the user picks a file or a folder.
  std::string pick(const fs::path& path, bool folder = false) {
    // The grant goes into the same app state the commands run with, so it must come before the
    // command that uses the path.
    host::fs_scope(app.state())->allow(path, folder);
    return path.string();
  }
};

TEST_F(BackupCommandsTest, ExportAndImportAnswerNullAndRestoreTheFile) {
  const auto original = put_database();
  const std::string backup = pick(dirs.root() / "b.tarvenbackup");
  auto exported = run(
      "export_backup",
      {{"passphrase", "a good passphrase"}, {"destPath", backup}, {"dbName", "tarven-admin-1"}});
  ASSERT_TRUE(exported.ok()) << exported.error();
  // Comparing with nullptr checks for a JSON null, the answer of a command that succeeds with
  // nothing to return.
  EXPECT_EQ(*exported, nullptr);
  test::write_bytes(db_file(), {1, 2, 3});
  auto imported =
      run("import_backup",
          {{"passphrase", "a good passphrase"}, {"srcPath", backup}, {"dbName", "tarven-admin-1"}});
  ASSERT_TRUE(imported.ok()) << imported.error();
  EXPECT_EQ(*imported, nullptr);
  EXPECT_EQ(test::read_bytes(db_file()), original);

  auto wrong =
      run("import_backup",
          {{"passphrase", "another one"}, {"srcPath", backup}, {"dbName", "tarven-admin-1"}});
  ASSERT_FALSE(wrong.ok());
  EXPECT_EQ(wrong.error(), "Wrong passphrase, or the backup file is corrupted.");
}

TEST_F(BackupCommandsTest, AnotherPersonsBackupIsRefusedInWordsAndOneNamingNobodyIsAskedAbout) {
  const auto theirs = put_database();
  const std::string backup = pick(dirs.root() / "teacher.tarvenbackup");
  const Json teacher = {{"userId", "t1"}, {"role", "teacher"}};
  const Json admin = {{"userId", "1"}, {"role", "admin"}};
  auto exported = run("export_backup", {{"passphrase", "a good passphrase"},
                                        {"destPath", backup},
                                        {"dbName", "tarven-admin-1"},
                                        {"owner", teacher}});
  ASSERT_TRUE(exported.ok()) << exported.error();
  test::write_bytes(db_file(), {1, 2, 3});

  // allowUnknownOwner is set on purpose: it covers only backups that name no owner, and must not
  // let one through that names somebody else.
  auto refused = run("import_backup", {{"passphrase", "a good passphrase"},
                                       {"srcPath", backup},
                                       {"dbName", "tarven-admin-1"},
                                       {"owner", admin},
                                       {"allowUnknownOwner", true}});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(),
            "This backup holds another person's data, not yours, so it was not restored. Only a "
            "backup made from your own data can be restored here.");
  // The three bytes written before the import are still there, so the refusal came before the
  // database was replaced.
  EXPECT_EQ(test::read_bytes(db_file()), (std::vector<std::uint8_t>{1, 2, 3}));

  // A file written without an owner, as earlier versions did.
  const std::string older = pick(dirs.root() / "older.tarvenbackup");
  test::write_bytes(db_file(), theirs);
  ASSERT_TRUE(
      run("export_backup",
          {{"passphrase", "a good passphrase"}, {"destPath", older}, {"dbName", "tarven-admin-1"}})
          .ok());
  test::write_bytes(db_file(), {4, 5});
  // These arguments are sent three times: first without consent, which is refused; then with
  // allowUnknownOwner, which restores; and last with an owner of the wrong type.
  Json args = {{"passphrase", "a good passphrase"},
               {"srcPath", older},
               {"dbName", "tarven-admin-1"},
               {"owner", admin}};
  auto asked = run("import_backup", args);
  ASSERT_FALSE(asked.ok());
  EXPECT_EQ(asked.error(),
            "This backup was made by an earlier version and does not say whose data it holds.");
  EXPECT_EQ(test::read_bytes(db_file()), (std::vector<std::uint8_t>{4, 5}));
  args["allowUnknownOwner"] = true;
  auto agreed = run("import_backup", args);
  ASSERT_TRUE(agreed.ok()) << agreed.error();
  EXPECT_EQ(test::read_bytes(db_file()), theirs);

  // The owner is given as text instead of an object with userId and role. Only the mention of the
  // key is checked, not the whole message.
  args["owner"] = "admin";
  auto malformed = run("import_backup", args);
  ASSERT_FALSE(malformed.ok());
  EXPECT_NE(malformed.error().find("owner"), std::string::npos) << malformed.error();
}

TEST_F(BackupCommandsTest, SnapshotCommandsAnswerPathListAndNull) {
  const auto original = put_database();
  // This folder lies under the application's own data directory, so no pick() is needed for it or
  // for the snapshot restored from it below.
  const std::string folder = (dirs.data_dir() / "backups").string();
  auto created = run("create_rotating_backup",
                     {{"dbName", "tarven-admin-1"}, {"backupsDir", folder}, {"keepCount", 3}});
  ASSERT_TRUE(created.ok()) << created.error();
  ASSERT_TRUE(created->is_string());
  EXPECT_TRUE(fs::exists(created->get<std::string>()));

  auto listed =
      run("list_rotating_backups", {{"dbName", "tarven-admin-1"}, {"backupsDir", folder}});
  ASSERT_TRUE(listed.ok()) << listed.error();
  ASSERT_TRUE(listed->is_array());
  ASSERT_EQ(listed->size(), 1u);
  EXPECT_EQ((*listed)[0]["path"], *created);
  // The listed size is that of the snapshot file, not of the database: 4096 bytes of database give
  // 4146.
  EXPECT_EQ((*listed)[0]["sizeBytes"], original.size() + 50);

  test::write_bytes(db_file(), {9});
  // Unlike import_backup, this command is sent without a passphrase.
  auto restored =
      run("import_rotating_backup", {{"srcPath", *created}, {"dbName", "tarven-admin-1"}});
  ASSERT_TRUE(restored.ok()) << restored.error();
  EXPECT_EQ(*restored, nullptr);
  EXPECT_EQ(test::read_bytes(db_file()), original);
}

TEST_F(BackupCommandsTest, KeepCountMustBeANonNegativeIntegerAndNothingIsCreated) {
  put_database();
  const fs::path folder = dirs.root() / "snaps";
  // One value for each way to miss a non-negative integer: text, a negative number and a fraction.
  for (const Json& keep : {Json("5"), Json(-1), Json(2.5)}) {
    auto r =
        run("create_rotating_backup",
            {{"dbName", "tarven-admin-1"}, {"backupsDir", folder.string()}, {"keepCount", keep}});
    ASSERT_FALSE(r.ok()) << keep.dump();
    // rfind with start position 0 can match only at the beginning, so a result of 0 means the text
    // starts with this prefix. The rest of the message is left open because it differs by value.
    EXPECT_EQ(r.error().rfind("invalid args `keepCount` for command `create_rotating_backup`: ", 0),
              0u)
        << r.error();
  }
  // Decoding has to finish before any side effect: a bad keepCount leaves neither the snapshot
  // folder nor the key file behind.
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_FALSE(fs::exists(dirs.data_dir() / ".device_backup_key"));
}

TEST_F(BackupCommandsTest, ArgumentsAreDecodedInTableOrder) {
  // Every argument is missing here, yet only passphrase is reported, because decoding stops at the
  // first failure.
  auto r = run("export_backup", Json::object());
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(),
            "invalid args `passphrase` for command `export_backup`: command export_backup missing "
            "required key passphrase");
  r = run("import_rotating_backup", {{"dbName", "x"}});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(),
            "invalid args `srcPath` for command `import_rotating_backup`: command "
            "import_rotating_backup missing required key srcPath");
}

TEST_F(BackupCommandsTest, ThePassphraseInTheArgumentsIsWipedOnceRead) {
  put_database();
  const std::string backup = pick(dirs.root() / "b.tarvenbackup");
  test::Answer answer;
  // The invocation is built by hand and the command function called directly, because dispatching
  // to a worker moves the arguments out and the test could no longer look at them.
  host::Invocation inv{
      "export_backup",
      {{"passphrase", "a good passphrase"}, {"destPath", backup}, {"dbName", "tarven-admin-1"}},
      answer.responder(),
      {}};
  // The buffer the argument's text lives in, to see the bytes themselves overwritten.
  const std::string& given = inv.args["passphrase"].get_ref<const std::string&>();
  // Pointer and length are taken before the call, since the string is empty afterwards. Reading
  // through the pointer later relies on the string keeping its buffer while inv is alive.
  const char* bytes = given.data();
  const std::size_t size = given.size();
  export_backup_command(inv, app);
  EXPECT_EQ(inv.args["passphrase"], "");
  // An empty string alone would not prove the wipe, as clearing may leave the old characters in
  // memory; each of the 17 bytes must be zero.
  for (std::size_t i = 0; i < size; ++i) EXPECT_EQ(bytes[i], '\0') << i;
  // The work still had the passphrase: the backup opens with it.
  ASSERT_TRUE(answer.wait().ok());
  EXPECT_TRUE(
      run("import_backup",
          {{"passphrase", "a good passphrase"}, {"srcPath", backup}, {"dbName", "tarven-admin-1"}})
          .ok());
}

TEST_F(BackupCommandsTest, BackupsReachOnlyPickedPathsAndTheApplicationsFolders) {
  put_database();
  const fs::path chosen = dirs.root() / "chosen";
  const fs::path elsewhere = dirs.root() / "elsewhere";
  fs::create_directories(chosen);
  fs::create_directories(elsewhere);
  pick(chosen, true);
  test::write_bytes(elsewhere / "precious", {7, 7, 7});
  test::write_bytes(chosen / "kept.tarvenbackup", {8, 8});
  // The link itself lies in the picked folder but its target does not, so a check of the written
  // path alone would let an export overwrite "precious".
  fs::create_symlink(elsewhere / "precious", chosen / "link.tarvenbackup");
  const std::string pass = "a good passphrase";
  const std::string db = "tarven-admin-1";
  struct Case {
    std::string command;
    Json args;
  };
  // The cases cover plain paths outside the granted folders, paths that leave them through "..", a
  // symbolic link and a relative path. Each row holds only the arguments that matter to it; the
  // loop below adds the rest.
  const std::vector<Case> refused = {
      {"export_backup", {{"destPath", (elsewhere / "b.tarvenbackup").string()}}},
      {"export_backup", {{"destPath", (elsewhere / "precious").string()}}},
      {"export_backup", {{"destPath", (chosen / ".." / "elsewhere" / "x").string()}}},
      {"export_backup", {{"destPath", (chosen / "link.tarvenbackup").string()}}},
      // In a picked folder, but a file the user did not pick.
      {"export_backup", {{"destPath", (chosen / "kept.tarvenbackup").string()}}},
      {"import_backup", {{"srcPath", (elsewhere / "precious").string()}}},
      {"import_rotating_backup", {{"srcPath", (elsewhere / "precious").string()}}},
      {"create_rotating_backup",
       {{"backupsDir", (elsewhere / "snaps").string()}, {"keepCount", 1}}},
      {"create_rotating_backup", {{"backupsDir", "snaps"}, {"keepCount", 1}}},
      {"list_rotating_backups", {{"backupsDir", elsewhere.string()}}},
      {"list_rotating_backups", {{"backupsDir", (dirs.data_dir() / ".." / "..").string()}}},
  };
  // Copied by value because the rows are const and each still needs its dbName, and for two of the
  // commands a passphrase. With those present, the path is what gets refused, not a missing
  // argument.
  for (auto c : refused) {
    c.args["dbName"] = db;
    if (c.command == "export_backup" || c.command == "import_backup") c.args["passphrase"] = pass;
    auto r = run(c.command, c.args);
    ASSERT_FALSE(r.ok()) << c.command << " " << c.args.dump();
    EXPECT_EQ(r.error().rfind("forbidden path: ", 0), 0u) << r.error();
  }
  // The listings show that no refused call created a file, and the byte comparisons that none
  // changed an existing one.
  EXPECT_EQ(test::names_in(elsewhere), std::vector<std::string>{"precious"});
  EXPECT_EQ(test::read_bytes(elsewhere / "precious"), (std::vector<std::uint8_t>{7, 7, 7}));
  EXPECT_EQ(test::names_in(chosen),
            (std::vector<std::string>{"kept.tarvenbackup", "link.tarvenbackup"}));
  EXPECT_EQ(test::read_bytes(chosen / "kept.tarvenbackup"), (std::vector<std::uint8_t>{8, 8}));

  // A new name inside the picked folder, and the picked file replaced as its dialog agreed.
  auto fresh = run(
      "export_backup",
      {{"passphrase", pass}, {"destPath", (chosen / "new.tarvenbackup").string()}, {"dbName", db}});
  ASSERT_TRUE(fresh.ok()) << fresh.error();
  // The same destination was refused above; picking the file itself, not just its folder, is what
  // permits replacing it.
  pick(chosen / "kept.tarvenbackup");
  auto replaced = run("export_backup", {{"passphrase", pass},
                                        {"destPath", (chosen / "kept.tarvenbackup").string()},
                                        {"dbName", db}});
  ASSERT_TRUE(replaced.ok()) << replaced.error();
  // The file held two bytes before, so any larger size shows that the export replaced it.
  EXPECT_GT(fs::file_size(chosen / "kept.tarvenbackup"), 2u);
  auto restored = run(
      "import_backup",
      {{"passphrase", pass}, {"srcPath", (chosen / "new.tarvenbackup").string()}, {"dbName", db}});
  EXPECT_TRUE(restored.ok()) << restored.error();
}

}  // namespace
}  // namespace tvh::app
