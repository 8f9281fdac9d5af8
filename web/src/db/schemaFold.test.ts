import { describe, expect, it } from 'vitest';

import { currentFormStatements } from './currentForm';
import { oneTimeMigrations } from './migrations';
import { foldForNewFile } from './schemaFold';

describe('folding the schema script for a new file', () => {
  it.each([
    [
      'adds later columns to the table that makes them, and skips one it already has',
      [
        'CREATE TABLE IF NOT EXISTS t (id TEXT PRIMARY KEY, a TEXT, UNIQUE(a, "b,c"))',
        'CREATE INDEX IF NOT EXISTS t_a ON t(a)',
        "ALTER TABLE t ADD COLUMN b TEXT DEFAULT 'x, y'",
        'ALTER TABLE t ADD COLUMN a TEXT',
        'ALTER TABLE t ADD c INTEGER',
      ],
      [
        'CREATE TABLE IF NOT EXISTS t (\n  id TEXT PRIMARY KEY,\n  a TEXT,\n  b TEXT DEFAULT \'x, y\',\n  c INTEGER,\n  UNIQUE(a, "b,c")\n)',
        'CREATE INDEX IF NOT EXISTS t_a ON t(a)',
      ],
    ],
    [
      'keeps only the last definition of a view or index dropped and made again',
      [
        'CREATE TABLE IF NOT EXISTS t (id TEXT)',
        'CREATE VIEW IF NOT EXISTS v AS SELECT 1',
        'CREATE UNIQUE INDEX IF NOT EXISTS i ON t(id)',
        'DROP VIEW IF EXISTS v',
        'CREATE VIEW v AS SELECT 2',
        'DROP INDEX IF EXISTS i',
        'CREATE UNIQUE INDEX IF NOT EXISTS i ON t(id, id)',
        'CREATE VIEW IF NOT EXISTS v AS SELECT 3',
        'DROP VIEW IF EXISTS never_made',
      ],
      [
        'CREATE TABLE IF NOT EXISTS t (id TEXT)',
        'CREATE VIEW v AS SELECT 2',
        'CREATE UNIQUE INDEX IF NOT EXISTS i ON t(id, id)',
      ],
    ],
    [
      'leaves out a table dropped later, with its indexes and triggers, and keeps row statements',
      [
        'CREATE TABLE IF NOT EXISTS gone (id TEXT)',
        'CREATE INDEX IF NOT EXISTS gone_id ON gone(id)',
        'CREATE TRIGGER IF NOT EXISTS gone_t AFTER INSERT ON gone BEGIN\n  SELECT 1;\nEND',
        "DELETE FROM _meta WHERE key = 'x'",
        'DROP TABLE IF EXISTS gone',
        'CREATE TABLE IF NOT EXISTS gone (id TEXT, b TEXT)',
      ],
      ["DELETE FROM _meta WHERE key = 'x'", 'CREATE TABLE IF NOT EXISTS gone (id TEXT, b TEXT)'],
    ],
    [
      'adds a later column inside the column list of a table with options',
      [
        'CREATE TABLE IF NOT EXISTS r (a TEXT, b TEXT, PRIMARY KEY (a, b)) WITHOUT ROWID',
        'ALTER TABLE r ADD COLUMN c TEXT',
      ],
      [
        'CREATE TABLE IF NOT EXISTS r (\n  a TEXT,\n  b TEXT,\n  c TEXT,\n  PRIMARY KEY (a, b)\n) WITHOUT ROWID',
      ],
    ],
  ])('%s', (_name, script, folded) => {
    expect(foldForNewFile(script)).toEqual(folded);
  });

  it.each([
    ['a rename', ['CREATE TABLE IF NOT EXISTS t (id TEXT)', 'ALTER TABLE t RENAME TO u']],
    ['a column for a table the script never made', ['ALTER TABLE elsewhere ADD COLUMN x TEXT']],
    ['a table made from a query', ['CREATE TABLE IF NOT EXISTS t AS SELECT 1 AS x']],
    [
      'a row statement on a table dropped after it',
      [
        'CREATE TABLE IF NOT EXISTS t (id TEXT)',
        "INSERT INTO t VALUES ('a')",
        'DROP TABLE IF EXISTS t',
      ],
    ],
    [
      'a drop of the wrong kind',
      ['CREATE TABLE IF NOT EXISTS t (id TEXT)', 'DROP VIEW IF EXISTS t'],
    ],
  ])('gives up on %s, so the script runs as written', (_name, script) => {
    expect(foldForNewFile(script)).toBeNull();
  });

  it('folds the whole current script: no column added later, nothing dropped', async () => {
    const statements = await currentFormStatements(
      oneTimeMigrations({ logger: { warn: () => undefined }, sensitiveColumns: {} }),
    );
    expect(statements.filter((s) => /^(ALTER|DROP)\b/i.test(s))).toEqual([]);
    const made = statements.flatMap((s) => {
      const m =
        /^CREATE\s+(?:UNIQUE\s+|VIRTUAL\s+)?(?:TABLE|VIEW|INDEX|TRIGGER)\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+)/i.exec(
          s,
        );
      return m ? [m[1]] : [];
    });
    expect(new Set(made).size).toBe(made.length);
  });
});
