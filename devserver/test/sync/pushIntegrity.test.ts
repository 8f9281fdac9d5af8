/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { EXIT_AFTER_PUSH_WRITES } from '../../src/crashSwitch.js';
import { startServer } from '../../src/server.js';
import { Client, useServer } from '../support/harness.js';
import { CALENDAR_ENTRY } from '../support/fixtures.js';
import { changeId, push } from '../support/syncHelpers.js';

describe('push: changes that must not be lost or misread', () => {
  const s = useServer();

  it('refuses a second, different change under a changeId already used in the same push', async () => {
    const { school } = await s.client.seed();
    const auth = { id: school.id, type: 'admin' };
    const shared = changeId();
    const create = (tempId: string, firstName: string) => ({
      changeId: shared,
      tempId,
      operation: 'create',
      data: { firstName, lastName: 'Obi', studentId: `S-${firstName}` },
    });
    const result = await push(s.client, 'SyncStudent', school.token, auth, 'students', [
      create('temp_a', 'Ada'),
      create('temp_b', 'Bola'),
    ]);
    expect(result.success).toBe(false);
    expect(result.idMappings.map((m) => m.tempId)).toEqual(['temp_a']);
    expect(result.syncedIds).toHaveLength(1);
    expect(result.conflicts).toEqual([
      expect.objectContaining({
        id: 'temp_b',
        kind: 'REJECTED',
        reason: expect.stringMatching(/same changeId/),
      }),
    ]);
    const stored = (await s.client.control('GET', '/records?store=students')) as any;
    expect(stored.records.map((r: any) => r.firstName)).toEqual(['Ada']);
  });

  it('answers the very same change sent twice in one push alike, storing it once', async () => {
    const { school } = await s.client.seed();
    const auth = { id: school.id, type: 'admin' };
    const change = {
      changeId: changeId(),
      tempId: 'temp_twice',
      operation: 'create',
      data: { firstName: 'Ada', lastName: 'Obi', studentId: 'S-Ada' },
    };
    const result = await push(s.client, 'SyncStudent', school.token, auth, 'students', [
      change,
      change,
    ]);
    expect(result.conflicts).toEqual([]);
    expect(new Set(result.syncedIds).size).toBe(1);
    const stored = (await s.client.control('GET', '/records?store=students')) as any;
    expect(stored.records).toHaveLength(1);
  });

  it.each([
    ['a string base version', { baseVersion: '1' }, /base version/],
    ['a fractional base version', { baseVersion: 1.5 }, /base version/],
    ['a negative base version', { baseVersion: -1 }, /base version/],
    ['a base version object', { baseVersion: { v: 1 } }, /base version/],
    ['a numeric base update time', { baseUpdatedAt: 1700000000000 }, /base update time/],
  ])('refuses %s and leaves the record as it was', async (_name, base, reason) => {
    const { school, records } = await s.client.seed({
      records: { events: [{ ...CALENDAR_ENTRY, title: 'Old' }] },
    });
    const auth = { id: school.id, type: 'admin' };
    const id = records.events[0];
    const result = await push(s.client, 'SyncEvent', school.token, auth, 'events', [
      { changeId: changeId(), id, operation: 'update', ...base, data: { title: 'New' } },
    ]);
    expect(result.success).toBe(false);
    expect(result.conflicts).toEqual([
      expect.objectContaining({ id, kind: 'REJECTED', reason: expect.stringMatching(reason) }),
    ]);
    const stored = (await s.client.control('GET', '/records?store=events')) as any;
    expect(stored.records.map((r: any) => [r.title, r.version])).toEqual([['Old', 1]]);
  });

  // Changes answered at once are written together; one waiting for a password hash is written
  // after it. The answers and the writes still follow the push's order.
  it('answers and writes a push in order around a change that waits for a password hash', async () => {
    const { school, teachers } = await s.client.seed({
      teachers: [{ email: 'kept@school.test', password: 'teachpass' }],
    });
    const auth = { id: school.id, type: 'admin' };
    const kept = teachers[0].id;
    const rename = (firstName: string) => ({
      changeId: changeId(),
      id: kept,
      operation: 'update',
      baseVersion: null,
      data: { firstName },
    });
    const answer = await push(s.client, 'SyncTeacher', school.token, auth, 'teachers', [
      rename('First'),
      {
        changeId: changeId(),
        tempId: 'temp_new_teacher',
        operation: 'create',
        data: {
          firstName: 'Uche',
          lastName: 'Okafor',
          email: 'uche@school.test',
          password: 'uchepass',
        },
      },
      rename('Last'),
      {
        changeId: changeId(),
        id: kept,
        operation: 'update',
        baseVersion: null,
        data: { email: 'uche@school.test' },
      },
    ]);
    const made = answer.idMappings[0].realId;
    expect(answer.syncedIds).toEqual([kept, made, kept]);
    expect(answer.conflicts.map((c) => [c.id, c.kind])).toEqual([[kept, 'REJECTED']]);
    const stored = (await s.client.control('GET', '/records?store=teachers')) as any;
    const byId = new Map(stored.records.map((r: any) => [r.id, r]));
    expect((byId.get(kept) as any).firstName).toBe('Last');
    const login = await s.client.gql(
      'mutation TeacherLogin($email: String!, $password: String!) { teacherLogin(email: $email, password: $password) { teacher { id } } }',
      { email: 'uche@school.test', password: 'uchepass' },
    );
    expect(login.data!.teacherLogin).toEqual({ teacher: { id: made } });
  });

  it('still applies a change with a matching whole-number base version, or none', async () => {
    const { school, records } = await s.client.seed({
      records: { events: [{ ...CALENDAR_ENTRY, title: 'Old' }] },
    });
    const auth = { id: school.id, type: 'admin' };
    const id = records.events[0];
    const result = await push(s.client, 'SyncEvent', school.token, auth, 'events', [
      { changeId: changeId(), id, operation: 'update', baseVersion: 1, data: { title: 'A' } },
      { changeId: changeId(), id, operation: 'update', baseVersion: null, data: { title: 'B' } },
    ]);
    expect(result.conflicts).toEqual([]);
    const stored = (await s.client.control('GET', '/records?store=events')) as any;
    expect(stored.records.map((r: any) => [r.title, r.version])).toEqual([['B', 3]]);
  });
});

