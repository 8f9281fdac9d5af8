import { describe, expect, it } from 'vitest';

import { SCHEMA_SCRIPT } from './schema/script';
import { splitStatements } from './splitter';

describe('splitStatements', () => {
  it.each([
    ['one statement per semicolon', 'SELECT 1; SELECT 2;', ['SELECT 1', 'SELECT 2']],
    ['a last statement without semicolon', 'SELECT 1;\n SELECT 2 ', ['SELECT 1', 'SELECT 2']],
    ['empty statements dropped', ' ; ;SELECT 1;;', ['SELECT 1']],
    [
      'semicolon in single quotes',
      "INSERT INTO t VALUES ('a;b');",
      ["INSERT INTO t VALUES ('a;b')"],
    ],
    ['doubled quote inside quotes', "SELECT 'it''s; fine';", ["SELECT 'it''s; fine'"]],
    ['semicolon in double quotes', 'SELECT "a;b" FROM t;', ['SELECT "a;b" FROM t']],
    ['semicolon in backquotes', 'SELECT `a;b` FROM t;', ['SELECT `a;b` FROM t']],
    ['line comment dropped', 'SELECT 1; -- a; b\nSELECT 2;', ['SELECT 1', 'SELECT 2']],
    ['comment at the end', 'SELECT 1; -- done', ['SELECT 1']],
    ['block comment dropped', 'SELECT /* ; */ 1;', ['SELECT   1']],
    ['unclosed block comment runs to the end', 'SELECT 1; /* ; SELECT 2;', ['SELECT 1']],
    ['comment keeps words apart', 'SELECT a--note\nFROM t;', ['SELECT a FROM t']],
    [
      'trigger body stays whole',
      'CREATE TRIGGER x AFTER INSERT ON t BEGIN INSERT INTO u VALUES (1); DELETE FROM v; END; SELECT 1;',
      [
        'CREATE TRIGGER x AFTER INSERT ON t BEGIN INSERT INTO u VALUES (1); DELETE FROM v; END',
        'SELECT 1',
      ],
    ],
    [
      'keywords in any case',
      'create trigger x after delete on t begin delete from u; end; select 1;',
      ['create trigger x after delete on t begin delete from u; end', 'select 1'],
    ],
    [
      'END outside a body changes nothing',
      'SELECT CASE WHEN 1 THEN 2 END; SELECT 3;',
      ['SELECT CASE WHEN 1 THEN 2 END', 'SELECT 3'],
    ],
    [
      'words containing the keywords',
      'SELECT week_end, beginning FROM t; SELECT 1;',
      ['SELECT week_end, beginning FROM t', 'SELECT 1'],
    ],
    [
      'quoted END is no keyword',
      'CREATE TRIGGER x AFTER INSERT ON t BEGIN SELECT "end"; END; SELECT 1;',
      ['CREATE TRIGGER x AFTER INSERT ON t BEGIN SELECT "end"; END', 'SELECT 1'],
    ],
    ['unclosed quote runs to the end', "SELECT 'a; b", ["SELECT 'a; b"]],
  ])('%s', (_name, script, expected) => {
    expect(splitStatements(script)).toEqual(expected);
  });

  it('keeps every trigger of the schema script whole', () => {
    const statements = splitStatements(SCHEMA_SCRIPT);
    const triggers = statements.filter((s) => /^CREATE TRIGGER/i.test(s));
    expect(triggers.length).toBeGreaterThan(0);
    for (const trigger of triggers) expect(trigger).toMatch(/END$/);
    expect(statements.some((s) => /^(INSERT|UPDATE|DELETE) .*new\./.test(s))).toBe(false);
  });
});
