/*
 * Runs passphrase exports and imports on real files in a temporary application folder. The usual
 * path is to write a database, export it, change the live copy, import, and compare the bytes. An
 * import decrypts to a staging file, moves the -wal and -shm companions aside and renames the
 * staging file into place. A failure at any of the tested points must leave the live database and
 * its companions as they were, without stray files. Most tests therefore check the exact error
 * text first and then the folder listing.
 */
#include "backup/passphrase_backup.h"

#include <gtest/gtest.h>

#include "backup/backup_format.h"
#include "backup/backup_keys.h"
#include "backup/rotating_backups.h"
#include "backup_fixture.h"

namespace tvh::backup {
namespace {
namespace fs = std::filesystem;

// Longer than the eight-byte minimum, so the length check plays no part in tests that use it.
constexpr char kPass[] = "long enough passphrase";

// The destination folder must exist beforehand, since an export does not create it.
class PassphraseBackupTest : public BackupFixture {
 protected:
  fs::path backup_file() const { return dirs.root() / "out" / "school.tarvenbackup"; }
  void SetUp() override { fs::create_directories(dirs.root() / "out"); }
};

TEST_F(PassphraseBackupTest, ExportThenImportRestoresByteForByteAndLeavesOnlyTheDatabase) {
  const auto original = put_database(300000);
  ASSERT_TRUE(export_backup(dirs.app_dirs(), kPass, backup_file().string(), kDb).ok());
  const auto file = test::read_bytes(backup_file());
  ASSERT_EQ(file.size(), original.size() + 50);
  EXPECT_EQ(file[5], 0);  // passphrase mode
  EXPECT_EQ(test::names_in(dirs.root() / "out"), std::vector<std::string>{"school.tarvenbackup"});

  // The live database moves on, with a log and an index beside it.
  put_database(5000, 99);
  // These belong to the newer database. If the old log stayed beside the restored file, SQLite
  // could apply its pages to a database they were not written for, so the import has to remove
  // both companions.
  test::write_bytes(companion("-wal"), {1, 2, 3});
  test::write_bytes(companion("-shm"), {4, 5, 6});

  auto imported = import_backup(dirs.app_dirs(), kPass, backup_file().string(), kDb);
  ASSERT_TRUE(imported.ok()) << imported.error();
  EXPECT_EQ(test::read_bytes(db_file()), original);
  // The full listing also shows that no staging file or set-aside companion remains.
  EXPECT_EQ(test::names_in(dirs.config_dir()), std::vector<std::string>{"tarven-admin-1.db"});
}

// A backup exported with an owner carries that owner in the file, which makes it version 2. The
// import compares it with the one the caller expects and goes ahead on a match.
TEST_F(PassphraseBackupTest, OnlyTheOwnersDatabaseTakesAnOwnedBackup) {
  const BackupOwner teacher{"t1", "teacher"};
  const BackupOwner admin{"s1", "admin"};
  const auto theirs = put_database(4000, 7);
  ASSERT_TRUE(export_backup(dirs.app_dirs(), kPass, backup_file().string(), kDb,
                            host::Existing::replace, teacher)
                  .ok());
  EXPECT_EQ(test::read_bytes(backup_file())[4], 2);
  const auto mine = put_database(5000, 9);

  // Another's backup is refused before anything is written, whatever is asked.
  for (const bool allow_unknown : {false, true}) {
    auto refused =
        import_backup(dirs.app_dirs(), kPass, backup_file().string(), kDb, {admin, allow_unknown});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), kOtherOwnerText);
    EXPECT_EQ(test::read_bytes(db_file()), mine);
  }
  auto restored =
      import_backup(dirs.app_dirs(), kPass, backup_file().string(), kDb, {teacher, false});
  ASSERT_TRUE(restored.ok()) << restored.error();
  EXPECT_EQ(test::read_bytes(db_file()), theirs);
}

