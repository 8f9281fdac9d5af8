import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { inPage, windowForTests } from '../support/app.js';

const IDENTIFIER = 'velmora.tarvenhall.admin';

// One window for the file: the tests touch different databases and paths.
const app = windowForTests();

test('the page opens a database, writes a row and reads it back through the bridge', async () => {
  const result = await inPage(
    app.driver,
    `async (host) => {
      const db = await host.invoke('plugin:sql|load', { db: 'sqlite:e2e_school.db' });
      await host.invoke('plugin:sql|execute', {
        db, query: 'CREATE TABLE students (id TEXT PRIMARY KEY, name TEXT, active)', values: [] });
      const inserted = await host.invoke('plugin:sql|execute', {
        db, query: 'INSERT INTO students VALUES (?, ?, ?)', values: ['s1', 'Ama Mensah', true] });
      const rows = await host.invoke('plugin:sql|select', {
        db, query: 'SELECT id, name, active FROM students WHERE id = ?', values: ['s1'] });
      return { db, inserted, rows };
    }`,
  );
  assert.deepEqual(result, {
    value: {
      db: 'sqlite:e2e_school.db',
      inserted: [1, 1],
      rows: [{ id: 's1', name: 'Ama Mensah', active: 'true' }],
    },
  });
  assert.ok(existsSync(join(app.dirs.XDG_CONFIG_HOME, IDENTIFIER, 'e2e_school.db')));
});

test('refusals reach the page as their text', async () => {
  const call = (cmd, args) =>
    inPage(app.driver, `(host, cmd, args) => host.invoke(cmd, args)`, cmd, args);
  assert.deepEqual(await call('plugin:fs|remove', { path: '/tmp/x' }), {
    error: 'Command plugin:fs|remove not allowed by ACL',
  });
  assert.deepEqual(await call('plugin:fs|read_file', { path: '/etc/passwd' }), {
    error: 'forbidden path: /etc/passwd',
  });
  assert.deepEqual(await call('plugin:opener|open_url', { url: 'file:///etc/passwd' }), {
    error: 'Not allowed to open url file:///etc/passwd',
  });
  const refusedName = await call('plugin:sql|load', { db: 'sqlite:../escape.db' });
  assert.match(refusedName.error, /^invalid database name/);
  // Files outside what the user picked and the application's own folders stay out of reach.
  const outside = join(app.dirs.XDG_DATA_HOME, '..', 'outside.db');
  assert.deepEqual(
    await call('start_download', {
      downloadId: 'd1',
      sourcePath: '/etc/passwd',
      destPath: join(app.dirs.XDG_DATA_HOME, IDENTIFIER, 'passwd'),
    }),
    { error: 'forbidden path: /etc/passwd' },
  );
  const loaded = await call('plugin:sql|load', { db: 'sqlite:e2e_reach.db' });
  const attached = await call('plugin:sql|execute', {
    db: loaded.value,
    query: 'ATTACH DATABASE ? AS z',
    values: [outside],
  });
  assert.match(attached.error, /not authorized/);
  assert.ok(!existsSync(outside));
});
