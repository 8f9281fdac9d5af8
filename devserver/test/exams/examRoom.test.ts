/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { io as ioClient } from 'socket.io-client';
import { describe, expect, it } from 'vitest';
import {
  CREATE_EXAM,
  CREATE_EXAM_TYPE,
  PAUSE_STUDENT_EXAM,
  RESUME_STUDENT_EXAM,
  UPDATE_EXAM_TYPE,
} from '../../../web/src/features/exams/api/examDocuments.js';
import {
  REMOVE_STAFF_MEMBER,
  UPDATE_TEACHER_PROFILE,
} from '../../../web/src/features/staff/api/staffDocuments.js';
import { UPDATE_DUTY_ASSIGNMENT } from '../../../web/src/features/staff/api/staffDutyDocuments.js';
import { useServer } from '../support/harness.js';
import { changeId, push } from '../support/syncHelpers.js';

const id = (prefix: string, n: number) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const SESSION = id('5e', 1);
const TERM = id('7e', 1);
const STUDENT = id('f0', 1);
const DEE = id('de', 1);
const DEE_DUTY = id('d0', 1);
const WEEKDAYS = ['SUNDAY', 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY', 'SATURDAY'];

/** A Socket.IO connection from the application's own origin, signed in with the token. */
async function signedInSocket(url: string, token: string | null) {
  const socket = ioClient(url, {
    path: '/socket-io',
    transports: ['websocket'],
    reconnection: false,
    extraHeaders: { origin: 'tvh://localhost' },
  });
  await new Promise((resolve, reject) => {
    socket.once('connect', () => resolve(undefined));
    socket.once('connect_error', reject);
  });
  if (token) expect((await socket.emitWithAck('authenticate', { token })).ok).toBe(true);
  return socket;
}

describe("a paper's live room", { timeout: 60_000 }, () => {
  const s = useServer();

  async function school() {
    const seeded: any = await s.client.seed({
      teachers: [
        { email: 'ada@school.test', firstName: 'Ada' },
        { email: 'bea@school.test', firstName: 'Bea', permissions: ['MANAGE_EXAMS'] },
        { email: 'cai@school.test', firstName: 'Cai', permissions: ['VIEW_REPORTS'] },
      ],
      staff: [
        { email: 'sam@school.test', firstName: 'Sam', permissions: ['MANAGE_EXAMS'] },
        { id: DEE, email: 'dee@school.test', firstName: 'Dee' },
      ],
      records: {
        // Dee runs the exams this week by a duty: it lets her watch papers while it runs.
        weekly_duties: [
          {
            id: DEE_DUTY,
            staff: DEE,
            title: 'Exams officer',
            weekdays: [WEEKDAYS[new Date().getUTCDay()]],
            startDate: new Date().toISOString().slice(0, 10),
            endDate: new Date().toISOString().slice(0, 10),
            isActive: true,
            permissions: ['MANAGE_EXAMS'],
          },
        ],
        sessions: [{ id: SESSION, year: 2026, terms: [TERM] }],
        terms: [{ id: TERM, name: 'First Term', session: SESSION }],
        students: [{ id: STUDENT, firstName: 'Bola', lastName: 'Ade', studentId: 'JS1-002' }],
      },
    });
    const other: any = await s.client.seed({
      school: { email: 'other@school.test' },
      teachers: [{ email: 'oz@school.test', firstName: 'Oz', permissions: ['MANAGE_EXAMS'] }],
    });
    const admin = (doc: any, v: Record<string, unknown>) =>
      s.client.gql(print(doc), v, seeded.school.token);
    const exam = (
      await admin(CREATE_EXAM, {
        input: {
          name: 'Term Test',
          session: SESSION,
          term: TERM,
          cass: null,
          examCategory: 'INTERNAL',
          targetClass: null,
          event: { startDate: '2026-03-04', endDate: '2026-03-04' },
          settings: {},
        },
      })
    ).data!.createExam as any;
    const paper = (
      await admin(CREATE_EXAM_TYPE, {
        input: { exam: exam.id, type: 'Paper 1', timeAllowed: 60, settings: {}, isActive: false },
      })
    ).data!.createExamType as any;
    const [ada] = seeded.teachers;
    const named = await admin(UPDATE_EXAM_TYPE, {
      input: { id: paper.id, invigilators: [ada.id] },
    });
    expect(named.errors).toBeUndefined();
    // The students' exam devices are not part of this server: the sitting is seeded.
    await s.client.control('POST', '/seed', {
      schoolId: seeded.school.id,
      records: {
        student_exam_sessions: [
          { student: STUDENT, exam: exam.id, examType: paper.id, status: 'ACTIVE' },
        ],
      },
    });
    const tokens: Record<string, string | null> = {
      administrator: seeded.school.token,
      'invigilator (teacher)': ada.token,
      'teacher given MANAGE_EXAMS': seeded.teachers[1].token,
      'staff member given MANAGE_EXAMS': seeded.staff[0].token,
      'teacher with other permissions': seeded.teachers[2].token,
      'staff member on an exams duty': seeded.staff[1].token,
      "other school's administrator": other.school.token,
      "other school's teacher given MANAGE_EXAMS": other.teachers[0].token,
      'socket never signed in': null,
    };
    const pushAsAdmin = (operation: string, store: string, change: Record<string, unknown>) =>
      push(
        s.client,
        operation,
        seeded.school.token,
        { id: seeded.school.id, type: 'admin' },
        store,
        [{ changeId: changeId(), operation: 'update', ...change }],
      );
    const people = {
      ada: seeded.teachers[0].id,
      bea: seeded.teachers[1].id,
      sam: seeded.staff[0].id,
    };
    return { admin, exam, paper, tokens, pushAsAdmin, people };
  }

  it.each([
    ['administrator', true],
    ['invigilator (teacher)', true],
    ['teacher given MANAGE_EXAMS', true],
    ['staff member given MANAGE_EXAMS', true],
    ['teacher with other permissions', false],
    ['staff member on an exams duty', true],
    ["other school's administrator", false],
    ["other school's teacher given MANAGE_EXAMS", false],
    ['socket never signed in', false],
  ])(
    '%s: admitted to the room: %s; told of a sitting only when admitted',
    async (who, admitted) => {
      const w = await school();
      const socket = await signedInSocket(s.client.url, w.tokens[who]);
      const heard: any[] = [];
      socket.on('studentExamSession', (m) => heard.push(m));
      try {
        const joined = await socket.emitWithAck('joinExamRoom', { examTypeId: w.paper.id });
        expect(joined).toEqual(
          admitted ? { ok: true } : { ok: false, message: 'Not allowed to join this exam room' },
        );
        const paused = await w.admin(PAUSE_STUDENT_EXAM, {
          input: { exam: w.exam.id, student: STUDENT, examType: w.paper.id },
        });
        expect(paused.errors).toBeUndefined();
        // The server's messages to one socket arrive in order: once this answer is back, any
        // message about the pause has arrived too.
        await socket.emitWithAck('leaveExamRoom', { examTypeId: w.paper.id });
        expect(heard.map((m) => m.session?.status)).toEqual(admitted ? ['PAUSED'] : []);
      } finally {
        socket.close();
      }
    },
  );

  type School = Awaited<ReturnType<typeof school>>;
  const expectDone = async (answer: Promise<{ errors?: unknown[] }>) =>
    expect((await answer).errors).toBeUndefined();
  const expectPushed = async (answer: Promise<{ conflicts: unknown[] }>) =>
    expect((await answer).conflicts).toEqual([]);

  it.each<[string, string, (w: School) => Promise<void>]>([
    [
      'taken off the paper’s invigilators',
      'invigilator (teacher)',
      (w) => expectDone(w.admin(UPDATE_EXAM_TYPE, { input: { id: w.paper.id, invigilators: [] } })),
    ],
    [
      'taken off the paper’s invigilators by a push',
      'invigilator (teacher)',
      (w) =>
        expectPushed(
          w.pushAsAdmin('SyncExamType', 'exam_types', {
            id: w.paper.id,
            data: { invigilators: [] },
          }),
        ),
    ],
    [
      'no longer given the exam permission on their record',
      'teacher given MANAGE_EXAMS',
      (w) =>
        expectDone(
          w.admin(UPDATE_TEACHER_PROFILE, { input: { id: w.people.bea, permissions: [] } }),
        ),
    ],
    [
      'no longer given the exam permission on their record, by a push',
      'staff member given MANAGE_EXAMS',
      (w) =>
        expectPushed(
          w.pushAsAdmin('SyncNonTeachingStaff', 'non_teaching_staff', {
            id: w.people.sam,
            data: { permissions: [] },
          }),
        ),
    ],
    [
      'on an exams duty that is stopped',
      'staff member on an exams duty',
      (w) =>
        expectDone(w.admin(UPDATE_DUTY_ASSIGNMENT, { input: { id: DEE_DUTY, isActive: false } })),
    ],
    [
      'on an exams duty whose last day has passed',
      'staff member on an exams duty',
      async () => {
        await s.client.control('POST', '/clock', { dateSkewMs: 86_400_000 });
      },
    ],
    [
      'removed from the staff',
      'invigilator (teacher)',
      (w) => expectDone(w.admin(REMOVE_STAFF_MEMBER, { id: w.people.ada })),
    ],
  ])(
    'a socket in the room hears nothing more once its person is %s',
    async (_how, who, takeRight) => {
      const w = await school();
      const socket = await signedInSocket(s.client.url, w.tokens[who]);
      const heard: any[] = [];
      socket.on('studentExamSession', (m) => heard.push(m.session?.status));
      const sitting = { input: { exam: w.exam.id, student: STUDENT, examType: w.paper.id } };
      // The server's messages to one socket arrive in order: once an answer to this socket is
      // back, every message sent to it before has arrived too.
      const allArrived = () => socket.emitWithAck('leaveSchoolRoom', { schoolId: 'none' });
      try {
        expect(await socket.emitWithAck('joinExamRoom', { examTypeId: w.paper.id })).toEqual({
          ok: true,
        });
        await expectDone(w.admin(PAUSE_STUDENT_EXAM, sitting));
        await allArrived();
        expect(heard).toEqual(['PAUSED']);
        await takeRight(w);
        await expectDone(w.admin(RESUME_STUDENT_EXAM, sitting));
        await allArrived();
        expect(heard).toEqual(['PAUSED']);
      } finally {
        socket.close();
      }
    },
  );

  it('refuses an invigilator taken off the paper', async () => {
    const w = await school();
    const socket = await signedInSocket(s.client.url, w.tokens['invigilator (teacher)']);
    try {
      const off = await w.admin(UPDATE_EXAM_TYPE, { input: { id: w.paper.id, invigilators: [] } });
      expect(off.errors).toBeUndefined();
      expect((await socket.emitWithAck('joinExamRoom', { examTypeId: w.paper.id })).ok).toBe(false);
    } finally {
      socket.close();
    }
  });
});
