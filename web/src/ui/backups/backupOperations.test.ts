import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { MemoryStorage } from '@test/support/memoryStorage';
import { createBackupOperations, type BackupEnv } from './backupOperations';
import { lastRotatingBackupAt } from './lastBackupTime';
import { formatFileSize } from './formatFileSize';
import { TEACHER_ENCRYPTED_STORES } from '../../db';

const HOUR = 3_600_000;
const NOW = Date.UTC(2026, 11, 13, 9, 30);
const DB_NAME = 'tarven-teacher-t1';

let storage: MemoryStorage;
let calls: [string, unknown][];
let answers: Record<string, (args: Record<string, unknown>) => unknown>;
let dbLog: string[];
let env: BackupEnv;
let errors: unknown[][];

beforeEach(() => {
  storage = new MemoryStorage();
  storage.setItem('auth', JSON.stringify({ type: 'teacher', id: 't1' }));
  calls = [];
  dbLog = [];
  answers = {
    'plugin:path|resolve_directory': () => '/data/app',
    'plugin:path|join': (a) => (a.paths as string[]).join('/'),
    create_rotating_backup: (a) => `${a.backupsDir}/${a.dbName}-${NOW}.tarvenbackup`,
    list_rotating_backups: () => [],
  };
  env = {
    storage,
    now: () => NOW,
    invoke: async <T>(cmd: string, args: Record<string, unknown> = {}) => {
      calls.push([cmd, args]);
      const answer = answers[cmd];
      return (answer ? answer(args) : null) as T;
    },
    db: {
      checkpoint: async () => void dbLog.push('checkpoint'),
      close: async () => void dbLog.push('close'),
      init: async (o) => void dbLog.push(`init ${o.dbName} ${o.encryptedStores.join(',')}`),
    },
  };
  errors = [];
  vi.spyOn(console, 'error').mockImplementation((...args) => void errors.push(args));
});

afterEach(() => vi.restoreAllMocks());

const commands = () => calls.map(([cmd]) => cmd);

describe('scheduled snapshot', () => {
  test.each([
    [
      'a snapshot 23 hours old',
      { [`tarven:lastRotatingBackupAt:${DB_NAME}`]: NOW - 23 * HOUR },
      false,
    ],
    [
      'a snapshot 24 hours old',
      { [`tarven:lastRotatingBackupAt:${DB_NAME}`]: NOW - 24 * HOUR },
      true,
    ],
    ['only the older plain key, recent', { 'tarven:lastRotatingBackupAt': NOW - HOUR }, false],
    ['no snapshot yet', {}, true],
    ['a stored zero', { [`tarven:lastRotatingBackupAt:${DB_NAME}`]: 0 }, true],
    [
      'a stored text that is no number',
      { [`tarven:lastRotatingBackupAt:${DB_NAME}`]: 'soon' },
      true,
    ],
  ])('%s → snapshot made: %s', async (_, stored, made) => {
    for (const [key, value] of Object.entries(stored)) storage.setItem(key, String(value));
    const path = await createBackupOperations(env).maybeRunScheduledBackup();
    if (!made) {
      expect(path).toBeNull();
      expect(calls).toEqual([]);
      return;
    }
    expect(path).toBe(`/data/app/backups/${DB_NAME}-${NOW}.tarvenbackup`);
    expect(calls.at(-1)).toEqual([
      'create_rotating_backup',
      { dbName: DB_NAME, backupsDir: '/data/app/backups', keepCount: 5 },
    ]);
    expect(dbLog).toEqual(['checkpoint']);
    expect(storage.getItem(`tarven:lastRotatingBackupAt:${DB_NAME}`)).toBe(String(NOW));
  });

  test('a failed snapshot is logged, answers null and leaves the time as it was', async () => {
    answers.create_rotating_backup = () => {
      throw 'Could not write backup: No space left on device';
    };
    expect(await createBackupOperations(env).maybeRunScheduledBackup()).toBeNull();
    expect(errors[0]).toEqual([
      '[useBackup] scheduled rotating backup failed:',
      'Could not write backup: No space left on device',
    ]);
    expect(storage.getItem(`tarven:lastRotatingBackupAt:${DB_NAME}`)).toBeNull();
  });
});

