/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { io as ioClient } from 'socket.io-client';
import { describe, expect, it } from 'vitest';
import {
  CREATE_EXAM,
  CREATE_EXAM_TYPE,
  PAUSE_STUDENT_EXAM,
  UPDATE_EXAM_TYPE,
} from '../../../web/src/sync/operations/examDocuments.js';
import { useServer } from '../support/harness.js';

const id = (prefix: string, n: number) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const SESSION = id('5e', 1);
const TERM = id('7e', 1);
const STUDENT = id('f0', 1);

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
        { email: 'dee@school.test', firstName: 'Dee' },
      ],
      records: {
        sessions: [{ id: SESSION, year: 2026, terms: [TERM] }],
        terms: [{ id: TERM, name: 'First Term', session: SESSION }],
        students: [{ id: STUDENT, firstName: 'Bola', lastName: 'Ade' }],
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
      'staff member without permissions': seeded.staff[1].token,
      "other school's administrator": other.school.token,
      "other school's teacher given MANAGE_EXAMS": other.teachers[0].token,
      'socket never signed in': null,
    };
    return { admin, exam, paper, tokens };
  }

  it.each([
    ['administrator', true],
    ['invigilator (teacher)', true],
    ['teacher given MANAGE_EXAMS', true],
    ['staff member given MANAGE_EXAMS', true],
    ['teacher with other permissions', false],
    ['staff member without permissions', false],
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
