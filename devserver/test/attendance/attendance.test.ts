/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it, vi } from 'vitest';
import {
  GET_STUDENT_ATTENDANCE_REPORT,
  MARK_STUDENT_ATTENDANCE,
} from '../../../web/src/features/students/api/attendanceDocuments.js';
import { codeOf, useServer } from '../support/harness.js';
import { doc, pull } from '../support/syncHelpers.js';

const CLASS = 'c0000000000000000000000a';
const SEC = 'a0000000000000000000000a';
const STUDENT = 'b0000000000000000000000a';
const OTHER = 'b0000000000000000000000b';
const TERM = 'd0000000000000000000000a';

describe('student attendance marking and report', () => {
  const s = useServer();

  async function school(settings: Record<string, unknown> = {}) {
    const seeded = await s.client.seed({
      school: { email: 'head@school.test', markAttendanceSettings: settings },
      teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi', class: SEC }],
      records: {
        classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC] }],
        class_sections: [{ id: SEC, class: CLASS, section: 'A', students: [STUDENT] }],
        terms: [{ id: TERM, name: 'First Term', start: '2026-09-07', end: '2026-12-11' }],
        students: [
          { id: STUDENT, firstName: 'Ngozi', lastName: 'Okafor', studentId: 'ok1', class: SEC },
          { id: OTHER, firstName: 'Emeka', lastName: 'Eze', studentId: 'ez1', class: SEC },
        ],
      },
    });
    const admin = (seeded as any).school.token as string;
    const teacher = (seeded as any).teachers[0].token as string;
    const schoolId = (seeded as any).school.id as string;
    const mark = (input: Record<string, unknown>, token = admin) =>
      s.client.gql(print(MARK_STUDENT_ATTENDANCE), { input }, token);
    const report = (vars: Record<string, unknown>, token = admin) =>
      s.client.gql(print(GET_STUDENT_ATTENDANCE_REPORT), vars, token);
    return { admin, teacher, schoolId, mark, report };
  }

  const base = { student: STUDENT, term: TERM, reason: '' };

  it('keeps one record per student and day, stored at the UTC midnight of the day', async () => {
    const { mark, report } = await school();
    const first = await mark({
      ...base,
      date: '2026-10-05T00:00:00.000Z',
      status: 'PRESENT',
      timein: '2026-10-05T07:45:00.000Z',
      markedBy: 'ADMIN',
    });
    expect(first.errors).toBeUndefined();
    const saved = (first.data as any).markAttendance;
    expect(saved).toMatchObject({
      date: '2026-10-05T00:00:00.000Z',
      status: 'PRESENT',
      markedBy: 'ADMIN',
      timein: '2026-10-05T07:45:00.000Z',
      student: { id: STUDENT, firstName: 'Ngozi' },
      class: { id: SEC, section: 'A' },
      term: { id: TERM, name: 'First Term' },
    });
    // A later mark of the same day, sent as another instant of it, changes that record.
    const again = await mark({ ...base, date: '2026-10-05T15:30:00.000Z', status: 'ABSENT' });
    expect((again.data as any).markAttendance.id).toBe(saved.id);
    expect((again.data as any).markAttendance).toMatchObject({ status: 'ABSENT', timein: null });
    await mark({ ...base, date: '2026-10-06T00:00:00.000Z', status: 'EXCUSED', reason: 'Ill' });

    const answer = await report({ studentId: STUDENT, start: '2026-09-07', end: '2026-12-11' });
    expect(answer.errors).toBeUndefined();
    const rows = (answer.data as any).studentAttendanceReport.attendance;
    expect(rows.map((r: any) => [r.date, r.status, r.reason])).toEqual([
      ['2026-10-05T00:00:00.000Z', 'ABSENT', null],
      ['2026-10-06T00:00:00.000Z', 'EXCUSED', 'Ill'],
    ]);
  });

  it('takes markedBy from the signed-in role, whatever the input says', async () => {
    const { mark, teacher } = await school();
    const byTeacher = await mark(
      { ...base, date: '2026-10-07T00:00:00.000Z', status: 'PRESENT', markedBy: 'ADMIN' },
      teacher,
    );
    expect((byTeacher.data as any).markAttendance.markedBy).toBe('TEACHER');
    const byAdmin = await mark({
      ...base,
      date: '2026-10-08T00:00:00.000Z',
      status: 'PRESENT',
      markedBy: 'TEACHER',
    });
    expect((byAdmin.data as any).markAttendance.markedBy).toBe('ADMIN');
  });

  it('feeds the attendance pull and tells subscribers the store changed', async () => {
    const { mark, admin, schoolId } = await school();
    const WebSocket = (await import('ws')).default;
    const ws = new WebSocket(
      s.client.url.replace('http', 'ws') + '/graphql',
      'graphql-transport-ws',
    );
    const messages: any[] = [];
    ws.on('message', (raw) => messages.push(JSON.parse(String(raw))));
    await new Promise((r) => ws.once('open', r));
    ws.send(
      JSON.stringify({ type: 'connection_init', payload: { authorization: `Bearer ${admin}` } }),
    );
    ws.send(
      JSON.stringify({
        id: 's',
        type: 'subscribe',
        payload: { query: doc('OnStoresChanged'), variables: { school: schoolId } },
      }),
    );
    ws.send(JSON.stringify({ type: 'ping' }));
    await vi.waitFor(() => expect(messages.some((m) => m.type === 'pong')).toBe(true), {
      timeout: 10_000,
    });

    await mark({ ...base, date: '2026-10-09T00:00:00.000Z', status: 'ABSENT' });
    await vi.waitFor(() => expect(messages.some((m) => m.type === 'next')).toBe(true), {
      timeout: 10_000,
    });
    ws.close();
    expect(messages.find((m) => m.type === 'next').payload.data.storesChanged.stores).toEqual([
      'attendance',
    ]);
    const page = await pull(s.client, 'GetAttendanceChanges', admin, {
      id: schoolId,
      type: 'admin',
    });
    expect(page.items.map((r) => [r.student.id, r.date, r.status])).toEqual([
      [STUDENT, '2026-10-09T00:00:00.000Z', 'ABSENT'],
    ]);
  });

  it('refuses bad input and keeps what was stored', async () => {
    const { mark, report } = await school();
    await mark({ ...base, date: '2026-10-12T00:00:00.000Z', status: 'PRESENT' });
    const cases: Array<[Record<string, unknown>, string]> = [
      [{ ...base, date: 'soon', status: 'ABSENT' }, 'BAD_USER_INPUT'],
      [{ ...base, date: '2026-10-12T00:00:00.000Z', status: 'GONE' }, 'BAD_USER_INPUT'],
      [
        { ...base, student: 'b000000000000000000000ff', date: '2026-10-12', status: 'ABSENT' },
        'NOT_FOUND',
      ],
      [
        { ...base, term: 'd000000000000000000000ff', date: '2026-10-12', status: 'ABSENT' },
        'NOT_FOUND',
      ],
      [
        {
          ...base,
          date: '2026-10-12T00:00:00.000Z',
          status: 'PRESENT',
          timein: '2026-10-12T08:00:00.000Z',
          timeout: '2026-10-12T08:00:00.000Z',
        },
        'BAD_USER_INPUT',
      ],
    ];
    for (const [input, code] of cases) expect(codeOf(await mark(input))).toBe(code);
    const rows = (
      (await report({ studentId: STUDENT, start: '2026-10-12', end: '2026-10-12' })).data as any
    ).studentAttendanceReport.attendance;
    expect(rows.map((r: any) => r.status)).toEqual(['PRESENT']);
    expect(codeOf(await report({ studentId: STUDENT, start: 'x', end: '2026-10-12' }))).toBe(
      'BAD_USER_INPUT',
    );
  });

  it('counts statuses, late marks and the absences in a row against the school limit', async () => {
    const { mark, report } = await school({ maxAbsentDays: 2 });
    const days: Array<[string, string, boolean]> = [
      ['2026-10-01', 'PRESENT', false],
      ['2026-10-02', 'PRESENT', true],
      ['2026-10-05', 'EXCUSED', false],
      ['2026-10-06', 'ABSENT', false],
      ['2026-10-07', 'ABSENT', false],
      ['2026-10-08', 'ABSENT', false],
    ];
    for (const [date, status, late] of days)
      await mark({ ...base, date: `${date}T00:00:00.000Z`, status, late });
    // Another student's marks and days outside the range are not counted.
    await mark({ ...base, student: OTHER, date: '2026-10-02T00:00:00.000Z', status: 'ABSENT' });
    await mark({ ...base, date: '2026-11-20T00:00:00.000Z', status: 'PRESENT' });

    const answer = await report({ studentId: STUDENT, start: '2026-10-01', end: '2026-10-31' });
    const r = (answer.data as any).studentAttendanceReport;
    expect(r.attendance).toHaveLength(6);
    expect(r.stat).toEqual([
      { name: 'Present', value: 2 },
      { name: 'Absent', value: 3 },
      { name: 'Excused', value: 1 },
      { name: 'Suspended', value: 0 },
    ]);
    expect(r.lateStat).toEqual([
      { name: 'Late', value: 1 },
      { name: 'On time', value: 1 },
    ]);
    expect(r.autoSuspension).toEqual({ currentConsecutive: 3, maxAllowed: 2, exceeded: true });

    const early = await report({ studentId: STUDENT, start: '2026-10-01', end: '2026-10-06' });
    expect((early.data as any).studentAttendanceReport.autoSuspension).toEqual({
      currentConsecutive: 1,
      maxAllowed: 2,
      exceeded: false,
    });
  });

  it('uses ten absent days when the school has no limit, and answers only signed-in staff', async () => {
    const { report } = await school();
    const answer = await report({ studentId: STUDENT, start: '2026-10-01', end: '2026-10-31' });
    expect((answer.data as any).studentAttendanceReport.autoSuspension).toEqual({
      currentConsecutive: 0,
      maxAllowed: 10,
      exceeded: false,
    });
    const anonymous = await s.client.gql(
      print(GET_STUDENT_ATTENDANCE_REPORT),
      { studentId: STUDENT, start: '2026-10-01', end: '2026-10-31' },
      null,
    );
    expect(codeOf(anonymous)).toBe('UNAUTHENTICATED');
  });
});
