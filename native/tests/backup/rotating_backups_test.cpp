/*
 * Checks the life of database snapshots sealed with a key kept on this device: making one, pruning
 * old ones, listing them and restoring one. The tests pass real files through
 * create_rotating_backup, rotating_backup_paths, list_rotating_backups and import_rotating_backup,
 * with a counter in place of the system clock so that file names can be predicted. Making and
 * restoring share the key file in the data folder, so a snapshot opens here just as long as that
 * key stays the same.
 */
#include "backup/rotating_backups.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include "backup/passphrase_backup.h"
#include "backup_fixture.h"

namespace tvh::backup {
namespace {
namespace fs = std::filesystem;

class RotatingBackupsTest : public BackupFixture {
 protected:
  fs::path folder() const { return dirs.data_dir() / "backups"; }
  std::uint64_t now = 1700000000000;
  MillisClock clock() {
    // Each reading returns the counter and then adds one, so snapshots made in a row get different
    // names and later times. The function reads the fixture's own counter, so a test can set now
    // between calls.
    return [this]() -> Result<std::uint64_t> { return now++; };
  }
  std::string snapshot_name(const std::string& db, std::uint64_t millis) const {
    return db + "-" + std::to_string(millis) + ".tarvenbackup";
  }
};

TEST_F(RotatingBackupsTest, SnapshotIsNamedByItsMillisecondsAndSealedWithTheDeviceKey) {
  const auto original = put_database();
  now = 1712345678901;
  auto path = create_rotating_backup(dirs.app_dirs(), kDb, folder().string(), 5, clock());
  ASSERT_TRUE(path.ok()) << path.error();
  EXPECT_EQ(*path, (folder() / "tarven-admin-1-1712345678901.tarvenbackup").string());
  const auto file = test::read_bytes(*path);
  // Sealing adds 50 bytes to the database, so 1000 bytes would become 1050.
  ASSERT_EQ(file.size(), original.size() + 50);
  // The byte at index 5 is the mode, 1 for the device key. The 16 bytes after it, 6 to 21, are
  // zero in this mode.
  EXPECT_EQ(file[5], 1);
  EXPECT_TRUE(std::all_of(file.begin() + 6, file.begin() + 22, [](auto b) { return b == 0; }));
  // Nothing in the test creates this file; making the first snapshot does.
  EXPECT_EQ(test::read_bytes(dirs.data_dir() / ".device_backup_key").size(), 32u);
  EXPECT_EQ(test::names_in(folder()),
            std::vector<std::string>{"tarven-admin-1-1712345678901.tarvenbackup"});
}

TEST_F(RotatingBackupsTest, PruningKeepsTheNewestOfThisDatabaseOnly) {
  put_database();
  // The snapshots of user 12 share the folder and the "tarven-admin-1" start of the name.
  test::write_bytes(folder() / snapshot_name("tarven-admin-12", 1), {1});
  test::write_bytes(folder() / snapshot_name("tarven-admin-12", 2), {1});
  std::vector<std::string> made;
  // Six snapshots with a limit of 5: the sixth call drops the oldest, so the expected names start
  // at made[1].
  for (int i = 0; i < 6; ++i) {
    auto path = create_rotating_backup(dirs.app_dirs(), kDb, folder().string(), 5, clock());
    ASSERT_TRUE(path.ok()) << path.error();
    made.push_back(fs::path(*path).filename().string());
  }
  std::vector<std::string> expected(made.begin() + 1, made.end());
  expected.push_back(snapshot_name("tarven-admin-12", 1));
  expected.push_back(snapshot_name("tarven-admin-12", 2));
  // The folder's names are compared as an ordered list, so the expected names must be in order
  // too.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(test::names_in(folder()), expected);

  // The limit counts the snapshot just made: with 2, the seventh stays together with the sixth and
  // the others go.
  auto pruned = create_rotating_backup(dirs.app_dirs(), kDb, folder().string(), 2, clock());
  ASSERT_TRUE(pruned.ok());
  auto mine = rotating_backup_paths(folder(), kDb);
  ASSERT_TRUE(mine.ok());
  ASSERT_EQ(mine->size(), 2u);
  // These paths run from oldest to newest, the reverse of what list_rotating_backups returns, so
  // the new snapshot is at the back.
  EXPECT_EQ(mine->back().string(), *pruned);
  EXPECT_TRUE(fs::exists(folder() / snapshot_name("tarven-admin-12", 1)));
}

TEST_F(RotatingBackupsTest, ListingIsNewestFirstWithSizesAndTimes) {
  put_database(1000);
  now = 1600000000000;
  // A limit of 10 keeps pruning out of this test.
  ASSERT_TRUE(create_rotating_backup(dirs.app_dirs(), kDb, folder().string(), 10, clock()).ok());
  now = 1650000000000;
  ASSERT_TRUE(create_rotating_backup(dirs.app_dirs(), kDb, folder().string(), 10, clock()).ok());
  // A hand-made name: its time comes from the file, and it sorts after every numeric name.
  const fs::path handmade = folder() / (std::string(kDb) + "-abc.tarvenbackup");
  test::write_bytes(handmade, {1, 2, 3});
  // utime takes whole seconds, access time first and then modification time, so 1234567 is listed
  // as 1234567000 milliseconds.
  struct utimbuf times {
    1234567, 1234567
  };
  ASSERT_EQ(::utime(handmade.c_str(), &times), 0);
  // A plus sign before the digits is still read as a number, so this one gets the time 77 from its
  // name and not from the file.
  test::write_bytes(folder() / (std::string(kDb) + "-+77.tarvenbackup"), {1});
  test::write_bytes(folder() / "unrelated.txt", {1});
  // This name begins with that of the database under test, but a 2 follows where the dash should
  // be, so it belongs to another database.
  test::write_bytes(folder() / ("tarven-admin-12-5.tarvenbackup"), {1});

  auto list = list_rotating_backups(kDb, folder().string());
  ASSERT_TRUE(list.ok()) << list.error();
  ASSERT_EQ(list->size(), 4u);
  // The order follows the names and not the times: a letter sorts above the digits and a plus sign
  // below them. That puts abc first, although its time is earlier than that of both real
  // snapshots.
  EXPECT_EQ((*list)[0].filename, "tarven-admin-1-abc.tarvenbackup");
  EXPECT_EQ((*list)[0].created_at_millis, 1234567000u);
  EXPECT_EQ((*list)[0].size_bytes, 3u);
  EXPECT_EQ((*list)[1].filename, "tarven-admin-1-1650000000000.tarvenbackup");
  EXPECT_EQ((*list)[1].created_at_millis, 1650000000000u);
  EXPECT_EQ((*list)[1].size_bytes, 1050u);
  EXPECT_EQ((*list)[1].path, (folder() / "tarven-admin-1-1650000000000.tarvenbackup").string());
  EXPECT_EQ((*list)[2].created_at_millis, 1600000000000u);
  EXPECT_EQ((*list)[3].filename, "tarven-admin-1-+77.tarvenbackup");
  EXPECT_EQ((*list)[3].created_at_millis, 77u);

  const Json expected = {{"filename", "tarven-admin-1-1650000000000.tarvenbackup"},
                         {"path", (*list)[1].path},
                         {"sizeBytes", 1050},
                         {"createdAtMillis", 1650000000000}};
  EXPECT_EQ(to_json((*list)[1]), expected);
}

TEST_F(RotatingBackupsTest, MissingOrEmptyFolderListsNothingUnreadableFolderFails) {
  // A folder that does not exist is a normal state before the first backup and gives an empty
  // list, not an error.
  auto missing = list_rotating_backups(kDb, (dirs.root() / "none").string());
  ASSERT_TRUE(missing.ok());
  EXPECT_TRUE(missing->empty());
  fs::create_directories(folder());
  auto empty = list_rotating_backups(kDb, folder().string());
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty->empty());
  test::write_bytes(dirs.root() / "plain-file", {1});
  auto not_folder = list_rotating_backups(kDb, (dirs.root() / "plain-file").string());
  ASSERT_FALSE(not_folder.ok());
  // rfind with position 0 tests for a prefix, which leaves the system's own reason after it
  // unchecked.
  EXPECT_EQ(not_folder.error().rfind("Could not list backups directory: ", 0), 0u);
}

TEST_F(RotatingBackupsTest, FailuresBeforeWritingLeaveNoSnapshot) {
  auto no_db = create_rotating_backup(dirs.app_dirs(), kDb, folder().string(), 5, clock());
  ASSERT_FALSE(no_db.ok());
  EXPECT_EQ(no_db.error(), "Could not read local database at " + db_file().string() +
                               ": No such file or directory");

  put_database();
  // A clock failure must come back with its text unchanged and before anything is written to the
  // folder.
  MillisClock broken = []() -> Result<std::uint64_t> {
    return make_error("Clock error: the system clock is set before 1970-01-01");
  };
  auto clock_error = create_rotating_backup(dirs.app_dirs(), kDb, folder().string(), 5, broken);
  ASSERT_FALSE(clock_error.ok());
  EXPECT_EQ(clock_error.error(), "Clock error: the system clock is set before 1970-01-01");
  EXPECT_TRUE(test::names_in(folder()).empty());

  test::write_bytes(dirs.root() / "plain-file", {1});
  // A folder cannot be created below a regular file, so this fails whatever the permissions are.
  auto no_folder = create_rotating_backup(dirs.app_dirs(), kDb,
                                          (dirs.root() / "plain-file" / "b").string(), 5, clock());
  ASSERT_FALSE(no_folder.ok());
  EXPECT_EQ(no_folder.error().rfind("Could not create backups directory: ", 0), 0u);
}

TEST_F(RotatingBackupsTest, RestoringASnapshotSwapsItIn) {
  const auto original = put_database(50000, 3);
  auto path = create_rotating_backup(dirs.app_dirs(), kDb, folder().string(), 5, clock());
  ASSERT_TRUE(path.ok());
  put_database(100, 4);
  // In SQLite a write-ahead log left beside a swapped database could be applied to the wrong file,
  // so a restore has to remove it.
  test::write_bytes(companion("-wal"), {1});
  auto r = import_rotating_backup(dirs.app_dirs(), *path, kDb);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(test::read_bytes(db_file()), original);
  // The database alone is left: neither the old log nor a temporary file of the restore remains.
  EXPECT_EQ(test::names_in(dirs.config_dir()), std::vector<std::string>{"tarven-admin-1.db"});
}

TEST_F(RotatingBackupsTest, PassphraseBackupIsSentToItsOwnRestoreWithoutMakingAKey) {
  put_database();
  const fs::path portable = dirs.root() / "portable.tarvenbackup";
  ASSERT_TRUE(export_backup(dirs.app_dirs(), "twelve chars", portable.string(), kDb).ok());
  auto r = import_rotating_backup(dirs.app_dirs(), portable.string(), kDb);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(),
            "This backup needs its passphrase. Use \"Restore from a backup\" with its passphrase "
            "instead.");
  // The mode is checked before the device key is asked for; otherwise a refused file would leave a
  // new key on disk.
  EXPECT_FALSE(fs::exists(dirs.data_dir() / ".device_backup_key"));