test.each([
  ['no sign-in record', null],
  ['a record that is not JSON', '{oops'],
  ['a record without an id', JSON.stringify({ type: 'admin' })],
])('%s: every operation fails with "Not signed in." and nothing is closed', async (_, auth) => {
  if (auth === null) storage.removeItem('auth');
  else storage.setItem('auth', auth);
  const ops = createBackupOperations(env);
  await expect(ops.runRotatingBackup()).rejects.toThrow('Not signed in.');
  await expect(ops.restoreRotatingBackup('/x')).rejects.toThrow('Not signed in.');
  expect(dbLog).toEqual([]);
  expect(lastRotatingBackupAt(storage)).toBeNull();
});

test('the target follows the stored role; an unknown role counts as the administrator', async () => {
  storage.setItem('auth', JSON.stringify({ type: 'parent', id: 'p9' }));
  await createBackupOperations(env).listRotatingBackups();
  expect(calls.at(-1)).toEqual([
    'list_rotating_backups',
    { dbName: 'tarven-admin-p9', backupsDir: '/data/app/backups' },
  ]);
  storage.setItem('tarven:lastRotatingBackupAt:tarven-admin-p9', String(NOW));
  expect(lastRotatingBackupAt(storage)).toBe('2026-12-13T09:30:00.000Z');
});

describe('passphrase backups', () => {
  test('export asks where, folds the log in, then exports', async () => {
    answers['plugin:dialog|save'] = () => '/media/usb/mine.tarvenbackup';
    const path = await createBackupOperations(env).exportBackup('correct horse');
    expect(path).toBe('/media/usb/mine.tarvenbackup');
    expect(calls).toEqual([
      [
        'plugin:dialog|save',
        {
          options: {
            title: 'Save TVH backup',
            defaultPath: 'tarven-backup-2026-12-13.tarvenbackup',
            filters: [{ name: 'TVH Backup', extensions: ['tarvenbackup'] }],
          },
        },
      ],
      [
        'export_backup',
        {
          passphrase: 'correct horse',
          destPath: '/media/usb/mine.tarvenbackup',
          dbName: DB_NAME,
          owner: { userId: 't1', role: 'teacher' },
        },
      ],
    ]);
    expect(dbLog).toEqual(['checkpoint']);
  });

  test('a cancelled dialog does nothing more', async () => {
    const ops = createBackupOperations(env);
    expect(await ops.exportBackup('correct horse')).toBeNull();
    expect(await ops.importBackup('correct horse')).toBe(false);
    expect(commands()).toEqual(['plugin:dialog|save', 'plugin:dialog|open']);
    expect(dbLog).toEqual([]);
  });

  test('a failed restore opens the same database again before the error comes back', async () => {
    answers['plugin:dialog|open'] = () => '/media/usb/mine.tarvenbackup';
    answers.import_backup = () => {
      throw 'Wrong passphrase, or the backup file is corrupted.';
    };
    await expect(createBackupOperations(env).importBackup('wrong one')).rejects.toBe(
      'Wrong passphrase, or the backup file is corrupted.',
    );
    expect(dbLog).toEqual(['close', `init ${DB_NAME} ${TEACHER_ENCRYPTED_STORES.join(',')}`]);
    expect(calls.at(-1)).toEqual([
      'import_backup',
      {
        passphrase: 'wrong one',
        srcPath: '/media/usb/mine.tarvenbackup',
        dbName: DB_NAME,
        owner: { userId: 't1', role: 'teacher' },
        allowUnknownOwner: false,
      },
    ]);
  });

  test('a restored file that will not open is reported, not taken as success', async () => {
    env.db.init = async () => {
      throw new Error('file is not a database');
    };
    await expect(createBackupOperations(env).restoreRotatingBackup('/b/x')).rejects.toThrow(
      'file is not a database',
    );
  });
});

test('the safety snapshot keeps one more than are listed, so it prunes nothing', async () => {
  const listed = [1, 2, 3, 4, 5].map((n) => ({
    filename: `s${n}`,
    path: `/data/app/backups/s${n}`,
    sizeBytes: 10,
    createdAtMillis: n,
  }));
  answers.list_rotating_backups = () => listed;
  await createBackupOperations(env).runSafetySnapshot();
  expect(calls.at(-1)![1]).toMatchObject({ keepCount: 6 });
  await createBackupOperations(env).runRotatingBackup();
  expect(calls.at(-1)![1]).toMatchObject({ keepCount: 5 });
});

test.each([
  [1536, '1.5 KB'],
  [0, '0 B'],
  [undefined, '0 B'],
  [1023, '1023 B'],
  [1024, '1.0 KB'],
  [5 * 1024 ** 2, '5.0 MB'],
  [3 * 1024 ** 4, '3072.0 GB'],
])('formatFileSize(%s) = %s', (bytes, text) => {
  expect(formatFileSize(bytes)).toBe(text);
});
