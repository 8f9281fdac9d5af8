/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it, vi } from 'vitest';
import { BULK_MARK_ATTENDANCE } from '../../../web/src/sync/operations/attendanceDocuments.js';
import {
  GET_STUDENT_ATTENDANCE_REPORT,
  MARK_STUDENT_ATTENDANCE,
} from '../../../web/src/features/students/api/attendanceDocuments.js';
import { UPDATE_ATTENDANCE } from '../../../web/src/features/attendance/api/attendanceDocuments.js';
import { CALENDAR_ENTRY } from '../support/fixtures.js';
import { codeOf, useServer, type Client, type GqlAnswer } from '../support/harness.js';
import { listen } from '../support/liveSubscription.js';
import { changeId, doc, pull, push } from '../support/syncHelpers.js';

// A teacher reaches their own classes and their own work, whichever way they ask: the
// operations, the pushes and the live channels answer alike.

const CLASS = 'c0000000000000000000000a';
const SEC_A = 'a0000000000000000000000a';
const SEC_B = 'a0000000000000000000000b';
const TERM = 'd0000000000000000000000a';
const IN_A = 'b0000000000000000000000a';
const IN_B = 'b0000000000000000000000b';
const TESS = 'e0000000000000000000000a';
const UCHE = 'e0000000000000000000000b';
const DAY = '2026-10-05T00:00:00.000Z';

/** Each kind of record twice: Tess's (inside) and Uche's or the administrator's (outside). */
const OWN = {
  attendance: ['f0000000000000000000000a', 'f0000000000000000000000b'],
  lesson_notes: ['f0000000000000000000001a', 'f0000000000000000000001b'],
  questions: ['f0000000000000000000002a', 'f0000000000000000000002b'],
  events: ['f0000000000000000000003a', 'f0000000000000000000003b'],
  teaching_aids: ['f0000000000000000000004a', 'f0000000000000000000004b'],
  lesson_summaries: ['f0000000000000000000005a', 'f0000000000000000000005b'],
  lesson_key_points: ['f0000000000000000000006a', 'f0000000000000000000006b'],
} as const;

type Side = 'in' | 'out';
const pick = <T>(side: Side, inside: T, outside: T) => (side === 'in' ? inside : outside);

async function school(client: Client) {
  const seeded = await client.seed({
    teachers: [
      { id: TESS, email: 'tess@school.test', firstName: 'Tess', classSectionId: SEC_A },
      { id: UCHE, email: 'uche@school.test', firstName: 'Uche', classSectionId: SEC_B },
    ],
    staff: [{ email: 'sam@school.test' }],
    records: {
      classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC_A, SEC_B] }],
      class_sections: [
        { id: SEC_A, class: CLASS, section: 'A', classTeacher: TESS },
        { id: SEC_B, class: CLASS, section: 'B', classTeacher: UCHE },
      ],
      terms: [{ id: TERM, name: 'First Term', start: '2026-09-07', end: '2026-12-11' }],
      students: [
        { id: IN_A, firstName: 'Efe', lastName: 'Okon', studentId: 'JS1-001', class: SEC_A },
        { id: IN_B, firstName: 'Musa', lastName: 'Bello', studentId: 'JS1-002', class: SEC_B },
      ],
      attendance: [
        { id: OWN.attendance[0], student: IN_A, class: SEC_A, date: DAY, status: 'ABSENT' },
        {
          id: OWN.attendance[1],
          student: IN_B,
          class: SEC_B,
          date: DAY,
          status: 'ABSENT',
          reason: 'Hospital visit',
        },
      ],
      lesson_notes: [
        { id: OWN.lesson_notes[0], teacher: TESS, classSection: SEC_A, content: 'Tess' },
        { id: OWN.lesson_notes[1], teacher: UCHE, classSection: SEC_B, content: 'Uche' },
      ],
      questions: [
        { id: OWN.questions[0], teacher: TESS, paper: 'Tess' },
        { id: OWN.questions[1], teacher: UCHE, paper: 'Uche' },
      ],
      events: [
        { ...CALENDAR_ENTRY, id: OWN.events[0], title: 'Class picnic', createdBy: TESS },
        { ...CALENDAR_ENTRY, id: OWN.events[1], title: 'Speech day' },
      ],
      teaching_aids: [
        { id: OWN.teaching_aids[0], uploadedBy: TESS, title: 'Tess', fileUrl: '/uploads/tess.pdf' },
        { id: OWN.teaching_aids[1], uploadedBy: UCHE, title: 'Uche', fileUrl: '/uploads/uche.pdf' },
      ],
      lesson_summaries: [
        { id: OWN.lesson_summaries[0], teacher: TESS, classSection: SEC_A, content: 'Tess' },
        { id: OWN.lesson_summaries[1], teacher: UCHE, classSection: SEC_B, content: 'Uche' },
      ],
      lesson_key_points: [
        { id: OWN.lesson_key_points[0], teacher: TESS, classSection: SEC_A, keyPoints: [] },
        { id: OWN.lesson_key_points[1], teacher: UCHE, classSection: SEC_B, keyPoints: [] },
      ],
    },
  });
  return {
    admin: seeded.school.token,
    tess: seeded.teachers[0].token,
    staff: seeded.staff[0].token,
  };
}