// Version 1 files have no owner to compare. With an expected owner and the flag off, the import
// stops with a text of its own, which lets the caller ask and then repeat the call with the flag
// on. Imports that pass no owner argument at all, as in the other tests, accept such files.
TEST_F(PassphraseBackupTest, ABackupNamingNobodyIsRestoredOnlyOnceTheUserAgrees) {
  const BackupOwner admin{"s1", "admin"};
  const auto older = put_database(3000, 5);
  // A file of the first version, as earlier exports wrote it.
  ASSERT_TRUE(export_backup(dirs.app_dirs(), kPass, backup_file().string(), kDb).ok());
  EXPECT_EQ(test::read_bytes(backup_file())[4], 1);
  const auto now = put_database(5000, 9);

  auto asked = import_backup(dirs.app_dirs(), kPass, backup_file().string(), kDb, {admin, false});
  ASSERT_FALSE(asked.ok());
  EXPECT_EQ(asked.error(), kUnknownOwnerText);
  EXPECT_EQ(test::read_bytes(db_file()), now);
  auto agreed = import_backup(dirs.app_dirs(), kPass, backup_file().string(), kDb, {admin, true});
  ASSERT_TRUE(agreed.ok()) << agreed.error();
  EXPECT_EQ(test::read_bytes(db_file()), older);
}

TEST_F(PassphraseBackupTest, ImportWithoutCompanionsSucceeds) {
  const auto original = put_database();
  ASSERT_TRUE(export_backup(dirs.app_dirs(), kPass, backup_file().string(), kDb).ok());
  // With neither a database nor companions in the folder, the import must take their absence as
  // nothing to move aside, not as an error.
  fs::remove(db_file());
  ASSERT_TRUE(import_backup(dirs.app_dirs(), kPass, backup_file().string(), kDb).ok());
  EXPECT_EQ(test::read_bytes(db_file()), original);
}

TEST_F(PassphraseBackupTest, PassphraseLengthCountsUtf8Bytes) {
  put_database();
  // The limit is eight bytes, tried from both sides. The accented letter takes two bytes in UTF-8,
  // so three of them make 6 and are refused, while four make 8 and pass.
  const std::pair<std::string, bool> cases[] = {
      {"1234567", false},
      {"12345678", true},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", false},         // three letters, six bytes
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true},  // four letters, eight bytes
  };
  for (const auto& [pass, ok] : cases) {
    // Removing the file first keeps an earlier success from hiding that this export wrote
    // something, or wrote nothing.
    fs::remove(backup_file());
    auto r = export_backup(dirs.app_dirs(), pass, backup_file().string(), kDb);
    EXPECT_EQ(r.ok(), ok) << pass;
    EXPECT_EQ(fs::exists(backup_file()), ok) << pass;
    if (!ok) {
      EXPECT_EQ(r.error(), "Passphrase must be at least 8 characters.");
    }
  }
}

// No database has been written here, so the read fails before any output. The text must name the
// path that was tried, and no empty backup may appear.
TEST_F(PassphraseBackupTest, ExportOfAMissingDatabaseNamesItsPath) {
  auto r = export_backup(dirs.app_dirs(), kPass, backup_file().string(), kDb);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "Could not read local database at " + db_file().string() +
                           ": No such file or directory");
  EXPECT_FALSE(fs::exists(backup_file()));
}

TEST_F(PassphraseBackupTest, FailedExportLeavesNoPartialFile) {
  put_database();
  // The destination folder does not exist.
  const fs::path missing = dirs.root() / "nowhere" / "b.tarvenbackup";
  // The export does not create missing folders. The error names the path the user chose, not that
  // of a temporary file.
  auto r = export_backup(dirs.app_dirs(), kPass, missing.string(), kDb);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(),
            "Could not write backup to " + missing.string() + ": No such file or directory");

  // A folder stands where the file should go: the rename fails and the temporary copy goes.
  fs::create_directories(dirs.root() / "out" / "taken" / "inside");
  const fs::path taken = dirs.root() / "out" / "taken";
  r = export_backup(dirs.app_dirs(), kPass, taken.string(), kDb);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().rfind("Could not write backup to " + taken.string() + ": ", 0), 0u);
  // The listing holds just the blocking folder, so the temporary copy written before the rename
  // has been removed.
  EXPECT_EQ(test::names_in(dirs.root() / "out"), std::vector<std::string>{"taken"});
}

