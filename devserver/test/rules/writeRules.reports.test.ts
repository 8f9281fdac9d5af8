/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// Reports, lessons and days: each write refused by its operation is refused alike when pushed,
// and the same change inside the rules goes through on both paths. The records the rules are
// about are made through the operations, from a seeded school.
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import * as weekly from '../../../web/src/features/reports/api/weeklyReportDocuments.js';
import * as midTerm from '../../../web/src/features/reports/api/midTermReportDocuments.js';
import * as terminal from '../../../web/src/features/reports/api/terminalReportDocuments.js';
import * as community from '../../../web/src/features/community/api/communityDocuments.js';
import * as lessons from '../../../web/src/features/lessons/api/lessonNoteDocuments.js';
import { MARK_STUDENT_ATTENDANCE } from '../../../web/src/features/students/api/attendanceDocuments.js';
import { MARK_STAFF_ATTENDANCE } from '../../../web/src/sync/operations/staffAttendanceDocuments.js';
import { UPDATE_STAFF_ATTENDANCE } from '../../../web/src/features/attendance/api/staffAttendanceDocuments.js';
import { MODIFY_TERMINAL_REPORTS } from '../../../web/src/features/reports/api/personalDevelopmentDocuments.js';
import { RATING_GROUPS } from '@tvh/common/reportRatings/ratingTraits';
import { useServer } from '../support/harness.js';
import { changeId, push } from '../support/syncHelpers.js';
import { expectBothAccepted, expectBothRefused, expectPushRefused } from './writeRuleCases.js';

const SESSION = '90000000000000000000000a';
const CLASS = 'c0000000000000000000000a';
const SEC = 'a0000000000000000000000a';
const TERM = 'd0000000000000000000000a';
const TEACHER = 'e0000000000000000000000a';
const MATHS = 'f0000000000000000000000a';
const EFE = 'b0000000000000000000000a';
const MUSA = 'b0000000000000000000000b';
const MONDAY = '2026-10-05';

type Role = 'admin' | 'teacher';

