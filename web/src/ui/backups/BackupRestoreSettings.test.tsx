// @vitest-environment page
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { Provider } from 'react-redux';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { FakeTimers } from '@test/support/fakeTimers';
import { MemoryStorage } from '@test/support/memoryStorage';
import { storeWithRecordedMessages, type SentMessage } from '@test/support/recordedMessages';
import { createBackupOperations, type BackupFileInfo } from './backupOperations';
import { formatDate } from '@tvh/common/dates/formatDate';
import { BackupRestoreSettings, type BackupPanelDeps } from './BackupRestoreSettings';

const NOW = Date.UTC(2026, 11, 13, 9, 30);
const DB_NAME = 'tarven-admin-a1';

let calls: [string, Record<string, unknown>][];
let answers: Record<string, (args: Record<string, unknown>) => unknown>;
let dbLog: string[];
let sent: SentMessage[];
let timers: FakeTimers;
let reloads: number;
let enqueued: unknown[];
let exportData: BackupPanelDeps['exportData'];

const snapshot = (n: number): BackupFileInfo => ({
  filename: `${DB_NAME}-${n}.tarvenbackup`,
  path: `/data/app/backups/${DB_NAME}-${n}.tarvenbackup`,
  sizeBytes: 1536 * n,
  createdAtMillis: NOW - n * 86_400_000,
});

beforeEach(() => {
  calls = [];
  dbLog = [];
  reloads = 0;
  enqueued = [];
  timers = new FakeTimers();
  exportData = async () => 3;
  answers = {
    'plugin:path|resolve_directory': () => '/data/app',
    'plugin:path|join': (a) => (a.paths as string[]).join('/'),
    list_rotating_backups: () => [snapshot(1), snapshot(2)],
    create_rotating_backup: () => `/data/app/backups/${DB_NAME}-${NOW}.tarvenbackup`,
  };
  vi.spyOn(console, 'error').mockImplementation(() => {});
});

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

function renderPanel() {
  const storage = new MemoryStorage();
  storage.setItem('auth', JSON.stringify({ type: 'admin', id: 'a1' }));
  const operations = createBackupOperations({
    storage,
    now: () => NOW,
    invoke: async <T,>(cmd: string, args: Record<string, unknown> = {}) => {
      calls.push([cmd, args]);
      const answer = answers[cmd];
      return (answer ? answer(args) : null) as T;
    },
    db: {
      checkpoint: async () => void dbLog.push('checkpoint'),
      close: async () => void dbLog.push('close'),
      init: async (o) => void dbLog.push(`init ${o.dbName}`),
    },
  });
  const recorded = storeWithRecordedMessages();
  sent = recorded.sent;
  render(
    <Provider store={recorded.store}>
      <BackupRestoreSettings
        deps={{
          operations,
          timers,
          reload: () => void (reloads += 1),
          enqueue: (request) => (enqueued.push(request), 'd'),
          exportData: (stores) => exportData!(stores),
        }}
      />
    </Provider>,
  );
}

const commands = () => calls.map(([cmd]) => cmd);
const lastMessage = () => sent.at(-1);
const type = (label: string, text: string) =>
  fireEvent.change(screen.getByLabelText(label), { target: { value: text } });

test.each([
  ['abc', 'abc', 'Choose a passphrase of at least 8 characters.'],
  ['', '', 'Choose a passphrase of at least 8 characters.'],
  ['correct horse', 'correct house', "Passphrases don't match."],
])('export with %j and %j: %s, and no command', async (first, second, message) => {
  renderPanel();
  await screen.findByText(`The school office's records · 1.5 KB`);
  // Listed by whose records they are: the file names carry the account's record id.
  expect(document.body.textContent).not.toContain(DB_NAME);
  calls.length = 0;
  type('Backup passphrase', first);
  type('Confirm passphrase', second);
  fireEvent.click(screen.getByRole('button', { name: 'Export backup' }));
  expect(lastMessage()).toEqual({ result: 'error', message });
  expect(calls).toEqual([]);
});

test('an export saves where the dialog points and clears both fields', async () => {
  answers['plugin:dialog|save'] = () => '/media/usb/school.tarvenbackup';
  renderPanel();
  type('Backup passphrase', 'correct horse');
  type('Confirm passphrase', 'correct horse');
  fireEvent.click(screen.getByRole('button', { name: 'Export backup' }));
  await waitFor(() =>
    expect(lastMessage()).toEqual({
      result: 'success',
      message: 'Backup saved to /media/usb/school.tarvenbackup.',
    }),
  );
  expect(calls.find(([cmd]) => cmd === 'export_backup')).toEqual([
    'export_backup',
    {
      passphrase: 'correct horse',
      destPath: '/media/usb/school.tarvenbackup',
      dbName: DB_NAME,
      owner: { userId: 'a1', role: 'admin' },
    },
  ]);
  expect((screen.getByLabelText('Backup passphrase') as HTMLInputElement).value).toBe('');
});