type Fixture = Awaited<ReturnType<typeof school>>;
/** What the server did: ACCEPTED, or the error code or conflict kind of its refusal. */
type Outcome = string;

const answered = (res: GqlAnswer): Outcome => codeOf(res) ?? 'ACCEPTED';

const markEntry = (student: string, section: string) => ({
  student,
  class: section,
  term: TERM,
  date: DAY,
  status: 'PRESENT',
  markedBy: 'TEACHER',
});

/** A subscription to a section's channel: refused, or delivering the administrator's next mark. */
async function follow(
  client: Client,
  fx: Fixture,
  token: string,
  operation: string,
  section: string,
): Promise<Outcome> {
  const live = await listen(client, token, doc(operation), { id: section });
  const error = () => live.messages.find((m) => m.type === 'error');
  try {
    if (error()) return error().payload[0].extensions.code;
    const student = section === SEC_A ? IN_A : IN_B;
    const marked = await client.gql(
      print(BULK_MARK_ATTENDANCE),
      { input: { entries: [{ ...markEntry(student, section), markedBy: 'ADMIN' }] } },
      fx.admin,
    );
    expect(marked.errors).toBeUndefined();
    await vi.waitFor(
      () => expect(live.messages.some((m) => m.type === 'next' || m.type === 'error')).toBe(true),
      { timeout: 10_000 },
    );
    return error()?.payload[0].extensions.code ?? 'ACCEPTED';
  } finally {
    live.close();
  }
}

const TESS_AUTH = { id: TESS, type: 'teacher' };

type Row = [
  role: string,
  operation: string,
  target: string,
  run: (c: Client, fx: Fixture, side: Side) => Promise<Outcome>,
];

/** A row of one teacher push: the change it sends for each side. */
const pushRow = (
  operation: string,
  store: string,
  target: string,
  change: (side: Side) => Record<string, unknown>,
): Row => [
  'teacher',
  operation,
  target,
  async (c, fx, side) => {
    const result = await push(c, operation, fx.tess, TESS_AUTH, store, [
      { changeId: changeId(), ...change(side) },
    ]);
    return result.conflicts[0]?.kind ?? 'ACCEPTED';
  },
];

/** A row of one operation a teacher asks: its variables for each side. */
const operationRow = (
  operation: string,
  document: DocumentNode,
  target: string,
  variables: (side: Side) => Record<string, unknown>,
): Row => [
  'teacher',
  operation,
  target,
  async (c, fx, side) => answered(await c.gql(print(document), variables(side), fx.tess)),
];

const ROWS: Row[] = [
  operationRow(
    'markAttendance',
    MARK_STUDENT_ATTENDANCE,
    "a student of a colleague's class",
    (side) => ({
      input: { student: pick(side, IN_A, IN_B), date: DAY, status: 'PRESENT' },
    }),
  ),
  operationRow(
    'bulkMarkAttendance',
    BULK_MARK_ATTENDANCE,
    "a student of a colleague's class",
    (side) => ({
      input: { entries: [markEntry(pick(side, IN_A, IN_B), pick(side, SEC_A, SEC_B))] },
    }),
  ),
  operationRow(
    'bulkMarkAttendance',
    BULK_MARK_ATTENDANCE,
    "the teacher's own student entered in a colleague's class",
    (side) => ({ input: { entries: [markEntry(IN_A, pick(side, SEC_A, SEC_B))] } }),
  ),
  operationRow(
    'updateAttendance',
    UPDATE_ATTENDANCE,
    "a record of a colleague's class",
    (side) => ({
      input: { id: pick(side, ...OWN.attendance), status: 'PRESENT' },
    }),
  ),
  operationRow(
    'studentAttendanceReport',
    GET_STUDENT_ATTENDANCE_REPORT,
    "a student of a colleague's class",
    (side) => ({ studentId: pick(side, IN_A, IN_B), start: DAY, end: DAY }),
  ),
  [
    'teacher',
    'classAttendanceUpdate',
    "a colleague's class",
    (c, fx, side) => follow(c, fx, fx.tess, 'OnAttendanceUpdate', pick(side, SEC_A, SEC_B)),
  ],
  [
    'teacher',
    'classAttendanceStatsUpdate',
    "a colleague's class",
    (c, fx, side) => follow(c, fx, fx.tess, 'OnAttendanceStatsUpdate', pick(side, SEC_A, SEC_B)),
  ],
  [
    'non-teaching staff (outside) or administrator (inside)',
    'classAttendanceUpdate',
    'any class',
    (c, fx, side) => follow(c, fx, pick(side, fx.admin, fx.staff), 'OnAttendanceUpdate', SEC_B),
  ],
  pushRow(
    'SyncTeacherAttendance',
    'attendance',
    "the teacher's own student carried into a colleague's class",
    // A day not marked yet: a second mark of a marked day waits as a twin of the stored one.
    (side) => ({
      tempId: 'local-mark',
      operation: 'create',
      data: {
        student: IN_A,
        class: pick(side, SEC_A, SEC_B),
        status: 'PRESENT',
        date: '2026-10-06T00:00:00.000Z',
      },
    }),
  ),
  pushRow(
    'SyncTeacherLessonNote',
    'lesson_notes',
    "an update of a colleague's lesson note",
    (side) => ({
      id: pick(side, ...OWN.lesson_notes),
      operation: 'update',
      data: { content: 'Rewritten' },
    }),
  ),
  pushRow(
    'SyncTeacherLessonNote',
    'lesson_notes',
    'an own lesson note handed to a colleague',
    (side) => ({
      id: OWN.lesson_notes[0],
      operation: 'update',
      data: { teacher: pick(side, TESS, UCHE), content: 'Handed over' },
    }),
  ),
  pushRow(
    'SyncTeacherLessonSummary',
    'lesson_summaries',
    "an update of a colleague's summary",
    (side) => ({
      id: pick(side, ...OWN.lesson_summaries),
      operation: 'update',
      data: { content: 'Rewritten' },
    }),
  ),
  pushRow(
    'SyncTeacherLessonKeyPoints',
    'lesson_key_points',
    "a deletion of a colleague's key points",
    (side) => ({
      id: pick(side, ...OWN.lesson_key_points),
      operation: 'delete',
    }),
  ),
  pushRow(
    'SyncTeacherQuestion',
    'questions',
    "a deletion of a colleague's question set",
    (side) => ({
      id: pick(side, ...OWN.questions),
      operation: 'delete',
    }),
  ),
  pushRow(
    'SyncTeacherTeachingAid',
    'teaching_aids',
    "an update of a colleague's teaching aid",
    (side) => ({
      id: pick(side, ...OWN.teaching_aids),
      operation: 'update',
      data: { title: 'Rewritten' },
    }),
  ),
  pushRow(
    'SyncTeacherTeacherAvailability',
    'teacher_availability',
    'availability created for a colleague',
    (side) => ({
      tempId: 'local-availability',
      operation: 'create',
      data: { teacher: pick(side, TESS, UCHE), timesRestricted: true, timesWindows: [] },
    }),
  ),
  pushRow('SyncTeacherEvent', 'events', "a deletion of the administrator's event", (side) => ({
    id: pick(side, ...OWN.events),
    operation: 'delete',
  })),
];

