import Database from 'better-sqlite3';
import { print, type DocumentNode } from 'graphql';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { MAX_DOCUMENT_BYTES, MAX_RECORD_READS } from '../../src/graphql/cost.js';
import { clearDb, openDb } from '../../src/db.js';
import { newId } from '../../src/ids.js';
import { Records } from '../../src/records.js';
import { periodRefsOf, recordOfPeriod } from '../../src/sync/periodKeys.js';
import type { App } from '../../src/appTypes.js';
import { operationDocument } from '../../../web/src/sync/operations/library.js';
import { GET_SCHOOL_HOUSES } from '../../../web/src/sync/operations/students.js';
import { SCHOOL_ALERTS } from '../../../web/src/features/welfare/api/welfareDocuments.js';
import { GET_SPORTS_MEETS } from '../../../web/src/features/community/api/sportsDocuments.js';
import { SCHOOL_ANALYTICS_ONLINE } from '../../../web/src/features/analytics/api/analyticsDocuments.js';
import { codeOf, useServer, type Client } from '../support/harness.js';

const BIG_SCHOOL = 8_000;
const SECTIONS = 40;

/**
 * A seeded school given `count` students written straight to the store in one transaction (the
 * flows under test only read them), spread over `SECTIONS` class sections and four houses.
 */
async function bigSchool(client: Client, email: string, count: number) {
  const seeded = await client.seed({ school: { email, password: 'adminpass', name: email } });
  const app = client.server.app;
  const school = seeded.school.id;
  const sections = Array.from({ length: SECTIONS }, () => newId());
  app.db.transaction(() => {
    sections.forEach((id, i) =>
      app.records.write('class_sections', { id, school, section: `S${i}`, _deleted: false }),
    );
    for (let i = 0; i < count; i += 1)
      app.records.write('students', {
        id: newId(),
        school,
        firstName: `First${i}`,
        lastName: `Last${i}`,
        studentId: `${email}-${i}`,
        class: sections[i % SECTIONS],
        house: ['Red', 'Blue', 'Green', 'Gold'][i % 4],
        isActive: true,
        _deleted: false,
      });
  })();
  return { ...seeded, sections };
}

/** Counts the store lists the server reads, by store, from now on. */
function countLists(app: App) {
  const lists: Record<string, number> = {};
  const rows: Record<string, number> = {};
  const original = app.records.list.bind(app.records);
  vi.spyOn(app.records, 'list').mockImplementation((store, opts) => {
    const read = original(store, opts);
    lists[store] = (lists[store] ?? 0) + 1;
    rows[store] = (rows[store] ?? 0) + read.length;
    return read;
  });
  return { lists, rows };
}

const aliases = (times: number, field: (i: number) => string) =>
  `query { ${Array.from({ length: times }, (_, i) => `a${i}: ${field(i)}`).join(' ')} }`;

afterEach(() => vi.restoreAllMocks());