TEST_F(PassphraseBackupTest, BadBackupsAreRefusedWithTheirTextAndChangeNothing) {
  put_database();
  ASSERT_TRUE(export_backup(dirs.app_dirs(), kPass, backup_file().string(), kDb).ok());
  const auto good = test::read_bytes(backup_file());
  // Different bytes from the exported ones, so even an import of the right contents would show up
  // as a change.
  const auto live = put_database(7000, 5);
  // The log must survive a refused import, because it can hold committed changes that are not yet
  // in the database file.
  test::write_bytes(companion("-wal"), {9, 9});

  auto flipped_tag = good;
  flipped_tag.back() ^= 0x80;
  auto version9 = good;
  version9[4] = 9;

  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    std::string pass;
    std::string text;
  };
  // A wrong passphrase and a flipped tag byte share one text, since a failed tag check cannot tell
  // them apart. 20 bytes is less than the 34-byte header, so that file is too small before
  // anything else is looked at.
  const std::vector<Case> cases = {
      {"wrong passphrase", good, "not the passphrase", kWrongKeyText},
      {"flipped tag byte", flipped_tag, kPass, kWrongKeyText},
      {"short file", std::vector<std::uint8_t>(good.begin(), good.begin() + 20), kPass,
       kTooSmallText},
      {"unknown version", version9, kPass, "Unsupported backup format version 9."},
      {"not a backup", sqlite_like_bytes(100, 3), kPass, "Not a TVH backup file."},
  };
  const fs::path bad = dirs.root() / "out" / "bad.tarvenbackup";
  for (const auto& c : cases) {
    test::write_bytes(bad, c.file);
    auto r = import_backup(dirs.app_dirs(), c.pass, bad.string(), kDb);
    ASSERT_FALSE(r.ok()) << c.name;
    EXPECT_EQ(r.error(), c.text) << c.name;
    EXPECT_EQ(test::read_bytes(db_file()), live) << c.name;
    // An exact listing proves two things at once: the log is still in place and no staging file
    // was left.
    EXPECT_EQ(test::names_in(dirs.config_dir()),
              (std::vector<std::string>{"tarven-admin-1.db", "tarven-admin-1.db-wal"}))
        << c.name;
  }
}

TEST_F(PassphraseBackupTest, UnreadableBackupNamesItsPath) {
  const std::string src = (dirs.root() / "missing.tarvenbackup").string();
  auto r = import_backup(dirs.app_dirs(), kPass, src, kDb);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "Could not read backup file at " + src + ": No such file or directory");
}

TEST_F(PassphraseBackupTest, DecryptedBytesThatAreNotSqliteAreRefused) {
  const auto live = put_database();
  // The file is sealed correctly and under the right passphrase, so the tag matches and the
  // refusal must come from the check of the decrypted bytes. The salt is not zero, so the import
  // has to take it from the header to get that far.
  Salt salt{};
  salt[0] = 42;
  auto sealed = encrypt(derive_key_from_passphrase(kPass, salt), test::pattern_bytes(500), salt,
                        KeyMode::passphrase);
  ASSERT_TRUE(sealed.ok());
  test::write_bytes(backup_file(), *sealed);
  auto r = import_backup(dirs.app_dirs(), kPass, backup_file().string(), kDb);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "Decrypted backup is not a valid SQLite database.");
  EXPECT_EQ(test::read_bytes(db_file()), live);
  // The staging file had already been written when the contents were refused, so it has to be
  // cleaned up on this path too.
  EXPECT_EQ(test::names_in(dirs.config_dir()), std::vector<std::string>{"tarven-admin-1.db"});
}

TEST_F(PassphraseBackupTest, FailedRenameRestoresTheCompanions) {
  put_database();
  ASSERT_TRUE(export_backup(dirs.app_dirs(), kPass, backup_file().string(), kDb).ok());
  // A non-empty folder in the database's place cannot be replaced by a rename.
  fs::remove(db_file());
  // The inner folder matters: an empty folder might be removed, a filled one stands in the way of
  // the final step.
  fs::create_directories(db_file() / "inside");
  test::write_bytes(companion("-wal"), {1, 2});
  test::write_bytes(companion("-shm"), {3, 4});

  auto r = import_backup(dirs.app_dirs(), kPass, backup_file().string(), kDb);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().rfind("Could not swap in the restored database: ", 0), 0u) << r.error();
  // By the time the rename fails the companions have been moved aside. They must be back under
  // their own names with their own bytes, or the database would lose its log.
  EXPECT_EQ(test::read_bytes(companion("-wal")), (std::vector<std::uint8_t>{1, 2}));
  EXPECT_EQ(test::read_bytes(companion("-shm")), (std::vector<std::uint8_t>{3, 4}));
  // The first name is the blocking folder itself. Neither the staging file nor a name ending in
  // .restore-aside may be listed.
  EXPECT_EQ(test::names_in(dirs.config_dir()),
            (std::vector<std::string>{"tarven-admin-1.db", "tarven-admin-1.db-shm",
                                      "tarven-admin-1.db-wal"}));
}