const MAIN = fileURLToPath(new URL('../../src/main.ts', import.meta.url));

/** Runs the server as its own process and resolves with its address once it listens. */
function startProcess(dataFile: string, env: Record<string, string>) {
  const child = spawn(
    process.execPath,
    ['--import', 'tsx', MAIN, '--port', '0', '--data', dataFile, '--test-control'],
    { cwd: fileURLToPath(new URL('../..', import.meta.url)), env: { ...process.env, ...env } },
  );
  const exited = new Promise<number | null>((resolve) =>
    child.once('exit', (code) => resolve(code)),
  );
  const url = new Promise<string>((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (chunk: Buffer) => {
      out += chunk.toString();
      const found = /listening on (http:\/\/\S+)/.exec(out);
      if (found) resolve(found[1]);
    });
    child.once('exit', (code) => reject(new Error(`the server exited (${code}) before listening`)));
  });
  return { child, url, exited };
}

function stop(child: ChildProcess) {
  if (child.exitCode === null && child.signalCode === null) child.kill('SIGKILL');
}

describe('push: a crash in the middle', () => {
  it('stores each record once when a push cut by a crash is sent again', async () => {
    const dir = mkdtempSync(join(tmpdir(), 'devserver-crash-'));
    const file = join(dir, 'data.sqlite');
    const changes = Array.from({ length: 10 }, (_, i) => ({
      changeId: `crash-change-${i}`,
      tempId: `temp_crash_${i}`,
      operation: 'create',
      data: { firstName: `Student ${i}`, lastName: 'Crash', studentId: `S-crash-${i}` },
    }));
    const first = startProcess(file, { [EXIT_AFTER_PUSH_WRITES]: '5' });
    try {
      const crashing = new Client({ url: await first.url } as any);
      const { school } = await crashing.seed();
      const auth = { id: school.id, type: 'admin' };
      // The fifth record is written, then the process dies before that change's answer is kept.
      await expect(
        push(crashing, 'SyncStudent', school.token, auth, 'students', changes),
      ).rejects.toThrow();
      expect(await first.exited).toBe(75);

      const again = await startServer({
        port: 0,
        dataFile: file,
        testControl: true,
        outbox: () => {},
      });
      try {
        const client = new Client(again);
        const result = await push(client, 'SyncStudent', school.token, auth, 'students', changes);
        expect(result.conflicts).toEqual([]);
        expect(result.idMappings.map((m) => m.tempId)).toEqual(changes.map((c) => c.tempId));
        const stored = (await client.control('GET', '/records?store=students')) as any;
        const names = stored.records.map((r: any) => r.firstName).sort();
        expect(names).toEqual(changes.map((c) => c.data.firstName).sort());
        const realIds = result.idMappings.map((m) => m.realId).sort();
        expect(stored.records.map((r: any) => r.id).sort()).toEqual(realIds);
      } finally {
        await again.close();
      }
    } finally {
      stop(first.child);
      rmSync(dir, { recursive: true, force: true });
    }
  });
});