describe('requests weighed by the records they read', () => {
  const s = useServer();

  it.each([
    [
      '100 aliases of one full read',
      aliases(100, () => 'students(input: {limit: 1000}) { total }'),
    ],
    [
      '299 unaliased repeats of a one-row page',
      `query { ${Array.from({ length: 299 }, () => 'students(input: {limit: 1}) { total }').join(' ')} }`,
    ],
    [
      'aliases whose arguments differ only in order',
      aliases(60, (i) =>
        i % 2
          ? 'students(input: {limit: 5, page: 1}) { total }'
          : 'students(input: {page: 1, limit: 5}) { total }',
      ),
    ],
  ])('answers %s with one read of the store', async (_name, query) => {
    const { school } = await bigSchool(s.client, 'big@school.test', BIG_SCHOOL);
    const seen = countLists(s.client.server.app);
    const answer = await s.client.gql(query, {}, school.token);
    expect(answer.errors).toBeUndefined();
    const totals = Object.values(answer.data!).map((v) => (v as { total: number }).total);
    expect(new Set(totals)).toEqual(new Set([BIG_SCHOOL]));
    expect(seen.lists.students).toBe(1);
  });

  it.each([
    [
      'distinct pages of the students',
      aliases(100, (i) => `students(input: {limit: 1, page: ${i + 1}}) { total }`),
    ],
    [
      'the same read under distinct selections',
      aliases(40, (i) => `students(input: {limit: 1}) { total ${'__typename '.repeat(i)} }`),
    ],
    [
      'pulls with distinct filters',
      aliases(
        30,
        (i) =>
          `getStudentChanges(input: {storeName: "students", limit: 10, filters: {lastName: "Nobody${i}"}}) { lastSync }`,
      ),
    ],
  ])('refuses %s before reading anything', async (_name, query) => {
    const { school } = await bigSchool(s.client, 'big@school.test', BIG_SCHOOL);
    const seen = countLists(s.client.server.app);
    const answer = await s.client.gql(query, {}, school.token);
    expect(codeOf(answer)).toBe('QUERY_TOO_COSTLY');
    expect(answer.errors![0].message).toBe(
      `The request asks for too much at once (it reads over ${MAX_RECORD_READS} records). Split it into smaller requests.`,
    );
    expect(answer.data ?? null).toBeNull();
    expect(seen.lists.students ?? 0).toBe(0);
  });

  it("answers another school's read while a flood is refused", async () => {
    const big = await bigSchool(s.client, 'big@school.test', BIG_SCHOOL);
    const small = await bigSchool(s.client, 'small@school.test', 30);
    const flood = aliases(100, (i) => `students(input: {limit: 1, page: ${i + 1}}) { total }`);
    const [refused, answered] = await Promise.all([
      s.client.gql(flood, {}, big.school.token),
      s.client.gql(
        'query { students(input: {limit: 50}) { total items { id } } }',
        {},
        small.school.token,
      ),
    ]);
    expect(codeOf(refused)).toBe('QUERY_TOO_COSTLY');
    expect(answered.errors).toBeUndefined();
    expect((answered.data!.students as { total: number }).total).toBe(30);
  });

  it('stops a field that declares no reads once its reads pass the limit, and refuses it whole the next time', async () => {
    const { school } = await bigSchool(s.client, 'big@school.test', BIG_SCHOOL);
    const seen = countLists(s.client.server.app);
    // Each day's summary reads every student; the server learns that by running it.
    const query = aliases(
      30,
      (i) =>
        `attendanceDailySummary(date: "2026-01-${String(i + 1).padStart(2, '0')}") { __typename }`,
    );
    const first = await s.client.gql(query, {}, school.token);
    const ran = seen.lists.students;
    // The heaviest field runs free; then as many as fit in the limit, and one more that passes it.
    expect(ran).toBe(1 + Math.floor(MAX_RECORD_READS / BIG_SCHOOL) + 1);
    const stopped = (first.errors ?? []).filter((e) => e.extensions.code === 'QUERY_TOO_COSTLY');
    expect(stopped).toHaveLength(30 - ran);
    expect(first.data![`a${ran}`]).toBeNull();
    expect(first.data!.a0).toEqual({ __typename: 'AttendanceDailySummary' });

    const again = await s.client.gql(query, {}, school.token);
    expect(codeOf(again)).toBe('QUERY_TOO_COSTLY');
    expect(again.data ?? null).toBeNull();
    expect(seen.lists.students).toBe(ran);
  });

  it('runs each aliased mutation, as each is a write of its own', async () => {
    const { school } = await bigSchool(s.client, 'big@school.test', 10);
    const make = (i: number) => `createSubject(input: {name: "Subject ${i}"}) { id name }`;
    const answer = await s.client.gql(
      `mutation { a: ${make(1)} b: ${make(2)} c: ${make(3)} }`,
      {},
      school.token,
    );
    expect(answer.errors).toBeUndefined();
    const stored = await s.client.control('GET', '/records?store=subjects');
    expect((stored.records as unknown[]).length).toBe(3);
  });
});

