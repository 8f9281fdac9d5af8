// @vitest-environment page
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { DB } from '@/db';
import type { SqlBridge } from '@test/sqlbridge';
import { openPageDb } from '@test/support/hookHarness';
import {
  keepFetchedMidTermReports,
  keepMidTermReport,
  localMidTermId,
  midTermContentForServer,
  MID_TERM_STORE,
  offlineMidTermDraft,
} from './midTermRecord';

type Loose = Record<string, unknown>;

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});

let seq = 0;
const hex = (prefix: string) => `${prefix}${++seq}`.padEnd(24, '0');
const NOW = '2026-10-20T09:00:00.000Z';

const serverReport = (id: string, student: string, term: string, extra: Loose = {}) => ({
  __typename: 'MidTermReport',
  id,
  status: 'AUTO_GENERATED',
  student: { __typename: 'Student', id: student, firstName: 'Efe', lastName: 'Okon' },
  term: { __typename: 'Term', id: term, name: 'First Term' },
  class: { __typename: 'ClassSection', id: 'sec' },
  midTermPeriod: { __typename: 'MidTermPeriod', startDate: '2026-09-07', endDate: '2026-10-24' },
  academicProgress: [],
  ...extra,
});

const reportsOf = async (student: string) =>
  ((await DB.getByField(MID_TERM_STORE, 'student_id', student)) as Loose[]).filter(
    (r) => !r._deleted,
  );

describe('keeping mid-term reports here', () => {
  it('replaces the local draft of the student and term with the server copy, kept clean', async () => {
    const student = hex('b');
    const term = hex('d');
    const owner = {
      studentId: student,
      classId: 'sec',
      teacherId: 't',
      termId: term,
      schoolId: 's',
    };
    await DB.put(MID_TERM_STORE, offlineMidTermDraft(owner, NOW) as never, { queue: true });
    expect((await reportsOf(student)).map((r) => r.id)).toEqual([localMidTermId(student, term)]);

    const id = hex('1');
    await keepMidTermReport(serverReport(id, student, term), NOW);
    const held = await reportsOf(student);
    expect(held.map((r) => r.id)).toEqual([id]);
    expect(held[0]).toMatchObject({
      midtermPeriodStart: '2026-09-07',
      midtermPeriodEnd: '2026-10-24',
      updatedAt: NOW,
    });
    expect(held[0].isDirty === 1 || held[0].isDirty === true).toBe(false);
  });

  it('leaves a fetched report out while the student holds unsent changes for the term', async () => {
    const student = hex('b');
    const term = hex('d');
    const owner = {
      studentId: student,
      classId: 'sec',
      teacherId: 't',
      termId: term,
      schoolId: 's',
    };
    await DB.put(MID_TERM_STORE, offlineMidTermDraft(owner, NOW) as never, { queue: true });
    const other = hex('b');
    const fetched = [serverReport(hex('1'), student, term), serverReport(hex('1'), other, term)];
    expect(await keepFetchedMidTermReports(fetched, NOW)).toBe(1);
    expect((await reportsOf(student)).map((r) => r.id)).toEqual([localMidTermId(student, term)]);
    expect((await reportsOf(other)).map((r) => r.id)).toEqual([fetched[1].id]);
  });

  it('keeps one copy when the server sends a report again under another id', async () => {
    const student = hex('b');
    const term = hex('d');
    await keepMidTermReport(serverReport(hex('1'), student, term), NOW);
    const newer = hex('1');
    await keepFetchedMidTermReports([serverReport(newer, student, term)], NOW);
    expect((await reportsOf(student)).map((r) => r.id)).toEqual([newer]);
  });
});

describe('mid-term content for the server', () => {
  it('sends nested objects without type names or ids, subjects and CASS entries as ids', () => {
    const sent = midTermContentForServer({
      status: 'SUBMITTED',
      academicProgress: [
        {
          __typename: 'SubjectProgress',
          id: 'entry',
          subject: { __typename: 'Subject', id: 'maths', name: 'Mathematics' },
          homework: { __typename: 'Homework', id: 'h', totalAssigned: 2 },
          cass: [{ __typename: 'CassScore', cass: { __typename: 'Cass', id: 'test1' }, score: 15 }],
          classComparison: { __typename: 'Comparison', classAverage: 61, rank: 4 },
        },
        { subject: 'english', cass: [] },
      ],
      behavioralNotes: {
        __typename: 'Notes',
        attendance: { __typename: 'Attendance', id: 'a', totalDaysPresent: 40 },
        conduct: 'GOOD',
      },
      teacherComments: 'Well done',
    });
    expect(sent).toEqual({
      status: 'SUBMITTED',
      academicProgress: [
        {
          subject: 'maths',
          homework: { totalAssigned: 2 },
          cass: [{ cass: 'test1', score: 15 }],
          classComparison: { classAverage: 61, rank: 4 },
        },
        { subject: 'english', cass: [] },
      ],
      behavioralNotes: { attendance: { totalDaysPresent: 40 }, conduct: 'GOOD' },
      teacherComments: 'Well done',
    });
    expect(JSON.stringify(sent)).not.toMatch(/__typename|"id"/);
  });
});