const storedRecords = async (client: Client) => {
  const stores = ['attendance', ...Object.keys(OWN)];
  const all = await Promise.all(
    [...new Set(stores)].map(
      async (store) =>
        ((await client.control('GET', `/records?store=${store}`)) as any).records as any[],
    ),
  );
  return all.flat();
};

describe('what a teacher reaches', { timeout: 60_000 }, () => {
  const s = useServer();

  it.each(ROWS)('%s: %s of %s is refused', async (_role, _operation, _target, run) => {
    const fx = await school(s.client);
    const before = await storedRecords(s.client);
    expect(['FORBIDDEN', 'REJECTED']).toContain(await run(s.client, fx, 'out'));
    // Nothing of anyone's was written.
    expect(await storedRecords(s.client)).toEqual(before);
  });

  it.each(ROWS)(
    '%s: %s inside the own reach (not %s) is accepted',
    async (_role, _operation, _target, run) => {
      const fx = await school(s.client);
      expect(await run(s.client, fx, 'in')).toBe('ACCEPTED');
    },
  );

  it("names a teacher the owner of what they create, and keeps colleagues' lesson work out of their pulls", async () => {
    const fx = await school(s.client);
    const result = await push(s.client, 'SyncTeacherEvent', fx.tess, TESS_AUTH, 'events', [
      {
        changeId: changeId(),
        tempId: 'local-event',
        operation: 'create',
        data: {
          title: 'Quiz',
          description: 'Chapter 3',
          type: 'EXAM',
          category: 'ACADEMIC',
          startDate: '2026-10-05T00:00:00.000Z',
        },
      },
    ]);
    expect(result.conflicts).toEqual([]);
    const { records } = (await s.client.control('GET', '/records?store=events')) as any;
    const made = records.find((r: any) => r.id === result.idMappings[0].realId);
    expect(made.createdBy).toBe(TESS);

    for (const [operation, store] of [
      ['GetTeacherLessonNoteChanges', 'lesson_notes'],
      ['GetTeacherLessonSummaryChanges', 'lesson_summaries'],
      ['GetTeacherLessonKeyPointsChanges', 'lesson_key_points'],
    ] as const) {
      const page = await pull(s.client, operation, fx.tess, TESS_AUTH);
      expect(page.items.map((i) => i.id)).toEqual([OWN[store][0]]);
    }
    // The administrator still pulls everyone's.
    const admin = await pull(s.client, 'GetAdminLessonNoteChanges', fx.admin, {
      id: ((await s.client.control('GET', '/records?store=schools')) as any).records[0].id,
      type: 'admin',
    });
    expect(admin.items.map((i) => i.id).sort()).toEqual([...OWN.lesson_notes].sort());
  });
});