/** A document with its variables as the application sends it, for the big school. */
type ScreenQuery = [string, DocumentNode, (school: string) => Record<string, unknown>];

const SCREEN_QUERIES: ScreenQuery[] = [
  [
    'the students list, a full page',
    operationDocument('GetStudents'),
    (school) => ({ input: { school, limit: 1000 } }),
  ],
  [
    'the class sections with their counts',
    operationDocument('GetClassSections'),
    (school) => ({ input: { school, limit: 1000 } }),
  ],
  [
    'the students pull',
    operationDocument('GetStudentChanges'),
    () => ({ input: { storeName: 'students', limit: 500 } }),
  ],
  [
    'the school pull',
    operationDocument('GetSchoolChanges'),
    () => ({ input: { storeName: 'school', limit: 500 } }),
  ],
  ['the houses and their standings', GET_SCHOOL_HOUSES, (school) => ({ schoolId: school })],
  ['the alerts and their summary', SCHOOL_ALERTS, () => ({})],
  ['the sports meets with access', GET_SPORTS_MEETS, () => ({})],
  ['the analytics the server works out', SCHOOL_ANALYTICS_ONLINE, () => ({})],
];

describe("the application's screen queries on an 8,000-student school", () => {
  const s = useServer();

  it('answers the largest of them, also once the server has seen what they read', async () => {
    const { school } = await bigSchool(s.client, 'big@school.test', BIG_SCHOOL);
    for (const round of [1, 2])
      for (const [name, document, variables] of SCREEN_QUERIES) {
        const answer = await s.client.gql(print(document), variables(school.id), school.token);
        expect({ name, round, errors: answer.errors }).toEqual({ name, round, errors: undefined });
      }
  });
});

describe('the query document size limit', () => {
  const s = useServer();

  it.each([
    ['a 9.9 MB flood of __typename', `query { ${'__typename '.repeat(900_000)} }`],
    ['a document just over the limit', `query { __typename }#${'x'.repeat(MAX_DOCUMENT_BYTES)}`],
    // Under the limit in characters, over it in UTF-8 bytes.
    ['a document over the limit only in bytes', `query { __typename }#${'€'.repeat(40_000)}`],
  ])('refuses %s before parsing it', async (_name, query) => {
    const answer = await s.client.gql(query);
    expect(codeOf(answer)).toBe('PAYLOAD_TOO_LARGE');
    expect(answer.errors![0].message).toBe(
      `The request's query is larger than ${MAX_DOCUMENT_BYTES / 1024} KB. Split it into smaller requests.`,
    );
  });

  it('answers a document just under the limit', async () => {
    const query = `query { __typename }#${'x'.repeat(MAX_DOCUMENT_BYTES - 30)}`;
    const answer = await s.client.gql(query);
    expect(answer.errors).toBeUndefined();
    expect(answer.data).toEqual({ __typename: 'Query' });
  });
});

