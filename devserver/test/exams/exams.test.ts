/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { io as ioClient } from 'socket.io-client';
import { describe, expect, it } from 'vitest';
import {
  EXAM_TIMETABLE,
  STUDENT_EXAM_PERFORMANCE,
} from '../../../web/src/sync/operations/examDocuments.js';
import {
  CREATE_EXAM,
  CREATE_EXAM_TYPE,
  DELETE_EXAM,
  EXAM_RESULTS_STATUS,
  EXAM_SESSION_STATS,
  EXAM_STUDENT_SESSION,
  EXTEND_STUDENT_EXAM_TIME,
  GENERATE_EXAM_ACCESS_CODES,
  HOLD_EXAM_RESULTS,
  PAUSE_STUDENT_EXAM,
  PUBLISH_EXAM,
  RELEASE_EXAM_RESULTS,
  STUDENT_OVERRIDE_UPDATE,
  DELETE_STUDENT_EXAM_SESSION,
  UNPUBLISH_EXAM,
  UPDATE_ACTIVE_EXAM,
  UPDATE_EXAM,
  UPDATE_EXAM_TYPE,
} from '../../../web/src/features/exams/api/examDocuments.js';
import { codeOf, useServer } from '../support/harness.js';
import { changeId, pullAll, push } from '../support/syncHelpers.js';
import { schoolZone } from '../support/schoolZone.js';

const id = (prefix: string, n: number) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const SESSION = id('5e', 1);
const TERM = id('7e', 1);
const OTHER_TERM = id('7e', 2);
const CASS = id('ca', 1);
const STUDENTS = [id('f0', 1), id('f0', 2)];
const SUBJECT = id('b0', 1);

const DAY = 86_400_000;
const inDays = (n: number, hour = 9) => {
  const d = new Date(Date.now() + n * DAY);
  d.setUTCHours(hour, 0, 0, 0);
  return d.toISOString();
};

