// The JSON-lines protocol of build/sqlbridge itself, fed raw lines.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterEach, expect, it } from 'vitest';

const binary =
  process.env.SQLBRIDGE ??
  path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../build/sqlbridge');
let root = '';

afterEach(() => {
  if (root) rmSync(root, { recursive: true, force: true });
});

function run(lines: string[]) {
  root = mkdtempSync(path.join(tmpdir(), 'tvh-sqlbridge-protocol-'));
  const out = spawnSync(binary, [], {
    input: lines.join('\n') + '\n',
    env: {
      ...process.env,
      XDG_CONFIG_HOME: path.join(root, 'c'),
      XDG_DATA_HOME: path.join(root, 'd'),
    },
    encoding: 'utf8',
  });
  const answers = out.stdout
    .split('\n')
    .filter((l) => l !== '')
    .map((l) => JSON.parse(l) as { id: unknown; ok: boolean; result?: unknown; error?: string });
  return { status: out.status, answers };
}

it('answers every line, matched by id, and exits 0 at the end of its input', () => {
  const db = 'sqlite:proto.db';
  const { status, answers } = run([
    JSON.stringify({ id: 1, cmd: 'plugin:sql|load', args: { db } }),
    'not json',
    JSON.stringify({ id: 'x', args: {} }),
    JSON.stringify({ id: 3, cmd: 'plugin:sql|select', args: [] }),
    '',
    JSON.stringify({ id: 4, cmd: 'plugin:dialog|open', args: {} }),
    JSON.stringify({ id: 5, cmd: 'plugin:sql|select', args: { db, query: 'SELECT 2 AS two' } }),
    JSON.stringify({ id: 6, cmd: 'plugin:sql|select', args: { db, query: 'SELECT 1; SELECT 2' } }),
  ]);
  expect(status).toBe(0);
  const byId = new Map(answers.map((a) => [JSON.stringify(a.id), a]));
  expect(answers).toHaveLength(7);
  expect(byId.get('1')).toEqual({ id: 1, ok: true, result: db });
  expect(byId.get('null')).toEqual({
    id: null,
    ok: false,
    error: 'invalid request: not a JSON object',
  });
  expect(byId.get('"x"')).toEqual({
    id: 'x',
    ok: false,
    error: 'invalid request: "cmd" must be a text',
  });
  expect(byId.get('3')).toEqual({
    id: 3,
    ok: false,
    error: 'invalid request: "args" must be an object',
  });
  expect(byId.get('4')).toEqual({
    id: 4,
    ok: false,
    error: 'Command plugin:dialog|open not found',
  });
  expect(byId.get('5')).toEqual({ id: 5, ok: true, result: [{ two: 2 }] });
  expect(byId.get('6')?.ok).toBe(false);
  expect(byId.get('6')?.error).toMatch(/^only one SQL statement per call is allowed/);
});
