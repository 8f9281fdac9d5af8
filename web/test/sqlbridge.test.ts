import { existsSync } from 'node:fs';
import path from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';

import { invoke, isInHost } from '../src/platform/host';
import { installSqlBridge, startSqlBridge, type SqlBridge } from './sqlbridge';

const DB = 'sqlite:bridge_test.db';
let bridge: SqlBridge | null = null;

afterEach(async () => {
  await bridge?.stop();
  bridge = null;
});

describe('sqlbridge client', () => {
  it('installs the host on globalThis and runs SQL through the real plugin', async () => {
    bridge = await installSqlBridge();
    const host = globalThis.__TVH_HOST__;
    expect(host).toBe(bridge.host);
    expect(await host!.invoke('plugin:sql|load', { db: DB })).toBe(DB);
    expect(existsSync(path.join(bridge.configDir, 'bridge_test.db'))).toBe(true);
    expect(existsSync(path.join(bridge.configDir, 'bridge_test.db-wal'))).toBe(true);

    await host!.invoke('plugin:sql|execute', {
      db: DB,
      query: 'CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT, tags TEXT)',
      values: [],
    });
    const inserted = await host!.invoke('plugin:sql|execute', {
      db: DB,
      query: 'INSERT INTO people (name, tags) VALUES (?, ?)',
      values: ['Ama', ['a', 'b']],
    });
    expect(inserted).toEqual([1, 1]);
    const rows = await host!.invoke('plugin:sql|select', {
      db: DB,
      query: 'SELECT name, tags FROM people WHERE id = ?',
      values: [1],
    });
    expect(rows).toEqual([{ name: 'Ama', tags: '["a","b"]' }]);

    // The page's own platform layer reaches the same bridge.
    expect(isInHost()).toBe(true);
    expect(
      await invoke('plugin:sql|select', { db: DB, query: 'SELECT count(*) AS n FROM people' }),
    ).toEqual([{ n: 1 }]);
    await expect(invoke('plugin:sql|select', { db: DB, query: 'SELECT nope' })).rejects.toBe(
      'no such column: nope (code 1)',
    );
  });

  it('rejects with the plugin error text', async () => {
    bridge = await startSqlBridge();
    await expect(bridge.host.invoke('plugin:sql|load', { db: 'sqlite:../x.db' })).rejects.toMatch(
      /^invalid database name/,
    );
    await expect(
      bridge.host.invoke('plugin:sql|select', { db: DB, query: 'SELECT 1' }),
    ).rejects.toMatch(/is not loaded/);
    await expect(bridge.host.invoke('plugin:fs|read_file', { path: '/etc/passwd' })).rejects.toBe(
      'Command plugin:fs|read_file not found',
    );
  });

  it('answers every call already sent when it stops, and keeps the file for a new bridge', async () => {
    bridge = await startSqlBridge({ keep: true });
    const { host, root } = bridge;
    await host.invoke('plugin:sql|load', { db: DB });
    await host.invoke('plugin:sql|execute', { db: DB, query: 'CREATE TABLE n (v INTEGER)' });
    const calls = Array.from({ length: 200 }, (_, i) =>
      host.invoke('plugin:sql|execute', { db: DB, query: 'INSERT INTO n VALUES (?)', values: [i] }),
    );
    await bridge.stop();
    const answers = await Promise.all(calls);
    expect(answers.map((a) => (a as number[])[1])).toEqual(calls.map((_, i) => i + 1));
    // The databases were closed at exit: no write-ahead log is left behind.
    expect(existsSync(path.join(bridge.configDir, 'bridge_test.db-wal'))).toBe(false);

    bridge = await startSqlBridge({ root });
    await bridge.host.invoke('plugin:sql|load', { db: DB });
    const count = await bridge.host.invoke('plugin:sql|select', {
      db: DB,
      query: 'SELECT count(*) AS c, sum(v) AS s FROM n',
    });
    expect(count).toEqual([{ c: 200, s: (199 * 200) / 2 }]);
  });

  it('delivers emitted events to listeners and lets tests answer other commands', async () => {
    bridge = await startSqlBridge();
    const seen: unknown[] = [];
    const id = await bridge.host.listen('download-progress', (e) => seen.push(e.payload));
    bridge.emit('download-progress', { downloaded: 5 });
    await bridge.host.unlisten('download-progress', id);
    bridge.emit('download-progress', { downloaded: 6 });
    expect(seen).toEqual([{ downloaded: 5 }]);

    bridge.handle('plugin:dialog|open', () => '/tmp/picked.xlsx');
    bridge.handle('export_backup', () => {
      throw new Error('disk full');
    });
    expect(await bridge.host.invoke('plugin:dialog|open', {})).toBe('/tmp/picked.xlsx');
    await expect(bridge.host.invoke('export_backup', {})).rejects.toBe('disk full');
  });
});