TEST_F(PassphraseBackupTest, CompanionThatCannotBeMovedStopsTheRestore) {
  const auto live = put_database();
  ASSERT_TRUE(export_backup(dirs.app_dirs(), kPass, backup_file().string(), kDb).ok());
  test::write_bytes(companion("-wal"), {1});
  test::write_bytes(companion("-shm"), {2});
  // Something already occupies the place the index would be moved to.
  fs::create_directories(fs::path(companion("-shm").string() + ".restore-aside") / "x");

  auto r = import_backup(dirs.app_dirs(), kPass, backup_file().string(), kDb);
  ASSERT_FALSE(r.ok());
  const std::string shm = companion("-shm").string();
  // The start and the end of the message are checked separately because the system's own error
  // text stands between them.
  EXPECT_EQ(r.error().rfind("Could not remove " + shm + ": ", 0), 0u) << r.error();
  EXPECT_TRUE(r.error().ends_with(". Close TVH on this computer and try again."));
  EXPECT_EQ(test::read_bytes(db_file()), live);
  // The log may already have been moved when the index fails, so one failure has to undo the
  // earlier move as well. Otherwise the live database would be left without its log.
  EXPECT_EQ(test::read_bytes(companion("-wal")), std::vector<std::uint8_t>{1});
  EXPECT_EQ(test::read_bytes(companion("-shm")), std::vector<std::uint8_t>{2});
  // No staging copy of the restored database is left behind.
  for (const auto& name : test::names_in(dirs.config_dir()))
    EXPECT_FALSE(name.ends_with(".tmp")) << name;
}

// Each function that takes a database name must refuse a bad one before it reads, creates or
// writes anything. The listings taken beforehand are compared at the end, after all the names have
// been tried.
TEST_F(PassphraseBackupTest, NamesThatWouldEscapeTheFolderTouchNoFile) {
  put_database();
  ASSERT_TRUE(export_backup(dirs.app_dirs(), kPass, backup_file().string(), kDb).ok());
  const auto config_before = test::names_in(dirs.config_dir());
  const auto out_before = test::names_in(dirs.root() / "out");
  const std::string src = backup_file().string();
  const std::string folder = (dirs.root() / "snaps").string();
  for (const std::string name : {"../escape", "a/b", "", "x.db"}) {
    // Building the array runs all three calls, so each has had its chance to touch a file before
    // the first result is checked.
    const Result<void> results[] = {
        export_backup(dirs.app_dirs(), kPass, (dirs.root() / "out" / "new").string(), name),
        import_backup(dirs.app_dirs(), kPass, src, name),
        import_rotating_backup(dirs.app_dirs(), src, name),
    };
    for (const auto& r : results) {
      ASSERT_FALSE(r.ok()) << name;
      EXPECT_NE(r.error().find("Invalid database name"), std::string::npos) << r.error();
    }
    auto created = create_rotating_backup(dirs.app_dirs(), name, folder, 3);
    ASSERT_FALSE(created.ok());
    EXPECT_NE(created.error().find("Invalid database name"), std::string::npos);
    auto listed = list_rotating_backups(name, folder);
    ASSERT_FALSE(listed.ok());
  }
  EXPECT_EQ(test::names_in(dirs.config_dir()), config_before);
  EXPECT_EQ(test::names_in(dirs.root() / "out"), out_before);
  // Creating a snapshot would normally make this folder, so its absence shows that the name is
  // checked first.
  EXPECT_FALSE(fs::exists(dirs.root() / "snaps"));
  EXPECT_FALSE(fs::exists(dirs.root() / "config" / "escape.db"));
  // The same holds for the device key, which a snapshot would otherwise create on first use.
  EXPECT_FALSE(fs::exists(dirs.data_dir() / ".device_backup_key"));
}

}  // namespace
}  // namespace tvh::backup
