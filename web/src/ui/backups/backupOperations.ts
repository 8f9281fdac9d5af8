// The page's side of the five native backup commands, for the signed-in user's own database.
import { DB } from '../../db';
import { invoke as hostInvoke, type InvokeArgs } from '../../platform/host';
import { currentBackupTarget, type KeyValueStorage } from './backupTarget';
import { readLastBackupMillis, writeLastBackupMillis } from './lastBackupTime';

export const KEEP_SNAPSHOTS = 5;
export const SNAPSHOT_INTERVAL_MS = 86_400_000;

/** One snapshot in the snapshot folder, as the native side lists it (newest first). */
export interface BackupFileInfo {
  filename: string;
  path: string;
  sizeBytes: number;
  createdAtMillis: number;
}

export interface BackupDb {
  checkpoint(): Promise<void>;
  close(): Promise<void>;
  init(options: { dbName: string; encryptedStores: readonly string[] }): Promise<unknown>;
}

export interface BackupEnv {
  db: BackupDb;
  invoke<T>(cmd: string, args?: InvokeArgs): Promise<T>;
  storage: KeyValueStorage;
  now(): number;
}

const BACKUP_FILTERS = [{ name: 'TVH Backup', extensions: ['tarvenbackup'] }];

/** The host's refusal of a backup that does not say whose data it holds (an older file). */
export const BACKUP_NAMES_NOBODY =
  'This backup was made by an earlier version and does not say whose data it holds.';

export const defaultBackupEnv = (): BackupEnv => ({
  db: DB,
  invoke: (cmd, args) => hostInvoke(cmd, args),
  storage: localStorage,
  now: () => Date.now(),
});

export function createBackupOperations(env: BackupEnv) {
  const target = () => currentBackupTarget(env.storage);

  async function rotatingBackupsDir(): Promise<string> {
    const dataDir = await env.invoke<string>('plugin:path|resolve_directory', {
      directory: 'AppData',
    });
    return env.invoke<string>('plugin:path|join', { paths: [dataDir, 'backups'] });
  }

  /** Closes the database around a command that swaps its file, and always opens it again. */
  async function withDatabaseClosed<T>(command: (dbName: string) => Promise<T>): Promise<T> {
    const { dbName, encryptedStores } = target();
    await env.db.close();
    let outcome: { ok: true; value: T } | { ok: false; error: unknown };
    try {
      outcome = { ok: true, value: await command(dbName) };
    } catch (error) {
      outcome = { ok: false, error };
    }
    try {
      await env.db.init({ dbName, encryptedStores });
    } catch (reopenError) {
      // A restored file that will not open is the failure to report; after a failed command
      // the command's own text says more.
      if (outcome.ok) throw reopenError;
      console.error('[useBackup] reopening the database failed:', reopenError);
    }
    if (!outcome.ok) throw outcome.error;
    return outcome.value;
  }

  /** Whose database a backup holds: written into it on export, checked on import. */
  const owner = () => {
    const { userId, role } = target();
    return { userId, role };
  };

  async function exportBackup(passphrase: string): Promise<string | null> {
    const today = new Date(env.now()).toISOString().slice(0, 10);
    const destPath = await env.invoke<string | null>('plugin:dialog|save', {
      options: {
        title: 'Save TVH backup',
        defaultPath: `tarven-backup-${today}.tarvenbackup`,
        filters: BACKUP_FILTERS,
      },
    });
    if (!destPath) return null;
    const { dbName } = target();
    await env.db.checkpoint();
    await env.invoke('export_backup', { passphrase, destPath, dbName, owner: owner() });
    return destPath;
  }

  function chooseBackupFile(): Promise<string | null> {
    return env.invoke<string | null>('plugin:dialog|open', {
      options: { title: 'Restore TVH backup', multiple: false, filters: BACKUP_FILTERS },
    });
  }

  /**
   * Restores the backup at `srcPath` if it is the signed-in user's own. One that names nobody
   * is refused with BACKUP_NAMES_NOBODY unless `allowUnknownOwner` (the user was asked).
   */
  async function importBackupFile(
    passphrase: string,
    srcPath: string,
    allowUnknownOwner = false,
  ): Promise<void> {
    await withDatabaseClosed((dbName) =>
      env.invoke('import_backup', {
        passphrase,
        srcPath,
        dbName,
        owner: owner(),
        allowUnknownOwner,
      }),
    );
  }

  async function importBackup(passphrase: string): Promise<boolean> {
    const srcPath = await chooseBackupFile();
    if (!srcPath) return false;
    await importBackupFile(passphrase, srcPath);
    return true;
  }

  async function restoreRotatingBackup(path: string): Promise<true> {
    await withDatabaseClosed((dbName) =>
      env.invoke('import_rotating_backup', { srcPath: path, dbName }),
    );
    return true;
  }

  async function runRotatingBackup(keepCount = KEEP_SNAPSHOTS): Promise<string> {
    const { dbName } = target();
    await env.db.checkpoint();
    const backupsDir = await rotatingBackupsDir();
    const path = await env.invoke<string>('create_rotating_backup', {
      dbName,
      backupsDir,
      keepCount,
    });
    writeLastBackupMillis(env.storage, dbName, env.now());
    return path;
  }

  async function listRotatingBackups(): Promise<BackupFileInfo[]> {
    const { dbName } = target();
    const backupsDir = await rotatingBackupsDir();
    return env.invoke<BackupFileInfo[]>('list_rotating_backups', { dbName, backupsDir });
  }

  /**
   * The copy taken before a restore. It prunes nothing (one more kept than are listed), so the
   * snapshot about to be restored is still there when the restore reads it; the next ordinary
   * snapshot prunes back to five.
   */
  async function runSafetySnapshot(): Promise<string> {
    const listed = await listRotatingBackups();
    return runRotatingBackup(listed.length + 1);
  }

  /** The folder the user picks to copy snapshots into, or null. */
  async function chooseCopyFolder(): Promise<string | null> {
    return env.invoke<string | null>('plugin:dialog|open', {
      options: { title: 'Choose a folder to copy backups into', directory: true, multiple: false },
    });
  }

  function joinPath(folder: string, name: string): Promise<string> {
    return env.invoke<string>('plugin:path|join', { paths: [folder, name] });
  }

  async function maybeRunScheduledBackup(): Promise<string | null> {
    try {
      const { dbName } = target();
      const last = readLastBackupMillis(env.storage, dbName);
      if (last !== null && env.now() - last < SNAPSHOT_INTERVAL_MS) return null;
      return await runRotatingBackup();
    } catch (error) {
      console.error('[useBackup] scheduled rotating backup failed:', error);
      return null;
    }
  }

  return {
    exportBackup,
    chooseBackupFile,
    importBackupFile,
    importBackup,
    restoreRotatingBackup,
    runRotatingBackup,
    runSafetySnapshot,
    maybeRunScheduledBackup,
    listRotatingBackups,
    rotatingBackupsDir,
    withDatabaseClosed,
    chooseCopyFolder,
    joinPath,
  };
}

export type BackupOperations = ReturnType<typeof createBackupOperations>;
