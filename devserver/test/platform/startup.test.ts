import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { parseArgs } from '../../src/args.js';
import { startServer } from '../../src/server.js';
import { Client } from '../support/harness.js';

describe('command line', () => {
  it.each([
    [[], { port: 4100, testControl: false, stopOnStdinEnd: false, lightPasswordHashing: false }],
    [
      [
        '--port',
        '5000',
        '--data',
        'x.sqlite',
        '--test-control',
        '--stop-on-stdin-end',
        '--light-password-hashing',
      ],
      {
        port: 5000,
        data: 'x.sqlite',
        testControl: true,
        stopOnStdinEnd: true,
        lightPasswordHashing: true,
      },
    ],
  ])('reads %j', (argv, expected) => {
    expect(parseArgs(argv)).toEqual(expected);
  });

  it.each([[['--port', 'abc']], [['--data']], [['--verbose']]])(
    'refuses %j with the usage',
    (argv) => {
      expect(() => parseArgs(argv)).toThrow(/usage/);
    },
  );
});

describe('data file', () => {
  // Two server starts and two accounts whose passwords are hashed: slower than most tests.
  it('keeps accounts, sessions and revocations across a restart', async () => {
    const dir = mkdtempSync(join(tmpdir(), 'devserver-'));
    const file = join(dir, 'data.sqlite');
    try {
      const first = await startServer({
        port: 0,
        dataFile: file,
        testControl: true,
        outbox: () => {},
      });
      const control = new Client(first);
      const seeded = (await control.control('POST', '/seed', {
        school: { email: 'keep@school.test', password: 'keeppass' },
        teachers: [{ email: 'gone@school.test', password: 'teachpass' }],
      })) as { school: { token: string }; teachers: { token: string }[] };
      await control.control('POST', '/revoke', { token: seeded.teachers[0].token });
      await first.close();

      const second = await startServer({ port: 0, dataFile: file, outbox: () => {} });
      const client = new Client(second);
      const login = await client.gql(
        'mutation Login($email: String!, $password: String!) { login(email: $email, password: $password) { admin { email } } }',
        { email: 'keep@school.test', password: 'keeppass' },
      );
      expect(login.data).toEqual({ login: { admin: { email: 'keep@school.test' } } });
      // A running client's session goes on: the signing secret is kept in the data file.
      const kept = await client.gql('query { mySchoolJoinCode }', {}, seeded.school.token);
      expect(kept.errors).toBeUndefined();
      const revoked = await client.gql(
        'mutation TeacherRefreshToken { teacherRefreshToken { token } }',
        {},
        seeded.teachers[0].token,
      );
      expect(revoked.errors?.[0].extensions.code).toBe('UNAUTHENTICATED');
      await second.close();
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  }, 40_000);

  it('signs with a new secret in a run without a data file', async () => {
    const first = await startServer({ port: 0, testControl: true, outbox: () => {} });
    const seeded = (await new Client(first).control('POST', '/seed', {
      school: { email: 'run@school.test', password: 'runpass' },
    })) as {
      school: { token: string };
    };
    await first.close();
    const second = await startServer({ port: 0, outbox: () => {} });
    const old = await new Client(second).gql('query { mySchoolJoinCode }', {}, seeded.school.token);
    expect(old.errors?.[0].extensions.code).toBe('UNAUTHENTICATED');
    await second.close();
  });
});

describe('a server started by a test process', () => {
  // The server of a test worker stops when the worker's end of its input closes, whether the
  // worker ended cleanly or was killed.
  it('stops when its standard input closes, with --stop-on-stdin-end', async () => {
    const root = join(import.meta.dirname, '..', '..', '..');
    const child = spawn(
      join(root, 'node_modules', '.bin', 'tsx'),
      ['devserver/src/main.ts', '--port', '0', '--stop-on-stdin-end'],
      { cwd: root, stdio: ['pipe', 'pipe', 'inherit'] },
    );
    const exited = new Promise<number | null>((resolve) => child.once('exit', resolve));
    let out = '';
    await new Promise<void>((resolve, reject) => {
      child.stdout.on('data', (chunk: Buffer) => {
        out += chunk.toString();
        if (out.includes('listening on')) resolve();
      });
      child.once('exit', () => reject(new Error(`the server ended before it listened:\n${out}`)));
    });
    child.stdin.end();
    expect(await exited).toBe(0);
  });
});
