/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { afterEach, describe, expect, it } from 'vitest';
import { startServer, type RunningServer } from '../../src/server.js';
import { entryCode } from '../../src/ledger/chain.js';
import type { RecordData } from '../../src/records.js';
import { Client, codeOf } from '../support/harness.js';
import { changeId, pullAll, push } from '../support/syncHelpers.js';

const JSS1 = 'c1'.padEnd(24, '0');
const ENTRY = `id seq at action actionLabel recordLabel studentName student term reason flags
  reportTiming snapshot actor { id model name role } via { kind name } record { model id }
  changes { field label from to } links { model id label }`;
const EVENTS = `query LedgerEvents($filter: LedgerFilter, $before: Int, $limit: Int) {
  ledgerEvents(filter: $filter, before: $before, limit: $limit) { nextBefore items { ${ENTRY} } } }`;
const VERIFY = `query VerifyLedger { verifyLedger { ok checked lastSeq firstBrokenSeq problem missing
  otherKey keyed checkedAt checkpointsChecked checkpointMismatches } }`;
const ACCESS = `query MyLedgerAccess { myLedgerAccess { canView canVerify groups { key label actions { action label } } } }`;
const SEND = `mutation SendLedgerCheckpoint { sendLedgerCheckpoint { id seq emailedTo emailedAt } }`;
const CHECKPOINTS = `query LedgerCheckpoints { ledgerCheckpoints { emailEnabled email items { id seq at emailedTo emailedAt } } }`;
const CHECK = `query CheckLedgerEntry($seq: Int!, $hash: String!) { checkLedgerEntry(seq: $seq, hash: $hash) { result at } }`;
const CORRECT = `mutation CorrectGrade($id: ID!, $percentage: Float!, $reason: String) {
  correctGrade(id: $id, percentage: $percentage, reason: $reason) { id percentage } }`;
const HISTORY = `query RecordHistory($model: String!, $id: ID!) { recordHistory(model: $model, id: $id) { ${ENTRY} } }`;
const ACK = `mutation AcknowledgeIncident($id: ID!, $note: String) { acknowledgeIncident(id: $id, note: $note) { role name at note } }`;

let server: RunningServer | null = null;
const printed: string[] = [];
afterEach(async () => {
  await server?.close();
  server = null;
  printed.length = 0;
});