  // The mode byte is read before the magic: any file of 34 bytes with a sixth byte of 0.
  test::write_bytes(portable, std::vector<std::uint8_t>(34, 0));
  r = import_rotating_backup(dirs.app_dirs(), portable.string(), kDb);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("needs its passphrase"), std::string::npos);
}

TEST_F(RotatingBackupsTest, LostDeviceKeyMakesOldSnapshotsUnopenableAndNewOnesUseTheNewKey) {
  const auto live = put_database();
  auto old_snapshot = create_rotating_backup(dirs.app_dirs(), kDb, folder().string(), 5, clock());
  ASSERT_TRUE(old_snapshot.ok());
  const auto old_key = test::read_bytes(dirs.data_dir() / ".device_backup_key");
  fs::remove(dirs.data_dir() / ".device_backup_key");

  auto r = import_rotating_backup(dirs.app_dirs(), *old_snapshot, kDb);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(),
            "This backup was made on another computer (or its key is gone), so it can't be "
            "opened here.");
  // A snapshot that cannot be opened must leave the live database as it was.
  EXPECT_EQ(test::read_bytes(db_file()), live);
  // No snapshot was made since the key was removed, so it was the failed restore that wrote this
  // new key.
  const auto new_key = test::read_bytes(dirs.data_dir() / ".device_backup_key");
  ASSERT_EQ(new_key.size(), 32u);
  EXPECT_NE(new_key, old_key);

  auto fresh = create_rotating_backup(dirs.app_dirs(), kDb, folder().string(), 5, clock());
  ASSERT_TRUE(fresh.ok());
  EXPECT_TRUE(import_rotating_backup(dirs.app_dirs(), *fresh, kDb).ok());
  EXPECT_EQ(test::read_bytes(db_file()), live);
}

TEST_F(RotatingBackupsTest, ShortSnapshotAndMissingFileHaveTheirTexts) {
  const fs::path tiny = dirs.root() / "tiny.tarvenbackup";
  // 33 bytes is one short of the 34 that get as far as the mode check in the passphrase test. The
  // sixth byte is 1, so the text comes from the size and not from the mode.
  test::write_bytes(tiny, std::vector<std::uint8_t>(33, 1));
  auto r = import_rotating_backup(dirs.app_dirs(), tiny.string(), kDb);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "Backup file is too small or corrupted.");
  const std::string missing = (dirs.root() / "gone").string();
  r = import_rotating_backup(dirs.app_dirs(), missing, kDb);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "Could not read backup file at " + missing + ": No such file or directory");
}

}  // namespace
}  // namespace tvh::backup