describe('indexed list reads', () => {
  const s = useServer();

  const plan = (db: Database.Database, sql: string, ...params: unknown[]) =>
    (db.prepare(`EXPLAIN QUERY PLAN ${sql}`).all(...params) as { detail: string }[])
      .map((r) => r.detail)
      .join('\n');

  it("reads a school's live records and one class's records through indexes", () => {
    const db = openDb(undefined);
    const all = plan(
      db,
      'SELECT * FROM records WHERE store = ? AND school = ? AND deleted = 0 ORDER BY seq',
      'students',
      'x',
    );
    expect(all).toMatch(/USING INDEX idx_records_live/);
    expect(all).not.toMatch(/SCAN records|TEMP B-TREE/);
    const one = plan(
      db,
      `SELECT * FROM records WHERE store = ? AND school = ? AND deleted = 0 AND id IN
         (SELECT id FROM record_refs WHERE store = ? AND school = ? AND key = ? AND value IN (?))
       ORDER BY seq`,
      'students',
      'x',
      'students',
      'x',
      'class',
      'c',
    );
    expect(one).toMatch(/USING INDEX idx_record_refs_value/);
    expect(one).not.toMatch(/SCAN record_refs/);
    db.close();
  });

  it('reads only the class asked for, following students that move through the operations', async () => {
    const { school, sections } = await bigSchool(s.client, 'big@school.test', 400);
    const [from, to] = sections;
    const create = await s.client.gql(
      `mutation($input: CreateStudentInput!) { createStudent(input: $input) { id } }`,
      { input: { firstName: 'Ama', lastName: 'Mensah', studentId: 'NEW-1', class: from } },
      school.token,
    );
    expect(create.errors).toBeUndefined();
    const id = (create.data!.createStudent as { id: string }).id;
    const seen = countLists(s.client.server.app);
    const classIds = async (classId: string) => {
      const answer = await s.client.gql(
        `query($input: StudentQueryInput!) { students(input: $input) { total items { id classId } } }`,
        { input: { school: school.id, classId, limit: 1000 } },
        school.token,
      );
      expect(answer.errors).toBeUndefined();
      return answer.data!.students as { total: number; items: { id: string; classId: string }[] };
    };
    const before = await classIds(from);
    expect(before.total).toBe(400 / SECTIONS + 1);
    expect(before.items.every((st) => st.classId === from)).toBe(true);
    expect(before.items.map((st) => st.id)).toContain(id);
    // Only the class's rows were read, not the school's 401.
    expect(seen.rows.students).toBe(400 / SECTIONS + 1);

    const moved = await s.client.gql(
      `mutation($input: UpdateStudentInput!) { updateStudent(input: $input) { id } }`,
      { input: { id, class: to } },
      school.token,
    );
    expect(moved.errors).toBeUndefined();
    expect((await classIds(from)).items.map((st) => st.id)).not.toContain(id);
    expect((await classIds(to)).items.map((st) => st.id)).toContain(id);
  });

  // A pull is weighed by its store's count before it runs: the count is kept, and must follow
  // every write, a rolled-back one and a reset included.
  it("keeps a school's live count in step with every write", () => {
    const db = openDb(undefined);
    const records = new Records(db);
    const counted = () => records.count('students', { school: 'k' });
    const walked = () =>
      (
        db
          .prepare(
            "SELECT COUNT(*) AS n FROM records WHERE store = 'students' AND school = 'k' AND deleted = 0",
          )
          .get() as { n: number }
      ).n;
    records.write('students', { id: 's1', school: 'k' });
    expect(counted()).toBe(1);
    records.write('students', { id: 's2', school: 'k' });
    records.write('students', { id: 's1', school: 'k', _deleted: true });
    records.write('students', { id: 's3', school: 'j' });
    records.write('students', { id: 's2', school: 'k', firstName: 'Ada' });
    expect([counted(), walked()]).toEqual([1, 1]);
    records.write('students', { id: 's1', school: 'k' });
    expect([counted(), walked()]).toEqual([2, 2]);
    expect(() =>
      db.transaction(() => {
        records.write('students', { id: 's4', school: 'k' });
        throw new Error('rolled back');
      })(),
    ).toThrow('rolled back');
    records.write('students', { id: 's5', school: 'k' });
    expect([counted(), walked()]).toEqual([3, 3]);
    clearDb(db);
    expect(counted()).toBe(0);
    records.write('students', { id: 's1', school: 'k' });
    expect([counted(), walked()]).toEqual([1, 1]);
    db.close();
  });

  // A teacher's reach is checked against each store's highest number on every request: the
  // kept number must be the table's after every write, a move, a rollback and a reset.
  it("keeps a school's highest number of a store in step with every write", () => {
    const db = openDb(undefined);
    const records = new Records(db);
    const highest = (school: string) =>
      (
        db
          .prepare("SELECT MAX(seq) AS m FROM records WHERE store = 'students' AND school = ?")
          .get(school) as { m: number | null }
      ).m ?? 0;
    const steps: [string, () => void][] = [
      ['none yet', () => {}],
      ['a new record', () => records.write('students', { id: 's1', school: 'k' })],
      ['another school', () => records.write('students', { id: 's2', school: 'j' })],
      ['an edit', () => records.write('students', { id: 's1', school: 'k', firstName: 'Ada' })],
      ['a move away', () => records.write('students', { id: 's1', school: 'j' })],
      [
        'a rollback after a read',
        () =>
          expect(() =>
            db.transaction(() => {
              records.write('students', { id: 's3', school: 'k' });
              records.maxSeq('students', 'k');
              throw new Error('rolled back');
            })(),
          ).toThrow('rolled back'),
      ],
      ['the number used again', () => records.write('students', { id: 's4', school: 'k' })],
      [
        'a reset',
        () => {
          clearDb(db);
          records.forgetKept();
        },
      ],
    ];
    for (const [step, run] of steps) {
      run();
      for (const school of ['k', 'j'])
        expect(records.maxSeq('students', school), `${step}, school ${school}`).toBe(
          highest(school),
        );
    }
    db.close();
  });

  it('fills the reference index of a data file written before it existed', () => {
    const db = openDb(undefined);
    const records = new Records(db);
    records.write('students', { id: 's1', school: 'k', class: { id: 'c1' } });
    records.write('students', { id: 's2', school: 'k', class: ['c2', { id: 'c1' }] });
    records.write('students', { id: 's3', school: 'k', class: 'c2' });
    db.prepare('DELETE FROM record_refs').run();
    const reopened = new Records(db);
    const ids = (value: string) =>
      reopened
        .list('students', { school: 'k', matching: { key: 'classId', values: [value] } })
        .map((r) => r.id);
    expect(ids('c1')).toEqual(['s1', 's2']);
    expect(ids('c2')).toEqual(['s2', 's3']);
    db.close();
  });

  // A pushed mark finds the one mark of its student's day through the index: a data file
  // indexed before periods were kept there must find its old marks too, once reopened.
  it("finds a student's day by its indexed period, in a data file indexed before periods were", () => {
    const db = openDb(undefined);
    const before = new Records(db);
    const mark = (id: string, student: string, date: string) =>
      before.write('attendance', { id, school: 'k', student: { id: student }, date });
    mark('a1', 'st1', '2026-01-05T08:00:00.000Z');
    mark('a2', 'st1', '2026-01-06T08:00:00.000Z');
    mark('a3', 'st2', '2026-01-05T08:00:00.000Z');
    // Written by the server of before: refs without periods, and no version.
    db.prepare("DELETE FROM settings WHERE key = 'record_refs_version'").run();
    const reopened = new Records(db, periodRefsOf);
    const app = { records: reopened } as unknown as App;
    const dayOf = (student: string, date: string) =>
      recordOfPeriod(app, 'k', 'attendance', { id: 'new', student, date })?.id ?? null;
    const cases: [string, string, string | null][] = [
      ['st1', '2026-01-05T14:00:00.000Z', 'a1'],
      ['st1', '2026-01-06', 'a2'],
      ['st2', '2026-01-05T09:30:00.000Z', 'a3'],
      ['st2', '2026-01-06T09:30:00.000Z', null],
      ['st3', '2026-01-05T09:30:00.000Z', null],
    ];
    for (const [student, date, found] of cases) expect(dayOf(student, date)).toBe(found);
    // A mark written now is found at once; one deleted is not.
    reopened.write('attendance', { id: 'a4', school: 'k', student: 'st3', date: '2026-01-05' });
    reopened.write('attendance', {
      id: 'a1',
      school: 'k',
      student: 'st1',
      date: '2026-01-05',
      _deleted: true,
    });
    expect([dayOf('st3', '2026-01-05'), dayOf('st1', '2026-01-05')]).toEqual(['a4', null]);
    db.close();
  });
});