async function world() {
  server = await startServer({ port: 0, testControl: true, outbox: (l) => printed.push(l) });
  const client = new Client(server);
  const seeded = await client.seed({
    teachers: [
      { email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' },
      { email: 'tunde@school.test', firstName: 'Tunde', lastName: 'Bello' },
    ],
    records: {
      subjects: [{ name: 'Maths' }],
      terms: [{ name: 'First Term' }],
      students: [{ firstName: 'Bola', lastName: 'Ade', studentId: 'JS1-001' }],
    },
  });
  const admin = seeded.school.token;
  const gql = async (query: string, variables: Record<string, unknown> = {}, token = admin) =>
    client.gql(query, variables, token);
  const data = async (query: string, variables: Record<string, unknown> = {}, token = admin) => {
    const res = await gql(query, variables, token);
    if (res.errors) throw new Error(JSON.stringify(res.errors));
    return Object.values(res.data!)[0] as any;
  };
  const seedEntries = (n: number, fields: (i: number) => object = () => ({})) =>
    client.control('POST', '/seed', {
      schoolId: seeded.school.id,
      records: {
        ledger_events: Array.from({ length: n }, (_, i) => ({
          action: 'SCORE_CHANGED',
          recordLabel: `Score ${i + 1}`,
          record: { model: 'GradeRecord', id: `g${i + 1}` },
          at: new Date(Date.UTC(2026, 0, 1, 8, i)).toISOString(),
          ...fields(i),
        })),
      },
    });
  return { client, seeded, admin, gql, data, seedEntries };
}

describe('the ledger writes itself', { timeout: 60_000 }, () => {
  it("a computer's offline changes to a score become chained entries with their author", async () => {
    const w = await world();
    const [maths] = w.seeded.records.subjects;
    const [term] = w.seeded.records.terms;
    const [student] = w.seeded.records.students;
    const auth = { id: w.seeded.school.id, type: 'admin' };
    const made = await push(w.client, 'SyncGradeRecord', w.admin, auth, 'grade_records', [
      {
        changeId: changeId(),
        tempId: 'local_1',
        operation: 'create',
        data: { student, subject: maths, term, percentage: 64 },
      },
    ]);
    const id = made.idMappings[0].realId;
    await push(w.client, 'SyncGradeRecord', w.admin, auth, 'grade_records', [
      { changeId: changeId(), id, operation: 'update', data: { percentage: 68 } },
    ]);
    // A write that changes nothing the ledger follows adds no entry.
    await push(w.client, 'SyncGradeRecord', w.admin, auth, 'grade_records', [
      { changeId: changeId(), id, operation: 'update', data: { attempts: 2 } },
    ]);

    const page = await w.data(EVENTS, { filter: { group: 'SCORES' } });
    expect(page.nextBefore).toBeNull();
    expect(page.items.map((e: any) => [e.seq, e.action, e.recordLabel, e.studentName])).toEqual([
      [2, 'SCORE_CHANGED', 'Maths score', 'Bola Ade'],
      [1, 'SCORE_ENTERED', 'Maths score', 'Bola Ade'],
    ]);
    const [changed, entered] = page.items;
    expect(changed.changes).toEqual([{ field: 'percentage', label: 'Score', from: 64, to: 68 }]);
    expect(entered.changes[0]).toMatchObject({ from: null, to: 64 });
    expect(changed.actor).toEqual({
      id: w.seeded.school.id,
      model: 'School',
      name: 'Hill Top School',
      role: 'admin',
    });
    expect(changed.via).toEqual({ kind: 'SYNC', name: null });
    expect(await w.data(HISTORY, { model: 'GradeRecord', id })).toHaveLength(2);
    expect(await w.data(VERIFY)).toMatchObject({ ok: true, checked: 2, lastSeq: 2, keyed: false });
  });

  it('each school numbers its own entries from 1', async () => {
    const w = await world();
    await w.seedEntries(3);
    const other = await w.client.seed({
      school: { email: 'other@school.test', password: 'adminpass', name: 'Other School' },
    });
    await w.client.control('POST', '/seed', {
      schoolId: other.school.id,
      records: { ledger_events: [{ action: 'SCORE_CHANGED', recordLabel: 'Elsewhere' }] },
    });
    const theirs = await w.data(EVENTS, {}, other.school.token);
    expect(theirs.items.map((e: any) => [e.seq, e.recordLabel])).toEqual([[1, 'Elsewhere']]);
    expect((await w.data(EVENTS)).items.map((e: any) => e.seq)).toEqual([3, 2, 1]);
  });
});

describe('who may read and check it', { timeout: 60_000 }, () => {
  it.each([
    ['the administrator', 'admin', true, true],
    ['a teacher given the permission', 'granted', true, false],
    ['a teacher holding it only through a duty', 'duty', false, false],
    ['a teacher without it', 'none', false, false],
  ])('%s', async (_name, who, canView, canVerify) => {
    const w = await world();
    const [ada] = w.seeded.teachers;
    if (who === 'granted')
      await w.client.control('POST', '/edit', {
        store: 'teachers',
        id: ada.id,
        set: { permissions: ['VIEW_AUDIT_LEDGER'] },
      });
    if (who === 'duty')
      await w.client.control('POST', '/edit', {
        store: 'teachers',
        id: ada.id,
        set: { effectivePermissions: ['VIEW_AUDIT_LEDGER'] },
      });
    const token = who === 'admin' ? w.admin : ada.token;
    const access = await w.data(ACCESS, {}, token);
    expect([access.canView, access.canVerify]).toEqual([canView, canVerify]);
    expect((await w.gql(EVENTS, {}, token)).errors?.length ?? 0).toBe(canView ? 0 : 1);
    expect(codeOf(await w.gql(VERIFY, {}, token))).toBe(canVerify ? undefined : 'FORBIDDEN');
    expect(codeOf(await w.gql(SEND, {}, token))).toBe(canVerify ? undefined : 'FORBIDDEN');
  });
});

describe('reading pages', { timeout: 60_000 }, () => {
  it('pages newest first with a cursor, and filters by words, student and time', async () => {
    const w = await world();
    const [student] = w.seeded.records.students;
    await w.seedEntries(62, (i) => ({
      reason: i === 10 ? 'Typed wrongly by Mr Obi' : null,
      student: i < 5 ? student : null,
      studentName: i < 5 ? 'Bola Ade' : null,
    }));
    const first = await w.data(EVENTS, { limit: 50 });
    expect(first.items).toHaveLength(50);
    expect(first.items[0].seq).toBe(62);
    expect(first.nextBefore).toBe(13);
    const rest = await w.data(EVENTS, { limit: 50, before: first.nextBefore });
    expect(rest.items.map((e: any) => e.seq)).toEqual([12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1]);
    expect(rest.nextBefore).toBeNull();

    const bySearch = await w.data(EVENTS, { filter: { search: 'obi' } });
    expect(bySearch.items.map((e: any) => e.seq)).toEqual([11]);
    const byStudent = await w.data(EVENTS, { filter: { student } });
    expect(byStudent.items.map((e: any) => e.seq)).toEqual([5, 4, 3, 2, 1]);
    const byTime = await w.data(EVENTS, {
      filter: { from: '2026-01-01T08:10:00.000Z', to: '2026-01-01T08:11:59.999Z' },
    });
    expect(byTime.items.map((e: any) => e.seq)).toEqual([12, 11]);
    expect(codeOf(await w.gql(EVENTS, { filter: { from: 'soon' } }))).toBe('BAD_USER_INPUT');
  });
});

describe('the chain check and checkpoints', { timeout: 60_000 }, () => {
  it('finds an entry changed behind the server and one taken out', async () => {
    const w = await world();
    await w.seedEntries(9);
    const entries = (await w.client.control('GET', '/records?store=ledger_events')) as any;
    const seventh = entries.records.find((r: any) => r.seq === 7);
    await w.client.control('POST', '/edit', {
      store: 'ledger_events',
      id: seventh.id,
      set: { reason: 'Nothing happened here' },
    });
    expect(await w.data(VERIFY)).toMatchObject({
      ok: false,
      checked: 9,
      firstBrokenSeq: 7,
      problem: 'EDITED',
      missing: [],
    });
    const fourth = entries.records.find((r: any) => r.seq === 4);
    await w.client.control('POST', '/edit', {
      store: 'ledger_events',
      id: fourth.id,
      delete: true,
    });
    expect(await w.data(VERIFY)).toMatchObject({
      ok: false,
      firstBrokenSeq: 4,
      problem: 'MISSING',
      missing: [4],
    });
  });

  /** A score entered and changed `count - 1` times by the administrator's pushes. */
  async function scoreEntries(w: Awaited<ReturnType<typeof world>>, count: number) {
    const [maths] = w.seeded.records.subjects;
    const [term] = w.seeded.records.terms;
    const [student] = w.seeded.records.students;
    const auth = { id: w.seeded.school.id, type: 'admin' };
    const made = await push(w.client, 'SyncGradeRecord', w.admin, auth, 'grade_records', [
      {
        changeId: changeId(),
        tempId: 'local_1',
        operation: 'create',
        data: { student, subject: maths, term, percentage: 40 },
      },
    ]);
    const id = made.idMappings[0].realId;
    for (let i = 1; i < count; i++)
      await push(w.client, 'SyncGradeRecord', w.admin, auth, 'grade_records', [
        { changeId: changeId(), id, operation: 'update', data: { percentage: 40 + i } },
      ]);
    return { id, auth };
  }

  /** Takes entries out of the server's database itself, as someone with the file could. */
  const dropEntries = (seqs: number[]) =>
    server!.app.db
      .prepare(
        `DELETE FROM records WHERE store = 'ledger_events'
           AND json_extract(data, '$.seq') IN (${seqs.map(() => '?').join(', ')})`,
      )
      .run(...seqs);

  it.each([
    ['the newest entry', [5], 5],
    ['the two newest entries', [4, 5], 4],
    ['every entry', [1, 2, 3, 4, 5], 1],
    ['an entry in the middle', [3], 3],
    ['one in the middle and the newest', [2, 5], 2],
  ])('reports %s taken out of the database as missing', async (_what, gone, first) => {
    const w = await world();
    await scoreEntries(w, 5);
    expect(await w.data(VERIFY)).toMatchObject({ ok: true, checked: 5, lastSeq: 5 });
    dropEntries(gone);
    expect(await w.data(VERIFY)).toMatchObject({
      ok: false,
      checked: 5 - gone.length,
      firstBrokenSeq: first,
      problem: 'MISSING',
      missing: gone,
    });
  });

  it('numbers the next entry after the missing ones, which stay missing', async () => {
    const w = await world();
    const { id, auth } = await scoreEntries(w, 3);
    dropEntries([3]);
    await push(w.client, 'SyncGradeRecord', w.admin, auth, 'grade_records', [
      { changeId: changeId(), id, operation: 'update', data: { percentage: 99 } },
    ]);
    const page = await w.data(EVENTS);
    expect(page.items.map((e: any) => e.seq)).toEqual([4, 2, 1]);
    expect(await w.data(VERIFY)).toMatchObject({
      ok: false,
      firstBrokenSeq: 3,
      problem: 'MISSING',
      missing: [3],
    });
  });

  it('finds the newest entry replaced by one chained anew, and one put after it', async () => {
    const w = await world();
    await scoreEntries(w, 3);
    const [, second, third] = server!.app.records
      .list('ledger_events', { school: w.seeded.school.id })
      .sort((a, b) => Number(a.data.seq) - Number(b.data.seq));
    // A forged entry carries a code made exactly as the server makes it.
    const forged: RecordData = {
      ...third.data,
      reason: 'Nothing to see',
      prevCode: second.data.code,
    };
    forged.code = entryCode(String(second.data.code), forged);
    server!.app.records.write('ledger_events', forged);
    expect(await w.data(VERIFY)).toMatchObject({
      ok: false,
      firstBrokenSeq: 3,
      problem: 'EDITED',
      missing: [],
    });
    server!.app.records.write('ledger_events', third.data);
    expect(await w.data(VERIFY)).toMatchObject({ ok: true, checked: 3 });

    const extra: RecordData = {
      ...third.data,
      id: 'a'.repeat(24),
      seq: 4,
      prevCode: third.data.code,
    };
    extra.code = entryCode(String(third.data.code), extra);
    server!.app.records.write('ledger_events', extra);
    expect(await w.data(VERIFY)).toMatchObject({
      ok: false,
      checked: 4,
      firstBrokenSeq: 4,
      problem: 'EDITED',
    });
  });

  it('takes the newest entry of a data file kept before heads as its head', async () => {
    const w = await world();
    const { id, auth } = await scoreEntries(w, 2);
    server!.app.db.prepare('DELETE FROM ledger_heads').run();
    await push(w.client, 'SyncGradeRecord', w.admin, auth, 'grade_records', [
      { changeId: changeId(), id, operation: 'update', data: { percentage: 99 } },
    ]);
    expect(await w.data(VERIFY)).toMatchObject({ ok: true, checked: 3, lastSeq: 3 });
  });

  it('e-mails a checkpoint, keeps it when the mail fails, and compares a code', async () => {
    const w = await world();
    expect(await w.data(SEND)).toBeNull();
    await w.seedEntries(3);
    const sent = await w.data(SEND);
    expect(sent).toMatchObject({ seq: 3, emailedTo: 'admin@school.test' });
    const line = printed.find((l) => l.startsWith('[devserver] ledger checkpoint for'));
    const [, code] = /#3 ([0-9a-f]{64})$/.exec(line ?? '') ?? [];
    expect(line).toBe(`[devserver] ledger checkpoint for admin@school.test: #3 ${code}`);

    await w.client.control('POST', '/mail-fails', {});
    const unsent = await w.data(SEND);
    expect([unsent.seq, unsent.emailedTo, unsent.emailedAt]).toEqual([3, null, null]);
    const list = await w.data(CHECKPOINTS);
    expect(list.items.map((c: any) => c.emailedTo)).toEqual([null, 'admin@school.test']);

    expect(await w.data(CHECK, { seq: 3, hash: ` ${code.toUpperCase()} ` })).toMatchObject({
      result: 'FOUND_MATCH',
    });
    const changed = `${code.slice(0, -1)}${code.endsWith('0') ? '1' : '0'}`;
    expect((await w.data(CHECK, { seq: 3, hash: changed })).result).toBe('FOUND_DIFFERENT');
    expect((await w.data(CHECK, { seq: 9999, hash: code })).result).toBe('NOT_FOUND');

    // The chain recomputed after an edit still differs from what the school was sent.
    const third = (
      (await w.client.control('GET', '/records?store=ledger_events')) as any
    ).records.find((r: any) => r.seq === 3);
    await w.client.control('POST', '/edit', {
      store: 'ledger_events',
      id: third.id,
      set: { code: changed },
    });
    expect(await w.data(VERIFY)).toMatchObject({
      ok: false,
      checkpointsChecked: 2,
      checkpointMismatches: [3, 3],
    });
  });

  it('makes a weekly checkpoint when there are new entries, and the check holds the ledger to it', async () => {
    const w = await world();
    const SET_EMAILS = `mutation SetLedgerCheckpointEmails($enabled: Boolean!) {
      setLedgerCheckpointEmails(enabled: $enabled) { emailEnabled } }`;
    /** The server's clock on the school's (here the server's own) clock. */
    const standAt = (y: number, m: number, d: number, h: number) =>
      w.client.control('POST', '/clock', {
        dateSkewMs: new Date(y, m - 1, d, h).getTime() - Date.now(),
      });
    const weekly = async () =>
      ((await w.client.control('POST', '/schedule/tick')) as any).runs.filter(
        (r: any) => r.job === 'ledger-checkpoint' && r.school === w.seeded.school.id,
      );
    const mailed = () => printed.filter((l) => l.startsWith('[devserver] ledger checkpoint'));

    // The week before, with nothing in the ledger, makes none.
    await standAt(2026, 3, 1, 12);
    expect((await weekly())[0].result).toEqual({ seq: null, emailedTo: null });
    // Week 1: two entries; Monday morning's look keeps and e-mails the newest.
    await standAt(2026, 3, 2, 6);
    const { id, auth } = await scoreEntries(w, 2);
    expect(await weekly()).toEqual([]);
    await standAt(2026, 3, 2, 7);
    expect(await weekly()).toEqual([
      expect.objectContaining({
        status: 'DONE',
        result: { seq: 2, emailedTo: 'admin@school.test' },
      }),
    ]);
    expect(mailed()).toEqual([
      expect.stringMatching(
        /^\[devserver\] ledger checkpoint for admin@school\.test: #2 [0-9a-f]{64}$/,
      ),
    ]);
    expect(await weekly()).toEqual([]);

    // Week 2: a new entry, with the weekly e-mail switched off: kept, not e-mailed.
    await standAt(2026, 3, 4, 10);
    await push(w.client, 'SyncGradeRecord', w.admin, auth, 'grade_records', [
      { changeId: changeId(), id, operation: 'update', data: { percentage: 77 } },
    ]);
    await w.data(SET_EMAILS, { enabled: false });
    await standAt(2026, 3, 9, 8);
    expect((await weekly())[0].result).toEqual({ seq: 3, emailedTo: null });
    expect(mailed()).toHaveLength(1);

    // Week 3: nothing new, so no checkpoint.
    await standAt(2026, 3, 16, 8);
    expect((await weekly())[0].result).toEqual({ seq: null, emailedTo: null });
    const list = await w.data(CHECKPOINTS);
    expect(list.items.map((c: any) => [c.seq, c.emailedTo])).toEqual([
      [3, null],
      [2, 'admin@school.test'],
    ]);
    expect(await w.data(VERIFY)).toMatchObject({ ok: true, checkpointsChecked: 2 });

    // The newest entry taken out and the head rewritten to the one before: the chain alone is
    // whole again, but it no longer reaches the checkpoint taken of it.
    const second = server!.app.records
      .list('ledger_events', { school: w.seeded.school.id })
      .find((r) => r.data.seq === 2)!;
    dropEntries([3]);
    server!.app.db
      .prepare('UPDATE ledger_heads SET seq = 2, code = ? WHERE school = ?')
      .run(second.data.code, w.seeded.school.id);
    expect(await w.data(VERIFY)).toMatchObject({
      ok: false,
      checked: 2,
      problem: 'CHECKPOINT_MISMATCH',
      firstBrokenSeq: 3,
      checkpointMismatches: [3],
    });
  });
});

describe('correcting a score', { timeout: 60_000 }, () => {
  async function withScore(w: Awaited<ReturnType<typeof world>>, extra: object = {}) {
    const [maths] = w.seeded.records.subjects;
    const [term] = w.seeded.records.terms;
    const [student] = w.seeded.records.students;
    const made = (await w.client.control('POST', '/seed', {
      schoolId: w.seeded.school.id,
      records: { grade_records: [{ student, subject: maths, term, percentage: 72.5, ...extra }] },
    })) as any;
    return { id: made.records.grade_records[0] as string, student, term };
  }

  it.each([
    ['above 100', 100.5, 'Added up wrongly'],
    ['below 0', -1, 'Added up wrongly'],
    ['the same score', 72.5, 'Added up wrongly'],
    ['a short reason', 80, ' typo '],
  ])('refuses %s', async (_what, percentage, reason) => {
    const w = await world();
    const { id } = await withScore(w);
    expect(codeOf(await w.gql(CORRECT, { id, percentage, reason }))).toBe('BAD_USER_INPUT');
  });

  it('refuses a marked script and anyone but the administrator', async () => {
    const w = await world();
    const { id } = await withScore(w, { question: 'q1' });
    expect(codeOf(await w.gql(CORRECT, { id, percentage: 80, reason: 'Added up wrongly' }))).toBe(
      'BAD_USER_INPUT',
    );
    const plain = await withScore(w);
    const teacher = w.seeded.teachers[0].token;
    const answer = await w.gql(
      CORRECT,
      { id: plain.id, percentage: 80, reason: 'Added up wrongly' },
      teacher,
    );
    expect(codeOf(answer)).toBe('FORBIDDEN');
  });

  it('writes the reason and, after publication, the flag and report timing', async () => {
    const w = await world();
    const { id, student, term } = await withScore(w);
    await w.client.control('POST', '/seed', {
      schoolId: w.seeded.school.id,
      records: {
        terminal_reports: [
          { student, term, status: 'REVIEWED', generatedAt: '2026-01-01T00:00:00.000Z' },
        ],
      },
    });
    expect(await w.data(CORRECT, { id, percentage: 80, reason: '  Added up wrongly ' })).toEqual({
      id,
      percentage: 80,
    });
    const [entry] = (await w.data(EVENTS, { filter: { flag: 'AFTER_REPORT_PUBLISHED' } })).items;
    expect(entry).toMatchObject({
      action: 'SCORE_CORRECTED',
      actionLabel: 'Score corrected',
      reason: 'Added up wrongly',
      flags: ['AFTER_REPORT_PUBLISHED'],
      reportTiming: 'REPORT_NOT_REGENERATED',
      changes: [{ field: 'percentage', label: 'Score', from: 72.5, to: 80 }],
    });
    const pulled = await pullAll(w.client, 'GetGradeRecordChanges', w.admin, {
      id: w.seeded.school.id,
      type: 'admin',
    });
    expect(pulled.items.find((r: any) => r.id === id)?.percentage).toBe(80);
  });

  it('flags no correction while the report is only submitted', async () => {
    const w = await world();
    const { id, student, term } = await withScore(w);
    await w.client.control('POST', '/seed', {
      schoolId: w.seeded.school.id,
      records: { terminal_reports: [{ student, term, status: 'SUBMITTED' }] },
    });
    await w.data(CORRECT, { id, percentage: 80, reason: 'Added up wrongly' });
    const flagged = await w.data(EVENTS, { filter: { flag: 'AFTER_REPORT_PUBLISHED' } });
    expect(flagged.items).toEqual([]);
  });
});

describe('acknowledging an incident', { timeout: 60_000 }, () => {
  it('answers with the role of the one who acknowledges, and refuses others', async () => {
    const w = await world();
    const [ada, tunde] = w.seeded.teachers;
    const [student] = w.seeded.records.students;
    const made = (await w.client.control('POST', '/seed', {
      schoolId: w.seeded.school.id,
      records: {
        classes: [{ id: JSS1, name: 'JSS 1' }],
        class_sections: [{ class: JSS1, section: 'A', classTeacher: ada.id }],
      },
    })) as any;
    const section = made.records.class_sections[0];
    await w.client.control('POST', '/edit', {
      store: 'students',
      id: student,
      set: { classSection: section },
    });
    const incident = (
      (await w.client.control('POST', '/seed', {
        schoolId: w.seeded.school.id,
        records: {
          disciplinary_records: [
            { student, offense: 'Fighting', title: 'Fighting', category: 'CONDUCT' },
          ],
        },
      })) as any
    ).records.disciplinary_records[0];

    expect(await w.data(ACK, { id: incident, note: 'Seen' })).toMatchObject({
      role: 'ADMIN',
      name: 'Hill Top School',
      note: 'Seen',
    });
    expect(await w.data(ACK, { id: incident }, ada.token)).toMatchObject({
      role: 'CLASS_TEACHER',
      name: 'Ada Obi',
      note: null,
    });
    expect(codeOf(await w.gql(ACK, { id: incident }, tunde.token))).toBe('FORBIDDEN');
    const history = await w.data(HISTORY, { model: 'DisciplinaryRecord', id: incident });
    expect(history.map((e: any) => e.action)).toEqual([
      'INCIDENT_ACKNOWLEDGED',
      'INCIDENT_ACKNOWLEDGED',
      'INCIDENT_RECORDED',
    ]);
  });
});