describe('write rules of reports, lessons and days', () => {
  const s = useServer();

  async function school() {
    const seeded: any = await s.client.seed({
      school: { email: 'head@school.test', session: SESSION, sessionId: SESSION },
      teachers: [
        { id: TEACHER, email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi', class: SEC },
      ],
      records: {
        sessions: [{ id: SESSION, year: 2026, currentTerm: 0, terms: [TERM] }],
        classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC] }],
        class_sections: [
          { id: SEC, class: CLASS, section: 'A', classTeacher: TEACHER, students: [EFE, MUSA] },
        ],
        terms: [
          {
            id: TERM,
            name: 'First Term',
            session: SESSION,
            start: '2026-09-07',
            end: '2026-12-11',
          },
        ],
        subjects: [{ id: MATHS, name: 'Mathematics' }],
        students: [
          { id: EFE, firstName: 'Efe', lastName: 'Okon', studentId: 's1', class: SEC },
          { id: MUSA, firstName: 'Musa', lastName: 'Bello', studentId: 's2', class: SEC },
        ],
      },
    });
    const tokens: Record<Role, string> = {
      admin: seeded.school.token,
      teacher: seeded.teachers[0].token,
    };
    const auths: Record<Role, { id: string; type: string }> = {
      admin: { id: seeded.school.id, type: 'admin' },
      teacher: { id: TEACHER, type: 'teacher' },
    };
    const gql = (d: DocumentNode, variables: Record<string, unknown>, role: Role = 'admin') =>
      s.client.gql(print(d), variables, tokens[role]);
    const ok = async (
      d: DocumentNode,
      variables: Record<string, unknown>,
      role: Role = 'admin',
    ) => {
      const answer = await gql(d, variables, role);
      expect(answer.errors, JSON.stringify(answer.errors)).toBeUndefined();
      return Object.values(answer.data!)[0] as any;
    };
    const pushOne = (
      role: Role,
      operation: string,
      store: string,
      change: Record<string, unknown>,
    ) =>
      push(s.client, operation, tokens[role], auths[role], store, [
        { changeId: changeId(), ...change },
      ]);
    const stored = async (store: string, id: string) =>
      ((await s.client.control('GET', `/records?store=${store}`)).records as any[]).find(
        (r) => r.id === id,
      );
    return { gql, ok, pushOne, stored };
  }

  type School = Awaited<ReturnType<typeof school>>;

  // ---- weekly and mid-term reports ---------------------------------------------------------

  /** A teacher's weekly report of Efe, moved by the operations to `status`. */
  async function weeklyAt(w: School, status: string, student = EFE): Promise<string> {
    const made = await w.ok(
      weekly.CREATE_WEEKLY_REPORT,
      { input: { student, class: SEC, term: TERM, teacher: TEACHER, weekStart: MONDAY } },
      'teacher',
    );
    const moves: [string, DocumentNode, Record<string, unknown>, Role][] = [
      ['SUBMITTED', weekly.SUBMIT_WEEKLY_REPORT, {}, 'teacher'],
      [
        'REVIEWED',
        weekly.REVIEW_WEEKLY_REPORT,
        { reviewerId: 'x', reviewerModel: 'School' },
        'admin',
      ],
      [
        'ACKNOWLEDGED',
        weekly.ACKNOWLEDGE_WEEKLY_REPORT,
        { acknowledgerId: 'x', acknowledgerModel: 'School' },
        'admin',
      ],
    ];
    for (const [reached, d, extra, role] of moves) {
      if (status === 'DRAFT') break;
      await w.ok(d, { id: made.id, ...extra }, role);
      if (reached === status) break;
    }
    return made.id;
  }

  /** The same for a mid-term report. */
  async function midTermAt(w: School, status: string, student = EFE): Promise<string> {
    const made = await w.ok(
      midTerm.CREATE_MID_TERM_REPORT,
      { input: { student, class: SEC, term: TERM, teacher: TEACHER } },
      'teacher',
    );
    const id = made.report.id;
    const moves: [string, DocumentNode, Role][] = [
      ['SUBMITTED', midTerm.SUBMIT_MID_TERM_REPORT, 'teacher'],
      ['REVIEWED', midTerm.REVIEW_MID_TERM_REPORT, 'admin'],
      ['ACKNOWLEDGED', midTerm.ACKNOWLEDGE_MID_TERM_REPORT, 'admin'],
    ];
    for (const [reached, d, role] of moves) {
      if (status === 'DRAFT') break;
      await w.ok(d, { id }, role);
      if (reached === status) break;
    }
    return id;
  }

  interface ReportRow {
    name: string;
    status: string;
    role: Role;
    /** The operation's form of the write. */
    op: (w: School, id: string) => Promise<any>;
    /** The pushed change (operation, id and data filled in). */
    pushed: Record<string, unknown>;
    refusal: string | RegExp | null;
  }

  const weeklyUpdate = (input: Record<string, unknown>, role: Role) => (w: School, id: string) =>
    w.gql(weekly.UPDATE_WEEKLY_REPORT, { input: { id, ...input } }, role);

  const WEEKLY_ROWS: ReportRow[] = [
    {
      name: 'a teacher acknowledging and sending her own report',
      status: 'SUBMITTED',
      role: 'teacher',
      op: weeklyUpdate({ status: 'ACKNOWLEDGED' }, 'teacher'),
      pushed: { operation: 'update', data: { status: 'ACKNOWLEDGED', isSent: true } },
      refusal: 'A saved report’s status must be one of DRAFT, SUBMITTED.',
    },
    {
      name: 'a teacher sending a reviewed report to the parents',
      status: 'REVIEWED',
      role: 'teacher',
      op: (w, id) => w.gql(weekly.SEND_WEEKLY_REPORT, { id }, 'teacher'),
      pushed: { operation: 'update', data: { status: 'REVIEWED', isSent: true } },
      refusal: 'Your role cannot do this.',
    },
    {
      name: 'a teacher editing an acknowledged report',
      status: 'ACKNOWLEDGED',
      role: 'teacher',
      op: weeklyUpdate({ teacherComments: 'Changed after the fact' }, 'teacher'),
      pushed: { operation: 'update', data: { teacherComments: 'Changed after the fact' } },
      refusal: 'Only the school admin can change an acknowledged report.',
    },
    {
      name: 'a teacher deleting a submitted report',
      status: 'SUBMITTED',
      role: 'teacher',
      op: (w, id) => w.gql(weekly.DELETE_WEEKLY_REPORT, { id }, 'teacher'),
      pushed: { operation: 'delete' },
      refusal: 'Only auto-generated or draft reports may be deleted.',
    },
    {
      name: 'the administrator deleting an acknowledged report',
      status: 'ACKNOWLEDGED',
      role: 'admin',
      op: (w, id) => w.gql(weekly.DELETE_WEEKLY_REPORT, { id }),
      pushed: { operation: 'delete' },
      refusal: 'Only auto-generated or draft reports may be deleted.',
    },
    {
      name: 'a grade above 100 percent',
      status: 'DRAFT',
      role: 'teacher',
      op: weeklyUpdate({ academicProgress: [{ subject: MATHS, averageGrade: 500 }] }, 'teacher'),
      pushed: {
        operation: 'update',
        data: { academicProgress: [{ subject: MATHS, averageGrade: 500 }] },
      },
      refusal: 'Mathematics: the grade must be a number from 0 to 100.',
    },
    {
      name: 'a grade that is not a number',
      status: 'DRAFT',
      role: 'teacher',
      op: weeklyUpdate({ academicProgress: [{ subject: MATHS, averageGrade: 'abc' }] }, 'teacher'),
      pushed: {
        operation: 'update',
        data: { academicProgress: [{ subject: MATHS, averageGrade: 'abc' }] },
      },
      refusal: 'Mathematics: the grade must be a number from 0 to 100.',
    },
    // Inside the rules: a teacher's draft edit and submission, the administrator's acknowledgement.
    {
      name: 'a teacher submitting her draft with a comment',
      status: 'DRAFT',
      role: 'teacher',
      op: weeklyUpdate({ status: 'SUBMITTED', teacherComments: 'Steady week' }, 'teacher'),
      pushed: {
        operation: 'update',
        data: { status: 'SUBMITTED', teacherComments: 'Steady week' },
      },
      refusal: null,
    },
    {
      name: 'the administrator editing an acknowledged report',
      status: 'ACKNOWLEDGED',
      role: 'admin',
      op: weeklyUpdate({ teacherComments: 'Corrected by the office' }, 'admin'),
      pushed: { operation: 'update', data: { teacherComments: 'Corrected by the office' } },
      refusal: null,
    },
    {
      name: 'the administrator deleting a draft',
      status: 'DRAFT',
      role: 'admin',
      op: (w, id) => w.gql(weekly.DELETE_WEEKLY_REPORT, { id }),
      pushed: { operation: 'delete' },
      refusal: null,
    },
  ];

  const midTermUpdate = (input: Record<string, unknown>, role: Role) => (w: School, id: string) =>
    w.gql(midTerm.UPDATE_MID_TERM_REPORT, { input: { id, ...input } }, role);

  const MID_TERM_ROWS: ReportRow[] = [
    {
      name: 'a teacher acknowledging her own report',
      status: 'SUBMITTED',
      role: 'teacher',
      op: midTermUpdate({ status: 'ACKNOWLEDGED' }, 'teacher'),
      pushed: { operation: 'update', data: { status: 'ACKNOWLEDGED', isSent: true } },
      refusal: 'A saved report’s status must be one of DRAFT, SUBMITTED.',
    },
    {
      name: 'a teacher editing an acknowledged report',
      status: 'ACKNOWLEDGED',
      role: 'teacher',
      op: midTermUpdate({ teacherComments: 'Later' }, 'teacher'),
      pushed: { operation: 'update', data: { teacherComments: 'Later' } },
      refusal: 'Only the school admin can change an acknowledged report.',
    },
    {
      name: 'the administrator changing a reviewed report',
      status: 'REVIEWED',
      role: 'admin',
      op: midTermUpdate({ teacherComments: 'Later' }, 'admin'),
      pushed: { operation: 'update', data: { teacherComments: 'Later' } },
      refusal: 'A reviewed report can no longer be changed.',
    },
    {
      name: 'a teacher deleting a submitted report',
      status: 'SUBMITTED',
      role: 'teacher',
      op: (w, id) => w.gql(midTerm.DELETE_MID_TERM_REPORT, { id }, 'teacher'),
      pushed: { operation: 'delete' },
      refusal: 'Only auto-generated or draft reports may be deleted.',
    },
    {
      name: 'more days present than school days',
      status: 'DRAFT',
      role: 'teacher',
      op: midTermUpdate(
        { behavioralNotes: { attendance: { totalDaysPresent: 9, totalSchoolDays: 5 } } },
        'teacher',
      ),
      pushed: {
        operation: 'update',
        data: { behavioralNotes: { attendance: { totalDaysPresent: 9, totalSchoolDays: 5 } } },
      },
      refusal: 'Days present cannot be more than the total school days.',
    },
    {
      name: 'a teacher saving her draft as submitted',
      status: 'DRAFT',
      role: 'teacher',
      op: midTermUpdate({ status: 'SUBMITTED', teacherComments: 'Good half term' }, 'teacher'),
      pushed: {
        operation: 'update',
        data: { status: 'SUBMITTED', teacherComments: 'Good half term' },
      },
      refusal: null,
    },
  ];

  const cases = [
    {
      store: 'weekly_reports',
      rows: WEEKLY_ROWS,
      make: weeklyAt,
      pushOp: { admin: 'SyncWeeklyReport', teacher: 'SyncTeacherWeeklyReport' },
    },
    {
      store: 'mid_term_reports',
      rows: MID_TERM_ROWS,
      make: midTermAt,
      pushOp: { admin: 'SyncMidTermReport', teacher: 'SyncTeacherMidTermReport' },
    },
  ];

  for (const { store, rows, make, pushOp } of cases)
    describe(store, () => {
      it.each(rows.map((r) => [r.name, r] as const))('%s', async (_name, row) => {
        const w = await school();
        // One student's report for the operation, another's for the push: the first path must
        // not settle the second.
        const forOp = await make(w, row.status, EFE);
        const answer = await row.op(w, forOp);
        const forPush = await make(w, row.status, MUSA);
        const pushed = await w.pushOne(row.role, pushOp[row.role], store, {
          id: forPush,
          ...row.pushed,
        });
        const after = await w.stored(store, forPush);
        if (row.refusal === null) {
          expectBothAccepted(answer, pushed);
          return;
        }
        expectBothRefused(answer, pushed, row.refusal);
        // The refused push left the report as it was.
        expect(after._deleted ?? false).toBe(false);
        expect(after.status).toBe(row.status);
        expect(after.isSent ?? false).toBe(false);
      });
    });

  it('takes a teacher’s offline draft of a new weekly report, made under a temporary id', async () => {
    const w = await school();
    const pushed = await w.pushOne('teacher', 'SyncTeacherWeeklyReport', 'weekly_reports', {
      operation: 'create',
      tempId: 'local-draft-1',
      data: {
        student: EFE,
        class: SEC,
        teacher: TEACHER,
        term: TERM,
        weekStart: MONDAY,
        weekEnd: '2026-10-09',
        status: 'DRAFT',
        isSent: false,
        isAutoGenerated: false,
        teacherComments: 'Written offline',
      },
    });
    expect(pushed.conflicts).toEqual([]);
    expect(pushed.idMappings[0].tempId).toBe('local-draft-1');
  });

  it('takes the administrator’s offline review, acknowledgement and sending of a weekly report', async () => {
    const w = await school();
    const id = await weeklyAt(w, 'SUBMITTED');
    for (const data of [
      { status: 'REVIEWED', reviewedAt: '2026-10-10T08:00:00.000Z' },
      { status: 'ACKNOWLEDGED', acknowledgedAt: '2026-10-10T09:00:00.000Z' },
      { isSent: true, isSentAt: '2026-10-10T10:00:00.000Z' },
    ]) {
      const pushed = await w.pushOne('admin', 'SyncWeeklyReport', 'weekly_reports', {
        id,
        operation: 'update',
        data,
      });
      expect(pushed.conflicts).toEqual([]);
    }
    expect(await w.stored('weekly_reports', id)).toMatchObject({
      status: 'ACKNOWLEDGED',
      isSent: true,
    });
  });

  it('takes a teacher’s whole-record push that repeats the stored review fields unchanged', async () => {
    const w = await school();
    const id = await weeklyAt(w, 'REVIEWED');
    const storedCopy = await w.stored('weekly_reports', id);
    const pushed = await w.pushOne('teacher', 'SyncTeacherWeeklyReport', 'weekly_reports', {
      id,
      operation: 'update',
      data: {
        ...storedCopy,
        reviewedBy: storedCopy.reviewedBy?.id ?? storedCopy.reviewedBy,
        teacherComments: 'Edited offline',
      },
    });
    expect(pushed.conflicts).toEqual([]);
  });

  // ---- terminal reports ------------------------------------------------------------------

  async function terminalOf(w: School, student = EFE): Promise<string> {
    const made = await w.ok(terminal.AUTO_GENERATE_STUDENT_TERMINAL_REPORT, {
      input: { studentId: student, classSectionId: SEC, termId: TERM },
    });
    return made.id;
  }

  it.each([
    ['ACKNOWLEDGED', 'ACKNOWLEDGE_TERMINAL_REPORT'],
    ['REVIEWED', 'REVIEW_TERMINAL_REPORT'],
  ] as const)(
    'refuses a teacher publishing a terminal report as %s on both paths',
    async (status, document) => {
      const w = await school();
      const forOp = await terminalOf(w, EFE);
      await w.ok(terminal.SUBMIT_TERMINAL_REPORT, { id: forOp }, 'teacher');
      const answer = await w.gql((terminal as any)[document], { id: forOp }, 'teacher');
      const forPush = await terminalOf(w, MUSA);
      await w.ok(terminal.SUBMIT_TERMINAL_REPORT, { id: forPush }, 'teacher');
      const pushed = await w.pushOne('teacher', 'SyncTeacherTerminalReport', 'terminal_reports', {
        id: forPush,
        operation: 'update',
        data: { status, isSent: true, published: true },
      });
      expectBothRefused(answer, pushed, 'Your role cannot do this.');
      expect((await w.stored('terminal_reports', forPush)).status).toBe('SUBMITTED');
    },
  );

  it('refuses publishing a terminal report not yet submitted, on both paths', async () => {
    const w = await school();
    const forOp = await terminalOf(w, EFE);
    const answer = await w.gql(terminal.REVIEW_TERMINAL_REPORT, { id: forOp });
    const forPush = await terminalOf(w, MUSA);
    const pushed = await w.pushOne('admin', 'SyncTerminalReport', 'terminal_reports', {
      id: forPush,
      operation: 'update',
      data: { status: 'REVIEWED' },
    });
    expectBothRefused(answer, pushed, 'Only submitted reports can be reviewed.');
  });

  it('publishes a submitted terminal report on both paths, and its acknowledgement after', async () => {
    const w = await school();
    const ids = [await terminalOf(w, EFE), await terminalOf(w, MUSA)];
    for (const id of ids) await w.ok(terminal.SUBMIT_TERMINAL_REPORT, { id }, 'teacher');
    const answer = await w.gql(terminal.REVIEW_TERMINAL_REPORT, { id: ids[0] });
    const pushed = await w.pushOne('admin', 'SyncTerminalReport', 'terminal_reports', {
      id: ids[1],
      operation: 'update',
      data: { status: 'REVIEWED' },
    });
    expectBothAccepted(answer, pushed);
    const acknowledged = await w.pushOne('admin', 'SyncTerminalReport', 'terminal_reports', {
      id: ids[1],
      operation: 'update',
      data: { status: 'ACKNOWLEDGED' },
    });
    expect(acknowledged.conflicts).toEqual([]);
    // A published report is no longer the teacher's to delete.
    const removed = await w.pushOne('teacher', 'SyncTeacherTerminalReport', 'terminal_reports', {
      id: ids[1],
      operation: 'delete',
    });
    // No operation deletes a terminal report: the push's refusal stands alone.
    expectPushRefused(removed, 'Only auto-generated or draft reports may be deleted.');
  });

  it('refuses a rating out of range on both paths, and takes one in range', async () => {
    const w = await school();
    const id = await terminalOf(w, EFE);
    const report = await w.stored('terminal_reports', id);
    const group = RATING_GROUPS[0].key;
    const trait = RATING_GROUPS[0].traits[0];
    const answer = await w.gql(
      MODIFY_TERMINAL_REPORTS,
      { input: { reports: [{ id, [group]: { [trait]: 9 } }] } },
      'teacher',
    );
    const pushed = await w.pushOne('teacher', 'SyncTeacherTerminalReport', 'terminal_reports', {
      id,
      operation: 'update',
      data: { [group]: { ...(report[group] ?? {}), [trait]: 9 } },
    });
    expectBothRefused(answer, pushed, /must be a whole number from 1 to 5/);
    const fine = await w.pushOne('teacher', 'SyncTeacherTerminalReport', 'terminal_reports', {
      id,
      operation: 'update',
      data: { [group]: { ...(report[group] ?? {}), [trait]: 4 } },
    });
    expect(fine.conflicts).toEqual([]);
  });

  // ---- events ----------------------------------------------------------------------------

  it.each([
    [
      'an end before the start',
      { endDate: '2026-10-01T00:00:00.000Z' },
      'The end date is before the start date.',
    ],
    [
      'an unknown audience',
      { audience: ['PARENT'] },
      'An audience is one of STUDENT, TEACHER, ADMIN.',
    ],
    ['an empty title', { title: '  ' }, 'Title is required.'],
    ['an unknown category', { category: 'PARTY' }, /The category must be one of/],
    ['a new title', { title: 'Open day (moved)' }, null],
  ] as const)('an event edit with %s answers alike on both paths', async (_n, change, refusal) => {
    const w = await school();
    const input = {
      title: 'Open day',
      startDate: '2026-10-05T00:00:00.000Z',
      endDate: '2026-10-06T00:00:00.000Z',
    };
    const first = await w.ok(community.CREATE_EVENT, { input });
    const second = await w.ok(community.CREATE_EVENT, { input });
    const answer = await w.gql(community.UPDATE_EVENT, { input: { id: first.id, ...change } });
    const pushed = await w.pushOne('admin', 'SyncEvent', 'events', {
      id: second.id,
      operation: 'update',
      data: change,
    });
    if (refusal === null) expectBothAccepted(answer, pushed);
    else expectBothRefused(answer, pushed, refusal);
  });

  // ---- lessons and days ------------------------------------------------------------------

  it.each([
    ['a week past 20', { weekNumber: 25 }, 'The week must be 1 to 20.'],
    ['content that is not text', { content: 42 }, 'The note content must be text.'],
    ['new content', { content: '<p>Fractions, again</p>' }, null],
  ] as const)('a lesson note with %s answers alike on both paths', async (_n, change, refusal) => {
    const w = await school();
    const input = { classSection: SEC, subject: MATHS, term: TERM, weekNumber: 3, content: 'x' };
    const note = await w.ok(lessons.CREATE_LESSON_NOTE, { input }, 'teacher');
    // The week number is the create's; the content is the update's.
    const answer =
      'weekNumber' in change
        ? await w.gql(lessons.CREATE_LESSON_NOTE, { input: { ...input, ...change } }, 'teacher')
        : await w.gql(lessons.UPDATE_LESSON_NOTE, { input: { id: note.id, ...change } }, 'teacher');
    const pushed = await w.pushOne('teacher', 'SyncTeacherLessonNote', 'lesson_notes', {
      id: note.id,
      operation: 'update',
      data: change,
    });
    if (refusal === null) expectBothAccepted(answer, pushed);
    else expectBothRefused(answer, pushed, refusal);
  });

  it('refuses key points without a whole flashcard on both paths', async () => {
    const w = await school();
    const input = {
      classSection: SEC,
      subject: MATHS,
      term: TERM,
      weekNumber: 2,
      keyPoints: [{ front: 'Half', back: '1/2' }],
    };
    const saved = await w.ok(lessons.SAVE_LESSON_KEY_POINTS, { input }, 'teacher');
    const empty = [{ front: 'Half', back: '' }];
    const answer = await w.gql(
      lessons.SAVE_LESSON_KEY_POINTS,
      { input: { ...input, keyPoints: empty } },
      'teacher',
    );
    const pushed = await w.pushOne('teacher', 'SyncTeacherLessonKeyPoints', 'lesson_key_points', {
      id: saved.id,
      operation: 'update',
      data: { keyPoints: empty },
    });
    expectBothRefused(answer, pushed, 'Add at least one flashcard with both a front and a back.');
  });

  it.each([
    ['an unknown status', { status: 'HOLIDAY' }, /Status must be one of PRESENT/],
    [
      'a time out before the time in',
      {
        status: 'PRESENT',
        timein: '2026-10-05T09:00:00.000Z',
        timeout: '2026-10-05T08:00:00.000Z',
      },
      'Timeout must be greater than time in',
    ],
    ['a late mark', { status: 'LATE' }, null],
  ] as const)(
    'a day’s attendance with %s answers alike on both paths',
    async (_n, change, refusal) => {
      const w = await school();
      const day = { student: EFE, term: TERM, date: '2026-10-05' };
      const marked = await w.ok(
        MARK_STUDENT_ATTENDANCE,
        { input: { ...day, status: 'PRESENT' } },
        'teacher',
      );
      const answer = await w.gql(
        MARK_STUDENT_ATTENDANCE,
        { input: { ...day, ...change } },
        'teacher',
      );
      const pushed = await w.pushOne('teacher', 'SyncTeacherAttendance', 'attendance', {
        id: marked.id,
        operation: 'update',
        data: change,
      });
      if (refusal === null) expectBothAccepted(answer, pushed);
      else expectBothRefused(answer, pushed, refusal);
    },
  );

  it('meets a second register mark of a marked day as a twin: the server’s stands until the mark is resent against it', async () => {
    const w = await school();
    const marked = await w.ok(
      MARK_STUDENT_ATTENDANCE,
      { input: { student: EFE, term: TERM, date: MONDAY, status: 'PRESENT' } },
      'teacher',
    );
    const efesDays = async () =>
      ((await s.client.control('GET', '/records?store=attendance')).records as any[]).filter(
        (r) => !r.deleted && r.student === EFE,
      );
    // Marked offline on another computer, at another instant of the same day.
    const offline = {
      tempId: 'local-register-efe',
      operation: 'create',
      data: { student: EFE, class: SEC, term: TERM, date: `${MONDAY}T10:30:00.000Z` },
    };
    const bad = await w.pushOne('teacher', 'SyncTeacherAttendance', 'attendance', {
      ...offline,
      data: { ...offline.data, status: 'HOLIDAY' },
    });
    expectPushRefused(bad, /Status must be one of PRESENT/);
    const data = { ...offline.data, status: 'ABSENT', reason: 'Fever' };
    const first = await w.pushOne('teacher', 'SyncTeacherAttendance', 'attendance', {
      ...offline,
      data,
    });
    expect(first.success).toBe(false);
    expect(first.conflicts).toEqual([
      expect.objectContaining({
        id: offline.tempId,
        kind: 'CONFLICT',
        reason: 'The server already has attendance for this student on this day.',
        serverVersion: expect.objectContaining({ id: marked.id, status: 'PRESENT' }),
      }),
    ]);
    expect(await efesDays()).toEqual([
      expect.objectContaining({ id: marked.id, status: 'PRESENT' }),
    ]);

    const kept = await w.pushOne('teacher', 'SyncTeacherAttendance', 'attendance', {
      ...offline,
      data,
      baseVersion: first.conflicts[0].serverVersion.version,
    });
    expect(kept).toMatchObject({
      success: true,
      syncedIds: [marked.id],
      idMappings: [{ tempId: offline.tempId, realId: marked.id }],
    });
    expect(await efesDays()).toEqual([
      expect.objectContaining({ id: marked.id, status: 'ABSENT', reason: 'Fever' }),
    ]);
    // The operation marks the same record; another day is a record of its own.
    const again = await w.ok(
      MARK_STUDENT_ATTENDANCE,
      { input: { student: EFE, term: TERM, date: MONDAY, status: 'LATE' } },
      'teacher',
    );
    expect(again.id).toBe(marked.id);
    const tuesday = await w.pushOne('teacher', 'SyncTeacherAttendance', 'attendance', {
      ...offline,
      tempId: 'local-register-efe-2',
      data: { ...data, date: '2026-10-06T00:00:00.000Z' },
    });
    expect(tuesday.conflicts).toEqual([]);
    expect(await efesDays()).toHaveLength(2);
  });

  it('refuses a second staff attendance record of one day, and an unknown status, on both paths', async () => {
    const w = await school();
    const day = { staffId: TEACHER, date: '2026-10-05' };
    const first = await w.ok(MARK_STAFF_ATTENDANCE, {
      input: { ...day, status: 'PRESENT' },
    });
    const again = await w.gql(MARK_STAFF_ATTENDANCE, {
      input: { ...day, status: 'LATE' },
    });
    const twin = await w.pushOne('admin', 'SyncStaffAttendance', 'staff_attendance', {
      tempId: 'local-staff-day',
      operation: 'create',
      data: { staff: TEACHER, date: '2026-10-05T00:00:00.000Z', status: 'LATE' },
    });
    expectBothRefused(again, twin, 'Attendance for this day is already marked.');
    const badStatus = await w.gql(UPDATE_STAFF_ATTENDANCE, {
      input: { id: first.id, status: 'ASLEEP' },
    });
    const pushed = await w.pushOne('admin', 'SyncStaffAttendance', 'staff_attendance', {
      id: first.id,
      operation: 'update',
      data: { status: 'ASLEEP' },
    });
    expectBothRefused(badStatus, pushed, 'Choose a valid attendance status.');
    // Another day of the same person is a day of its own.
    const nextDay = await w.pushOne('admin', 'SyncStaffAttendance', 'staff_attendance', {
      tempId: 'local-staff-day-2',
      operation: 'create',
      data: { staff: TEACHER, date: '2026-10-06T00:00:00.000Z', status: 'PRESENT' },
    });
    expect(nextDay.conflicts).toEqual([]);
  });
});