test('restore with a passphrase: safety snapshot, restore, message, reload 1,200 ms later', async () => {
  answers['plugin:dialog|open'] = () => '/media/usb/school.tarvenbackup';
  renderPanel();
  await screen.findByText(`The school office's records · 3.0 KB`);
  calls.length = 0;
  const restore = screen.getByRole('button', { name: 'Choose backup file & restore' });
  expect((restore as HTMLButtonElement).disabled).toBe(true);
  type('Backup passphrase to restore with', 'correct horse');
  fireEvent.click(restore);
  expect(screen.getByRole('dialog', { name: 'Restore from backup?' })).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: 'Ok' }));
  await waitFor(() =>
    expect(lastMessage()).toEqual({ result: 'success', message: 'Backup restored. Reloading…' }),
  );
  expect(commands()).toEqual([
    'plugin:path|resolve_directory',
    'plugin:path|join',
    'list_rotating_backups',
    'plugin:path|resolve_directory',
    'plugin:path|join',
    'create_rotating_backup',
    'plugin:dialog|open',
    'import_backup',
  ]);
  expect(calls[5][1]).toMatchObject({ keepCount: 3 });
  expect(dbLog).toEqual(['checkpoint', 'close', `init ${DB_NAME}`]);
  await act(() => timers.advance(1199));
  expect(reloads).toBe(0);
  await act(() => timers.advance(1));
  expect(reloads).toBe(1);
});

test('a wrong passphrase shows the native text; a failed safety copy does not stop the restore', async () => {
  answers['plugin:dialog|open'] = () => '/media/usb/school.tarvenbackup';
  answers.create_rotating_backup = () => {
    throw 'Could not write backup: Read-only file system';
  };
  answers.import_backup = () => {
    throw 'Wrong passphrase, or the backup file is corrupted.';
  };
  renderPanel();
  type('Backup passphrase to restore with', 'not it at all');
  fireEvent.click(screen.getByRole('button', { name: 'Choose backup file & restore' }));
  fireEvent.click(screen.getByRole('button', { name: 'Ok' }));
  await waitFor(() =>
    expect(lastMessage()).toEqual({
      result: 'error',
      message: 'Wrong passphrase, or the backup file is corrupted.',
    }),
  );
  expect(dbLog).toEqual(['checkpoint', 'close', `init ${DB_NAME}`]);
  expect(reloads).toBe(0);
  expect(
    (screen.getByRole('button', { name: 'Choose backup file & restore' }) as HTMLButtonElement)
      .disabled,
  ).toBe(false);
});

test("a backup naming nobody is restored only once the user says it is their own; another's is refused in words", async () => {
  answers['plugin:dialog|open'] = () => '/media/usb/older.tarvenbackup';
  answers.import_backup = (args) => {
    if (args.allowUnknownOwner !== true)
      throw 'This backup was made by an earlier version and does not say whose data it holds.';
    return null;
  };
  renderPanel();
  type('Backup passphrase to restore with', 'correct horse');
  fireEvent.click(screen.getByRole('button', { name: 'Choose backup file & restore' }));
  fireEvent.click(screen.getByRole('button', { name: 'Ok' }));
  const question = await screen.findByRole('dialog', { name: 'Whose backup is this?' });
  expect(question.textContent).toContain(
    "This backup was made by an earlier version and does not say whose data it holds. Restore it only if it holds your own data: another person's data would replace yours on this computer. Restore it anyway?",
  );
  expect(reloads).toBe(0);
  const safetyCopies = commands().filter((c) => c === 'create_rotating_backup').length;
  fireEvent.click(screen.getByRole('button', { name: 'Restore it anyway' }));
  await waitFor(() => expect(lastMessage()?.message).toBe('Backup restored. Reloading…'));
  const imports = calls.filter(([cmd]) => cmd === 'import_backup').map(([, a]) => a);
  expect(imports).toEqual([
    expect.objectContaining({
      srcPath: '/media/usb/older.tarvenbackup',
      owner: { userId: 'a1', role: 'admin' },
      allowUnknownOwner: false,
    }),
    expect.objectContaining({ srcPath: '/media/usb/older.tarvenbackup', allowUnknownOwner: true }),
  ]);
  // The safety copy taken before the first attempt is the one kept; the file is not asked again.
  expect(commands().filter((c) => c === 'create_rotating_backup')).toHaveLength(safetyCopies);
  expect(commands().filter((c) => c === 'plugin:dialog|open')).toHaveLength(1);

  const refusal =
    "This backup holds another person's data, not yours, so it was not restored. Only a backup made from your own data can be restored here.";
  answers.import_backup = () => {
    throw refusal;
  };
  fireEvent.click(screen.getByRole('button', { name: 'Choose backup file & restore' }));
  fireEvent.click(screen.getByRole('button', { name: 'Ok' }));
  await waitFor(() => expect(lastMessage()).toEqual({ result: 'error', message: refusal }));
  expect(screen.queryByRole('dialog', { name: 'Whose backup is this?' })).toBeNull();
});