describe('assessments, papers and their live sittings', { timeout: 60_000 }, () => {
  const s = useServer({ testControl: true });

  async function school() {
    const seeded: any = await s.client.seed({
      school: { email: 'head@school.test' },
      teachers: [{ email: 't@school.test', firstName: 'Ada', lastName: 'Obi' }],
      records: {
        sessions: [{ id: SESSION, year: 2026, terms: [TERM, OTHER_TERM] }],
        terms: [
          { id: TERM, name: 'First Term', session: SESSION },
          { id: OTHER_TERM, name: 'Second Term', session: SESSION },
        ],
        cass: [{ id: CASS, name: 'Mid-Term Test', percentage: 20, term: TERM }],
        subjects: [{ id: SUBJECT, name: 'Mathematics' }],
        students: STUDENTS.map((sid, i) => ({
          id: sid,
          firstName: ['ada', 'bola'][i],
          lastName: ['obi', 'ade'][i],
          studentId: `JS1-00${i + 1}`,
        })),
      },
    });
    const other: any = await s.client.seed({ school: { email: 'other@school.test' } });
    const as =
      (token: string) =>
      (doc: any, v: Record<string, unknown> = {}) =>
        s.client.gql(print(doc), v, token);
    return {
      seeded,
      admin: as(seeded.school.token),
      teacher: as(seeded.teachers[0].token),
      stranger: as(other.school.token),
      schoolId: seeded.school.id as string,
      token: seeded.school.token as string,
    };
  }

  const examInput = (over: Record<string, unknown> = {}) => ({
    input: {
      name: 'Term Test',
      session: SESSION,
      term: TERM,
      cass: null,
      examCategory: 'INTERNAL',
      targetClass: null,
      event: { startDate: '2026-03-04', endDate: '2026-03-04' },
      settings: { timing: { durationMode: 'FIXED' } },
      ...over,
    },
  });

  async function paperOf(w: Awaited<ReturnType<typeof school>>, exam: string, extra = {}) {
    const made = await w.admin(CREATE_EXAM_TYPE, {
      input: {
        exam,
        type: 'Paper 1',
        timeAllowed: 90,
        settings: {},
        isActive: false,
        event: {
          startDate: inDays(3, 0),
          endDate: inDays(3, 0),
          startTime: inDays(3, 9),
          endTime: inDays(3, 11),
        },
        ...extra,
      },
    });
    expect(made.errors).toBeUndefined();
    return made.data!.createExamType as any;
  }

  it('creates an assessment with its dated entry, refuses clashes and keeps to its school', async () => {
    const w = await school();
    const made = await w.admin(CREATE_EXAM, examInput({ cass: CASS }));
    expect(made.errors).toBeUndefined();
    const exam = made.data!.createExam as any;
    expect(exam).toMatchObject({ name: 'Term Test', acceptResponses: true, cass: { id: CASS } });
    expect(exam.event).toMatchObject({
      startDate: '2026-03-04T00:00:00.000Z',
      category: 'ASSESSMENT',
      ref: { id: exam.id, model: 'Exam' },
    });

    const clashes: Array<[Record<string, unknown>, string]> = [
      [{ name: ' term test ' }, 'An assessment named "term test" already exists in this term.'],
      [
        { name: 'Other', cass: CASS },
        'This CASS component is already linked to "Term Test". Each CASS component can only be assigned to one assessment.',
      ],
    ];
    for (const [over, message] of clashes)
      expect((await w.admin(CREATE_EXAM, examInput(over))).errors?.[0].message).toBe(message);
    const elsewhere = await w.admin(CREATE_EXAM, examInput({ term: OTHER_TERM }));
    expect(elsewhere.errors).toBeUndefined();
    // An entrance exam never counts toward reports, whatever component was sent.
    const entrance = await w.admin(
      CREATE_EXAM,
      examInput({ name: 'Entrance', examCategory: 'ENTRANCE', cass: id('ca', 9), targetClass: 3 }),
    );
    expect(entrance.data!.createExam).toMatchObject({ cass: null, targetClass: 3 });

    expect(codeOf(await w.teacher(CREATE_EXAM, examInput({ name: 'Mine' })))).toBe('FORBIDDEN');
    expect(codeOf(await w.stranger(DELETE_EXAM, { id: exam.id }))).toBe('NOT_FOUND');
    expect(
      codeOf(await w.stranger(UPDATE_ACTIVE_EXAM, { input: { id: exam.id, status: false } })),
    ).toBe('NOT_FOUND');
  });

  it('moves the entry on edit, toggles activation and deletes with papers and entries', async () => {
    const w = await school();
    const exam = (await w.admin(CREATE_EXAM, examInput())).data!.createExam as any;
    const edited = await w.admin(UPDATE_EXAM, {
      input: {
        id: exam.id,
        name: 'Term Test',
        instructions: 'Bring a pencil',
        isFinalized: false,
        event: { id: exam.event.id, startDate: '2026-03-09', endDate: '2026-03-09' },
      },
    });
    expect(edited.data!.updateExam).toMatchObject({
      instructions: 'Bring a pencil',
      event: { id: exam.event.id, startDate: '2026-03-09T00:00:00.000Z' },
    });
    const off = await w.admin(UPDATE_ACTIVE_EXAM, { input: { id: exam.id, status: false } });
    expect(off.data!.updateActiveExam).toMatchObject({ id: exam.id, acceptResponses: false });

    const paper = await paperOf(w, exam.id);
    expect((await w.admin(DELETE_EXAM, { id: exam.id })).data!.deleteExam).toMatchObject({
      success: true,
      id: exam.id,
    });
    const events = await s.client.control('GET', `/records?store=events&school=${w.schoolId}`);
    const papers = await s.client.control('GET', `/records?store=exam_types&school=${w.schoolId}`);
    expect((events.records as any[]).every((e) => e._deleted)).toBe(true);
    expect((papers.records as any[]).find((p) => p.id === paper.id)._deleted).toBe(true);
  });

  it('keeps paper minutes as seconds and refuses a taken name or a half schedule', async () => {
    const w = await school();
    const exam = (await w.admin(CREATE_EXAM, examInput())).data!.createExam as any;
    const paper = await paperOf(w, exam.id);
    expect(paper).toMatchObject({ type: 'Paper 1', timeAllowed: 5400, isActive: false });
    expect(paper.event).toMatchObject({ ref: { id: paper.id, model: 'ExamType' } });
    const twin = await w.admin(CREATE_EXAM_TYPE, {
      input: { exam: exam.id, type: ' paper 1', timeAllowed: 60, settings: {} },
    });
    expect(twin.errors?.[0].message).toBe('Type name already exists.');
    const half = await w.admin(CREATE_EXAM_TYPE, {
      input: { exam: exam.id, type: 'Paper 2', event: { startDate: '2026-03-04' } },
    });
    expect(half.errors?.[0].message).toMatch(/^Provide an exam date, start time, and end time/);
    const edited = await w.admin(UPDATE_EXAM_TYPE, { input: { id: paper.id, timeAllowed: 75 } });
    expect(edited.data!.updateExamType).toMatchObject({ timeAllowed: 4500 });
  });

  it("moves an offline entry's temporary ref to its assessment's server id", async () => {
    const w = await school();
    const auth = { id: w.schoolId, type: 'admin' };
    const entry = await push(s.client, 'SyncEvent', w.token, auth, 'events', [
      {
        changeId: changeId(),
        tempId: 'local_event_17',
        operation: 'create',
        data: {
          title: 'Mock',
          description: 'Assessment window for Mock',
          type: 'EXAM',
          category: 'ASSESSMENT',
          startDate: '2026-03-04T00:00:00.000Z',
          endDate: '2026-03-04T00:00:00.000Z',
          ref: { id: 'local_17', model: 'Exam' },
          createdBy: { id: w.schoolId, model: 'School' },
        },
      },
    ]);
    const eventId = entry.idMappings[0].realId;
    const exam = await push(s.client, 'SyncExam', w.token, auth, 'exams', [
      {
        changeId: changeId(),
        tempId: 'local_17',
        operation: 'create',
        data: { name: 'Mock', session: SESSION, term: TERM, event: 'local_event_17' },
      },
    ]);
    expect(exam.conflicts).toEqual([]);
    const examId = exam.idMappings[0].realId;
    const pulled = await pullAll(s.client, 'GetEventChanges', w.token, auth);
    expect((pulled.items.find((e: any) => e.id === eventId) as any).ref).toEqual({
      id: examId,
      model: 'Exam',
    });
    // An entry sent after its record already has a server id is stored with that id.
    const late = await push(s.client, 'SyncEvent', w.token, auth, 'events', [
      {
        changeId: changeId(),
        tempId: 'local_event_18',
        operation: 'create',
        data: {
          title: 'Mock',
          description: 'x',
          type: 'EXAM',
          category: 'ASSESSMENT',
          startDate: '2026-03-05T00:00:00.000Z',
          ref: { id: 'local_17', model: 'Exam' },
        },
      },
    ]);
    const stored = await s.client.control('GET', `/records?store=events&school=${w.schoolId}`);
    const lateId = late.idMappings[0].realId;
    expect((stored.records as any[]).find((e) => e.id === lateId).ref.id).toBe(examId);
  });

  // A paper from 09:00 to 11:00 on Wednesday 4 March in the school's zone.
  it.each([
    ['Pacific/Auckland', '2026-03-03T20:00:00.000Z', '2026-03-03T22:00:00.000Z'],
    ['America/Los_Angeles', '2026-03-04T17:00:00.000Z', '2026-03-04T19:00:00.000Z'],
  ])('a school in %s reads its timetable on its own clock', async (zone, startTime, endTime) => {
    const w = await school();
    await schoolZone(s.client, w.schoolId, zone);
    const exam = (await w.admin(CREATE_EXAM, examInput())).data!.createExam as any;
    await paperOf(w, exam.id, {
      event: { startDate: '2026-03-04', endDate: '2026-03-04', startTime, endTime },
    });
    const table = (await w.admin(EXAM_TIMETABLE, { id: exam.id })).data!.examTimetable as any;
    expect(table.days).toHaveLength(1);
    expect(table.days[0].date).toBe('2026-03-04');
    expect(table.days[0].label).toMatch(/^Wednesday,? 4 March 2026$/);
    expect(table.days[0].papers[0]).toMatchObject({ startLabel: '09:00', endLabel: '11:00' });
  });

  it('lists timetable problems, publishes, and holds or releases the results', async () => {
    const w = await school();
    const exam = (await w.admin(CREATE_EXAM, examInput())).data!.createExam as any;
    const paper = await paperOf(w, exam.id);
    await w.admin(CREATE_EXAM_TYPE, { input: { exam: exam.id, type: 'Paper 2', settings: {} } });
    await s.client.control('POST', '/seed', {
      schoolId: w.schoolId,
      records: {
        questions: [{ exam: exam.id, examType: paper.id, subject: SUBJECT, status: 'DRAFT' }],
      },
    });
    const table = (await w.admin(EXAM_TIMETABLE, { id: exam.id })).data!.examTimetable as any;
    expect(table.problems).toEqual([
      'A question set of "Paper 1" (Mathematics) is still DRAFT.',
      '"Paper 2" has no date and times yet.',
    ]);
    expect(table.days).toHaveLength(1);
    expect(table.days[0].papers[0]).toMatchObject({
      name: 'Paper 1',
      startLabel: '09:00',
      endLabel: '11:00',
      timeAllowed: 90,
      subjects: [{ id: SUBJECT, name: 'Mathematics' }],
    });
    expect((await w.admin(PUBLISH_EXAM, { id: exam.id })).errors?.[0].message).toBe(
      table.problems[0],
    );

    const fine = (await w.admin(CREATE_EXAM, examInput({ name: 'Mock' }))).data!.createExam as any;
    await paperOf(w, fine.id);
    const published = await w.admin(PUBLISH_EXAM, { id: fine.id });
    // The first paper is three days off: everyone is told at once.
    expect(published.data!.publishExam).toMatchObject({ isPublished: true });
    expect((published.data!.publishExam as any).announcedOn).toBeTruthy();
    const back = await w.admin(UNPUBLISH_EXAM, { id: fine.id });
    expect(back.data!.unpublishExam).toMatchObject({ isPublished: false, announcedOn: null });

    const status = await w.admin(EXAM_RESULTS_STATUS, { id: exam.id });
    expect(status.data!.examResultsStatus).toMatchObject({
      released: true,
      releaseMode: 'AFTER_SUBMISSION',
      showScore: true,
      submitted: 0,
    });
    const held = await w.admin(HOLD_EXAM_RESULTS, { exam: exam.id, until: null });
    expect(held.data!.holdExamResults).toMatchObject({ resultsReleased: false });
    expect(
      (await w.admin(EXAM_RESULTS_STATUS, { id: exam.id })).data!.examResultsStatus,
    ).toMatchObject({ released: false, releasesOn: null });
    const past = await w.admin(HOLD_EXAM_RESULTS, { exam: exam.id, until: inDays(-1) });
    expect(past.errors?.[0].message).toBe('Hold results until a time still to come.');
    const released = await w.admin(RELEASE_EXAM_RESULTS, { exam: exam.id, notify: true });
    expect(released.data!.releaseExamResults).toMatchObject({ resultsReleased: true });
    expect(codeOf(await w.teacher(EXAM_TIMETABLE, { id: exam.id }))).toBe('NOT_FOUND');
    expect(codeOf(await w.teacher(EXAM_RESULTS_STATUS, { id: exam.id }))).toBe('FORBIDDEN');
  });

  it("reports a paper's sittings, changes them and tells the paper's room", async () => {
    const w = await school();
    const exam = (await w.admin(CREATE_EXAM, examInput())).data!.createExam as any;
    const paper = await paperOf(w, exam.id);
    const [set] = (
      (await s.client.control('POST', '/seed', {
        schoolId: w.schoolId,
        records: {
          questions: [{ exam: exam.id, examType: paper.id, subject: SUBJECT, paper: 'paper 1' }],
          student_exam_sessions: [
            {
              student: STUDENTS[0],
              exam: exam.id,
              examType: paper.id,
              status: 'ACTIVE',
              questionsAnswered: 5,
              totalQuestions: 10,
              timeAllowedSecs: 1200,
              timeUsedSecs: 600,
            },
            { student: STUDENTS[1], exam: exam.id, examType: paper.id, status: 'SUBMITTED' },
          ],
        },
      })) as any
    ).records.questions;
    await s.client.control('POST', '/seed', {
      schoolId: w.schoolId,
      records: {
        grade_records: [
          { student: STUDENTS[1], question: set, percentage: 90, totalPoints: 20 },
          { student: STUDENTS[0], question: id('99', 1), percentage: 10, totalPoints: 20 },
        ],
      },
    });

    const stats = (await w.admin(EXAM_SESSION_STATS, { examTypeId: paper.id })).data!
      .examSessionStats;
    expect(stats).toMatchObject({ registered: 2, active: 1, submitted: 1, avgProgress: 50 });
    const rows = (await w.admin(EXAM_STUDENT_SESSION, { input: { examTypeId: paper.id } })).data!
      .examStudentSession as any;
    expect(rows.items.map((r: any) => [r.id, r.firstName, r.status])).toEqual([
      [STUDENTS[0], 'ada', 'ACTIVE'],
      [STUDENTS[1], 'bola', 'SUBMITTED'],
    ]);
    expect(codeOf(await w.stranger(EXAM_SESSION_STATS, { examTypeId: paper.id }))).toBe(
      'NOT_FOUND',
    );

    const before = await w.admin(STUDENT_EXAM_PERFORMANCE, {
      input: { examTypeId: paper.id, studentId: STUDENTS[1] },
    });
    expect(before.data!.studentExamPerformance).toEqual([
      expect.objectContaining({
        subject: { id: SUBJECT, name: 'Mathematics' },
        paper: 'paper 1',
        percentage: 90,
        totalPoints: 20,
      }),
    ]);

    const socket = ioClient(s.client.url, {
      path: '/socket-io',
      transports: ['websocket'],
      reconnection: false,
      extraHeaders: { origin: 'tvh://localhost' },
    });
    try {
      await new Promise((resolve, reject) => {
        socket.once('connect', () => resolve(undefined));
        socket.once('connect_error', reject);
      });
      await socket.emitWithAck('authenticate', { token: w.token });
      expect((await socket.emitWithAck('joinExamRoom', { examId: exam.id })).ok).toBe(false);
      expect((await socket.emitWithAck('joinExamRoom', { examTypeId: paper.id })).ok).toBe(true);
      const told = new Promise<any>((resolve) => socket.once('studentExamSession', resolve));
      const action = { exam: exam.id, student: STUDENTS[0], examType: paper.id };
      const paused = await w.admin(PAUSE_STUDENT_EXAM, { input: action });
      expect(paused.data!.pauseStudentExam).toEqual({ success: true, message: 'Pause successful' });
      const message = await told;
      expect(message.session).toMatchObject({
        studentId: STUDENTS[0],
        status: 'PAUSED',
        deleted: false,
      });
      expect(message.stats).toMatchObject({ active: 0, paused: 1 });
      expect((await w.admin(PAUSE_STUDENT_EXAM, { input: action })).errors?.[0].message).toBe(
        'Only an active exam can be paused.',
      );
      const more = await w.admin(EXTEND_STUDENT_EXAM_TIME, { input: { ...action, minutes: 5 } });
      expect((more.data!.extendStudentExamTime as any).success).toBe(true);

      const override = await w.admin(STUDENT_OVERRIDE_UPDATE, {
        input: {
          examId: exam.id,
          examTypeId: paper.id,
          studentId: STUDENTS[0],
          extraTime: 10,
          attemptLimit: 2,
          allowAccess: false,
        },
      });
      expect((override.data!.studentOverrideUpdate as any).success).toBe(true);
      const after = (await w.admin(EXAM_STUDENT_SESSION, { input: { examTypeId: paper.id } })).data!
        .examStudentSession as any;
      expect(after.items.find((r: any) => r.id === STUDENTS[0])).toMatchObject({
        extraTimeSecs: 300,
        override: { extraTime: 10, attemptLimit: 2, allowAccess: false },
      });

      const gone = new Promise<any>((resolve) => socket.once('studentExamSession', resolve));
      const removed = await w.admin(DELETE_STUDENT_EXAM_SESSION, {
        input: { exam: exam.id, student: STUDENTS[1], examType: paper.id },
      });
      expect((removed.data!.deleteStudentExamSession as any).success).toBe(true);
      expect((await gone).session).toMatchObject({ studentId: STUDENTS[1], deleted: true });
    } finally {
      socket.close();
    }
    // Only results of this paper's sets count; the deleted sitting took its marks with it.
    const perf = await w.admin(STUDENT_EXAM_PERFORMANCE, {
      input: { examTypeId: paper.id, studentId: STUDENTS[1] },
    });
    expect(perf.data!.studentExamPerformance).toEqual([]);
  });

  it('gives generated codes the paper and its assessment, each code once', async () => {
    const w = await school();
    const exam = (await w.admin(CREATE_EXAM, examInput())).data!.createExam as any;
    const paper = await paperOf(w, exam.id);
    const made = await w.admin(GENERATE_EXAM_ACCESS_CODES, {
      input: { examTypeId: paper.id, count: 40, maxUsesPerCode: 3, expiresAt: null },
    });
    const codes = made.data!.generateExamAccessCodes as any[];
    expect(codes).toHaveLength(40);
    expect(new Set(codes.map((c) => c.code)).size).toBe(40);
    expect(codes[0]).toMatchObject({
      exam: { id: exam.id },
      examType: { id: paper.id },
      maxUses: 3,
    });
  });
});