test('a snapshot row: Restore asks first and does not tick the box; Ok restores that file', async () => {
  renderPanel();
  const row = await screen.findByText(`The school office's records · 3.0 KB`);
  fireEvent.click(screen.getAllByRole('button', { name: 'Restore' })[1]);
  expect(screen.getAllByRole('checkbox').map((b) => (b as HTMLInputElement).checked)).toEqual([
    false,
    false,
  ]);
  const when = formatDate(snapshot(2).createdAtMillis, true);
  expect(
    screen.getByText(
      `This replaces the data on this computer with the backup from ${when}. A copy of what is here now is saved first. The app reloads afterwards. Continue?`,
    ),
  ).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: 'Ok' }));
  await waitFor(() => expect(lastMessage()?.message).toBe('Backup restored. Reloading…'));
  expect(calls.at(-1)).toEqual([
    'import_rotating_backup',
    { srcPath: snapshot(2).path, dbName: DB_NAME },
  ]);
  expect(row).toBeTruthy();
});

test('copying two snapshots queues two file copies into the chosen folder', async () => {
  answers['plugin:dialog|open'] = () => '/media/usb';
  renderPanel();
  await screen.findByText(`The school office's records · 1.5 KB`);
  const download = screen.getByRole('button', { name: 'Download selected (0)' });
  expect((download as HTMLButtonElement).disabled).toBe(true);
  fireEvent.click(screen.getByRole('button', { name: 'Select all' }));
  fireEvent.click(screen.getByRole('button', { name: 'Download selected (2)' }));
  await waitFor(() =>
    expect(lastMessage()).toEqual({
      result: 'success',
      message: 'Copying 2 backups — see the downloads tray.',
    }),
  );
  expect(enqueued).toEqual(
    [1, 2].map((n) => ({
      kind: 'file',
      fileName: snapshot(n).filename,
      sourcePath: snapshot(n).path,
      destPath: `/media/usb/${snapshot(n).filename}`,
    })),
  );
  expect(screen.getByRole('button', { name: 'Download selected (0)' })).toBeTruthy();
});

test('a manual snapshot reports its path and loads the list again', async () => {
  renderPanel();
  await screen.findByText(`The school office's records · 1.5 KB`);
  answers.list_rotating_backups = () => [snapshot(0), snapshot(1), snapshot(2)];
  fireEvent.click(screen.getByRole('button', { name: 'Run a rotating backup now' }));
  await screen.findByText(`The school office's records · 0 B`);
  expect(sent).toContainEqual({
    result: 'success',
    message: `Rotating backup saved (/data/app/backups/${DB_NAME}-${NOW}.tarvenbackup).`,
  });
});

test('an empty or failing list says so', async () => {
  answers.list_rotating_backups = () => [];
  renderPanel();
  expect(await screen.findByText('No rotating backups yet.')).toBeTruthy();
  cleanup();
  answers.list_rotating_backups = () => {
    throw 'Could not list backups directory: Permission denied';
  };
  renderPanel();
  await waitFor(() =>
    expect(lastMessage()).toEqual({
      result: 'error',
      message: 'Could not list backups directory: Permission denied',
    }),
  );
});

test.each([
  ['4 stores', async () => 4, 'success', 'Data exported. See the downloads tray.'],
  ['0 stores', async () => 0, 'success', 'There is nothing to export yet.'],
  [
    'a locked database',
    async () => {
      throw new Error('[DB] Session locked due to inactivity — call DB.deriveKey() to unlock');
    },
    'error',
    'Error: [DB] Session locked due to inactivity — call DB.deriveKey() to unlock',
  ],
])('CSV export of %s answers', async (_, run, result, message) => {
  exportData = run;
  renderPanel();
  fireEvent.click(screen.getByRole('button', { name: 'Export data' }));
  await waitFor(() => expect(lastMessage()).toEqual({ result, message }));
});
