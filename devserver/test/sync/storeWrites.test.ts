/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// A write leaves the same school behind whichever way it arrives. Each case is sent once
// through the operation a screen calls and once through the sync push of the same change, to
// two fresh schools on two servers; then the server's records of the store and of the stores
// that depend on it are read back and compared.
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  CREATE_MAINTENANCE_LOG,
  DELETE_EQUIPMENT_ITEM,
  DELETE_EQUIPMENT_UNIT,
} from '../../../web/src/features/facilities/api/assetDocuments.js';
import { DELETE_AWARD } from '../../../web/src/features/community/api/awardDocuments.js';
import { SAVE_CASS_GRADES } from '../../../web/src/sync/operations/cassDocuments.js';
import { DELETE_CLUB } from '../../../web/src/features/community/api/communityDocuments.js';
import {
  CREATE_EXAM_TYPE,
  DELETE_EXAM,
  DELETE_EXAM_TYPE,
} from '../../../web/src/features/exams/api/examDocuments.js';
import {
  CREATE_TERM,
  DELETE_SESSION,
  DELETE_TERM,
  SESSION_UPDATE,
} from '../../../web/src/features/setup/api/sessionDocuments.js';
import { DELETE_SUBJECT } from '../../../web/src/features/setup/api/subjectDocuments.js';
import { CREATE_SUBJECT_ASSIGNMENT } from '../../../web/src/sync/operations/staffDocuments.js';
import { UPDATE_STUDENT } from '../../../web/src/sync/operations/students.js';
import {
  CREATE_CLASS_SECTION,
  DELETE_CLASS_SECTION,
} from '../../../web/src/features/students/api/studentDocuments.js';
import { DELETE_TRANSPORTATION } from '../../../web/src/features/facilities/api/transportDocuments.js';
import { useServer, type Client, type GqlAnswer } from '../support/harness.js';
import { changeId, push, type SyncResult } from '../support/syncHelpers.js';

const id = (prefix: string, n = 1) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const JSS1 = id('c1');
const SEC_A = id('a1', 1);
const SEC_B = id('a1', 2);
const MATHS = id('b1');
const SESSION = id('5e', 1);
const SESSION_2 = id('5e', 2);
const TERM = id('7e', 1);
const TERM_2 = id('7e', 2);
const TEST1 = id('ca', 1);
const TEST2 = id('ca', 2);
const AMINA = id('5d');
const ITEM = id('e0');
const UNIT_1 = id('e1', 1);
const UNIT_2 = id('e1', 2);
const VEHICLE = id('f0');
const AWARD = id('aa');
const FACILITY = id('fa');
const CLUB = id('cb');
const EVENT = id('ee');
const EXAM = id('ea');
const PAPER_1 = id('eb', 1);
const PAPER_2 = id('eb', 2);
const NOBODY = 'ffffffffffffffffffffffff';
const DRIVER = id('d0');

const LOCKED =
  'This grade has already been modified once. Request permission from your admin to edit it again.';
const REPORT_TWIN = 'The server already has a report for this student and period.';

/** The starting school, the same on both servers. */
const RECORDS = {
  sessions: [
    { id: SESSION, year: 2025, terms: [TERM, TERM_2], currentTerm: 0, isActive: false },
    { id: SESSION_2, year: 2026, terms: [], currentTerm: 0, isActive: true },
  ],
  terms: [
    { id: TERM, name: 'First Term', session: SESSION, cass: [TEST1] },
    { id: TERM_2, name: 'Second Term', session: SESSION, cass: [TEST2] },
  ],
  cass: [
    { id: TEST1, name: 'Test 1', percentage: 40, term: TERM },
    { id: TEST2, name: 'Test 2', percentage: 40, term: TERM_2 },
  ],
  classes: [{ id: JSS1, name: 'JSS 1', classNum: 0, sections: [SEC_A, SEC_B] }],
  class_sections: [
    { id: SEC_A, class: JSS1, section: 'A', students: [AMINA] },
    { id: SEC_B, class: JSS1, section: 'B', students: [] },
  ],
  subjects: [{ id: MATHS, name: 'Mathematics' }],
  students: [
    {
      id: AMINA,
      firstName: 'Amina',
      lastName: 'Bello',
      studentId: 'S1',
      class: SEC_A,
      subjects: [MATHS],
    },
  ],
  equipment: [{ id: ITEM, name: 'Microscope', quantity: 2, unitIds: [UNIT_1, UNIT_2] }],
  equipment_units: [
    { id: UNIT_1, label: 'M-1', parent: ITEM, status: 'AVAILABLE', isAvailable: true },
    { id: UNIT_2, label: 'M-2', parent: ITEM, status: 'AVAILABLE', isAvailable: true },
  ],
  non_teaching_staff: [
    {
      id: DRIVER,
      firstName: 'Sule',
      lastName: 'Musa',
      email: 'sule@school.test',
      role: 'DRIVER',
      roleCategory: 'SUPPORT',
    },
  ],
  transportation: [
    {
      id: VEHICLE,
      name: 'Bus 1',
      plateNumber: 'ABC-123',
      registrationNumber: 'ABC-123',
      seatingCapacity: 30,
    },
  ],
  vehicle_assignments: [{ vehicle: VEHICLE, staff: DRIVER, role: 'DRIVER', status: 'ACTIVE' }],
  awards: [
    {
      id: AWARD,
      title: 'Best in Maths',
      description: 'The best Mathematics results of the term',
      category: 'ACADEMIC',
    },
  ],
  award_assignments: [
    { award: AWARD, awardee: { id: AMINA, model: 'Student' } },
    { award: AWARD, awardee: { id: AMINA, model: 'Student' }, session: SESSION },
  ],
  facilities: [{ id: FACILITY, name: 'Lab', status: 'AVAILABLE', isAvailable: true }],
  clubs: [{ id: CLUB, name: 'Chess' }],
  events: [
    {
      id: EVENT,
      title: 'Chess night',
      description: 'The chess club plays',
      type: 'ACTIVITY',
      category: 'EXTRACURRICULAR',
      startDate: '2025-10-09',
      club: CLUB,
      clubId: CLUB,
    },
  ],
  timetables: [{ class: SEC_B, status: 'PENDING' }],
  exams: [
    { id: EXAM, name: 'Mid-term test', session: SESSION, term: TERM, types: [PAPER_1, PAPER_2] },
  ],
  exam_types: [
    { id: PAPER_1, exam: EXAM, name: 'Paper 1', type: 'Paper 1' },
    { id: PAPER_2, exam: EXAM, name: 'Paper 2', type: 'Paper 2' },
  ],
  weekly_reports: [
    { student: AMINA, term: TERM, weekStart: '2025-09-29', weekEnd: '2025-10-03', status: 'DRAFT' },
    { student: AMINA, term: TERM, weekStart: '2025-10-06', weekEnd: '2025-10-10', status: 'DRAFT' },
  ],
  attendance: [
    { student: AMINA, date: '2025-10-06T08:00:00.000Z', status: 'PRESENT' },
    { student: AMINA, date: '2025-10-07T08:00:00.000Z', status: 'ABSENT' },
  ],
  mid_term_reports: [
    { student: AMINA, term: TERM, status: 'DRAFT' },
    { student: AMINA, term: TERM_2, status: 'DRAFT' },
  ],
  grade_records: [
    {
      student: AMINA,
      subject: MATHS,
      term: TERM,
      cass: TEST1,
      type: 'CASS',
      cassStatus: 'SCORED',
      percentage: 60,
      modificationLock: 'LOCKED',
    },
  ],
};

type Role = 'admin' | 'teacher';

interface Caller {
  run: (doc: DocumentNode, variables: Record<string, unknown>) => Promise<GqlAnswer>;
  push: (operation: string, store: string, change: Record<string, unknown>) => Promise<SyncResult>;
}

interface School {
  admin: Caller;
  teacher: Caller;
  /** A teacher and a session of another school on the same server. */
  stranger: string;
  otherSession: string;
  /** The ids of the starting school's records, by store, in the order of RECORDS. */
  ids: Record<string, string[]>;
  read: (store: string) => Promise<any[]>;
}

async function schoolOn(client: Client): Promise<School> {
  const seeded = await client.seed({ records: RECORDS });
  const more = (await client.control('POST', '/seed', {
    schoolId: seeded.school.id,
    teachers: [
      {
        email: 'ada@school.test',
        firstName: 'Ada',
        lastName: 'Obi',
        subjects: [{ subject: MATHS, classes: [SEC_A] }],
      },
    ],
  })) as any;
  const ada = more.teachers[0] as { id: string; token: string };
  await client.control('POST', '/seed', {
    schoolId: seeded.school.id,
    records: { subject_assignments: [{ teacher: ada.id, subject: MATHS, classes: [0] }] },
  });
  const elsewhere = await client.seed({
    school: { email: 'head@other.test', password: 'otherpass', name: 'Valley School' },
    teachers: [{ email: 'obi@other.test', firstName: 'Obi', lastName: 'Eze' }],
    records: { sessions: [{ year: 2025 }] },
  });
  const caller = (token: string, auth: { id: string; type: string }): Caller => ({
    run: (doc, variables) => client.gql(print(doc), variables, token),
    push: (operation, store, change) =>
      push(client, operation, token, auth, store, [{ changeId: changeId(), ...change }]),
  });
  const school = seeded.school.id;
  return {
    admin: caller(seeded.school.token, { id: school, type: 'admin' }),
    teacher: caller(ada.token, { id: ada.id, type: 'teacher' }),
    stranger: elsewhere.teachers[0].id,
    otherSession: elsewhere.records.sessions[0],
    ids: seeded.records,
    read: async (store) => {
      const answer = await client.control('GET', `/records?store=${store}&school=${school}`);
      return (answer.records as any[]).filter((r) => !r._deleted);
    },
  };
}

/** One write, as its operation and as its push. */
interface Case {
  what: string;
  role: Role;
  /** The operation a screen sends; absent where no operation can make the change. */
  operation?: (w: School) => [DocumentNode, Record<string, unknown>];
  push: (w: School) => { operation: string; store: string; change: Record<string, unknown> };
  /** The refusal both paths answer, or null when both take the write. */
  refused: string | null;
  /** What the school holds afterwards, of the store and of what depends on it. */
  state: (w: School) => Promise<unknown>;
  expected: unknown;
}

const deleteOf = (recordId: string) => ({ operation: 'delete', id: recordId });
const updateOf = (recordId: string, data: Record<string, unknown>) => ({
  operation: 'update',
  id: recordId,
  baseVersion: null,
  data,
});
const createOf = (data: Record<string, unknown>) => ({
  operation: 'create',
  tempId: `local_${changeId()}`,
  data,
});

/** A push that needs nothing of the school but the starting records' fixed ids. */
const sent = (operation: string, store: string, change: Record<string, unknown>) => () => ({
  operation,
  store,
  change,
});

const sortedBy = <T>(list: T[], key: (x: T) => string) =>
  [...list].sort((a, b) => key(a).localeCompare(key(b)));

function table(title: string, cases: Case[]) {
  describe(title, () => {
    const one = useServer();
    const two = useServer();

    it.each(cases.map((c) => [c.what, c] as const))('%s', async (_, c) => {
      const byOperation = await schoolOn(one.client);
      const byPush = await schoolOn(two.client);
      const pushed = c.push(byPush);
      const answer = await byPush[c.role].push(pushed.operation, pushed.store, pushed.change);
      if (c.refused === null) expect(answer.conflicts).toEqual([]);
      else
        expect(answer.conflicts).toEqual([
          expect.objectContaining({ kind: 'REJECTED', reason: c.refused }),
        ]);
      const pushedState = await c.state(byPush);
      expect(pushedState).toEqual(c.expected);
      if (!c.operation) return;
      const [doc, variables] = c.operation(byOperation);
      const operated = await byOperation[c.role].run(doc, variables);
      if (c.refused === null) expect(operated.errors).toBeUndefined();
      else expect(operated.errors?.[0]?.message).toBe(c.refused);
      expect(await c.state(byOperation)).toEqual(pushedState);
    });
  });
}

table('deletes take what depends on them, and writes make their follow-on writes', [
  {
    what: 'a delete of equipment removes its units',
    role: 'admin',
    operation: () => [DELETE_EQUIPMENT_ITEM, { id: ITEM }],
    push: sent('SyncEquipment', 'equipment', deleteOf(ITEM)),
    refused: null,
    state: async (w) => ({
      items: (await w.read('equipment')).length,
      units: (await w.read('equipment_units')).map((u) => u.label),
    }),
    expected: { items: 0, units: [] },
  },
  {
    what: "a removed unit leaves its item's unitIds",
    role: 'admin',
    operation: () => [DELETE_EQUIPMENT_UNIT, { id: UNIT_1 }],
    push: sent('SyncEquipmentUnit', 'equipment_units', deleteOf(UNIT_1)),
    refused: null,
    state: async (w) => (await w.read('equipment')).map((e) => e.unitIds),
    expected: [[UNIT_2]],
  },
  {
    what: 'a delete of a vehicle ends its ACTIVE assignments',
    role: 'admin',
    operation: () => [DELETE_TRANSPORTATION, { id: VEHICLE }],
    push: sent('SyncTransportation', 'transportation', deleteOf(VEHICLE)),
    refused: null,
    state: async (w) => ({
      vehicles: (await w.read('transportation')).length,
      assignments: (await w.read('vehicle_assignments')).map((a) => [a.status, typeof a.endDate]),
    }),
    expected: { vehicles: 0, assignments: [['ENDED', 'string']] },
  },
  {
    what: 'a delete of an award removes its holders',
    role: 'admin',
    operation: () => [DELETE_AWARD, { id: AWARD }],
    push: sent('SyncAward', 'awards', deleteOf(AWARD)),
    refused: null,
    state: async (w) => ({
      awards: (await w.read('awards')).length,
      holders: (await w.read('award_assignments')).length,
    }),
    expected: { awards: 0, holders: 0 },
  },
  {
    what: 'a new maintenance log of a facility marks it UNDER_MAINTENANCE',
    role: 'admin',
    operation: () => [
      CREATE_MAINTENANCE_LOG,
      { input: { ref: { model: 'Facility', id: FACILITY }, issue: 'Leaking roof' } },
    ],
    push: sent(
      'SyncMaintenanceLog',
      'maintenance_logs',
      createOf({
        ref: { model: 'Facility', id: FACILITY },
        issue: 'Leaking roof',
        status: 'PENDING',
      }),
    ),
    refused: null,
    state: async (w) => ({
      logs: (await w.read('maintenance_logs')).map((l) => l.issue),
      facility: (await w.read('facilities')).map((f) => [f.status, f.isAvailable]),
    }),
    expected: { logs: ['Leaking roof'], facility: [['UNDER_MAINTENANCE', false]] },
  },
  {
    what: 'a new maintenance log of a unit takes the unit out of use',
    role: 'admin',
    operation: () => [
      CREATE_MAINTENANCE_LOG,
      { input: { ref: { model: 'EquipmentUnit', id: UNIT_2 }, issue: 'Cracked lens' } },
    ],
    push: sent(
      'SyncMaintenanceLog',
      'maintenance_logs',
      createOf({ ref: { model: 'EquipmentUnit', id: UNIT_2 }, issue: 'Cracked lens' }),
    ),
    refused: null,
    state: async (w) =>
      sortedBy(await w.read('equipment_units'), (u) => u.label).map((u) => [
        u.label,
        u.status,
        u.isAvailable,
      ]),
    expected: [
      ['M-1', 'AVAILABLE', true],
      ['M-2', 'UNDER_MAINTENANCE', false],
    ],
  },
  {
    what: "a student moved to another section moves between the sections' lists",
    role: 'admin',
    operation: () => [UPDATE_STUDENT, { input: { id: AMINA, class: SEC_B } }],
    push: sent('SyncStudent', 'students', updateOf(AMINA, { class: SEC_B })),
    refused: null,
    state: async (w) => ({
      student: (await w.read('students')).map((s) => s.class),
      sections: sortedBy(await w.read('class_sections'), (s) => s.section).map((s) => [
        s.section,
        s.students,
      ]),
    }),
    expected: {
      student: [SEC_B],
      sections: [
        ['A', []],
        ['B', [AMINA]],
      ],
    },
  },
  {
    what: "a delete of a club unlinks the club's events",
    role: 'admin',
    operation: () => [DELETE_CLUB, { id: CLUB }],
    push: sent('SyncClub', 'clubs', deleteOf(CLUB)),
    refused: null,
    state: async (w) => ({
      clubs: (await w.read('clubs')).length,
      events: (await w.read('events')).map((e) => [e.title, e.club ?? null, e.clubId ?? null]),
    }),
    expected: { clubs: 0, events: [['Chess night', null, null]] },
  },
]);

/** The records of a store grouped by their key: one record per key. */
const perKey = (list: any[], key: (r: any) => string) => {
  const counts: Record<string, number> = {};
  for (const r of list) counts[key(r)] = (counts[key(r)] ?? 0) + 1;
  return counts;
};
const dayOf = (v: string) => v.slice(0, 10);

/**
 * The administrator's push moving the store's second starting record onto the key of its first
 * (no operation moves one): refused, and each key keeps one record.
 */
const keyMove = (
  what: string,
  [operation, store, moved]: [string, string, Record<string, unknown>],
  refused: string,
  keyOf: (r: any) => string,
  expected: Record<string, number>,
): Case => ({
  what,
  role: 'admin',
  push: (w) => ({ operation, store, change: updateOf(w.ids[store][1], moved) }),
  refused,
  state: async (w) => perKey(await w.read(store), keyOf),
  expected,
});

table(
  'the school set-up: deletes take what depends on them, new records are listed in their parent',
  [
    {
      what: 'a delete of a subject removes the assignments that teach it',
      role: 'admin',
      operation: () => [DELETE_SUBJECT, { id: MATHS }],
      push: sent('SyncSubject', 'subjects', deleteOf(MATHS)),
      refused: null,
      state: async (w) => ({
        subjects: (await w.read('subjects')).length,
        assignments: (await w.read('subject_assignments')).length,
      }),
      expected: { subjects: 0, assignments: 0 },
    },
    {
      what: "a delete of a class section removes its timetables and leaves its class's list",
      role: 'admin',
      operation: () => [DELETE_CLASS_SECTION, { id: SEC_B }],
      push: sent('SyncClassSection', 'class_sections', deleteOf(SEC_B)),
      refused: null,
      state: async (w) => ({
        sections: (await w.read('class_sections')).map((c) => c.section),
        timetables: (await w.read('timetables')).length,
        classes: (await w.read('classes')).map((c) => c.sections),
      }),
      expected: { sections: ['A'], timetables: 0, classes: [[SEC_A]] },
    },
    {
      what: "a delete of a term removes its components and leaves its session's list",
      role: 'admin',
      operation: () => [DELETE_TERM, { id: TERM_2 }],
      push: sent('SyncTerm', 'terms', deleteOf(TERM_2)),
      refused: null,
      state: async (w) => ({
        terms: (await w.read('terms')).map((t) => t.name),
        cass: (await w.read('cass')).map((c) => c.name),
        session: sortedBy(await w.read('sessions'), (x) => String(x.year)).map((x) => x.terms),
      }),
      expected: { terms: ['First Term'], cass: ['Test 1'], session: [[TERM], []] },
    },
    {
      what: 'a delete of a session removes its terms and their components',
      role: 'admin',
      operation: () => [DELETE_SESSION, { id: SESSION }],
      push: sent('SyncSession', 'sessions', deleteOf(SESSION)),
      refused: null,
      state: async (w) => ({
        sessions: (await w.read('sessions')).map((x) => x.year),
        terms: (await w.read('terms')).length,
        cass: (await w.read('cass')).length,
      }),
      expected: { sessions: [2026], terms: 0, cass: 0 },
    },
    {
      what: 'a delete of an assessment removes its papers',
      role: 'admin',
      operation: () => [DELETE_EXAM, { id: EXAM }],
      push: sent('SyncExam', 'exams', deleteOf(EXAM)),
      refused: null,
      state: async (w) => ({
        exams: (await w.read('exams')).length,
        papers: (await w.read('exam_types')).length,
      }),
      expected: { exams: 0, papers: 0 },
    },
    {
      what: "a delete of a paper leaves its assessment's list",
      role: 'admin',
      operation: () => [DELETE_EXAM_TYPE, { id: PAPER_1 }],
      push: sent('SyncExamType', 'exam_types', deleteOf(PAPER_1)),
      refused: null,
      state: async (w) => (await w.read('exams')).map((e) => e.types),
      expected: [[PAPER_2]],
    },
    {
      what: 'a new paper is listed in its assessment',
      role: 'admin',
      operation: () => [
        CREATE_EXAM_TYPE,
        { input: { exam: EXAM, name: 'Paper 3', type: 'OBJECTIVE', subject: MATHS } },
      ],
      push: sent(
        'SyncExamType',
        'exam_types',
        createOf({ exam: EXAM, name: 'Paper 3', type: 'OBJECTIVE', subject: MATHS }),
      ),
      refused: null,
      state: async (w) => {
        const added = (await w.read('exam_types')).find((p) => ![PAPER_1, PAPER_2].includes(p.id));
        return (await w.read('exams')).map((e) => e.types.map((t: string) => t === added?.id));
      },
      expected: [[false, false, true]],
    },
    {
      what: 'a new class section is listed in its class',
      role: 'admin',
      operation: () => [CREATE_CLASS_SECTION, { input: { class: JSS1, section: 'C' } }],
      push: sent('SyncClassSection', 'class_sections', createOf({ class: JSS1, section: 'C' })),
      refused: null,
      state: async (w) => {
        const added = (await w.read('class_sections')).find((c) => c.section === 'C');
        return (await w.read('classes')).map((c) => c.sections.map((x: string) => x === added?.id));
      },
      expected: [[false, false, true]],
    },
    {
      what: "a session made active is the school's one session in use",
      role: 'admin',
      operation: () => [SESSION_UPDATE, { input: { id: SESSION, isActive: true } }],
      push: sent('SyncSession', 'sessions', updateOf(SESSION, { isActive: true })),
      refused: null,
      state: async (w) => ({
        active: sortedBy(await w.read('sessions'), (x) => String(x.year)).map((x) => x.isActive),
        school: (await w.read('schools')).map((x) => x.session),
      }),
      expected: { active: [true, false], school: [SESSION] },
    },
    {
      what: 'a new term is listed in its session',
      role: 'admin',
      operation: () => [
        CREATE_TERM,
        {
          input: {
            session: SESSION,
            name: 'Third Term',
            cass: [{ name: 'Exam', percentage: 100 }],
          },
        },
      ],
      push: sent('SyncTerm', 'terms', createOf({ session: SESSION, name: 'Third Term' })),
      refused: null,
      state: async (w) => {
        const terms = await w.read('terms');
        const third = terms.find((t) => t.name === 'Third Term');
        const sessions = sortedBy(await w.read('sessions'), (x) => String(x.year));
        return sessions.map((x) => x.terms.map((t: string) => t === third?.id));
      },
      expected: [[false, false, true], []],
    },
  ],
);

table('the key a record is kept under holds on every write', [
  keyMove(
    "a weekly report moved onto another report's week is refused",
    ['SyncWeeklyReport', 'weekly_reports', { weekEnd: '2025-10-03' }],
    REPORT_TWIN,
    (r) => dayOf(r.weekEnd),
    { '2025-10-03': 1, '2025-10-10': 1 },
  ),
  keyMove(
    "an attendance record moved onto another record's day is refused",
    ['SyncAttendance', 'attendance', { date: '2025-10-06T09:00:00.000Z' }],
    'The server already has attendance for this student on this day.',
    (r) => dayOf(r.date),
    { '2025-10-06': 1, '2025-10-07': 1 },
  ),
  keyMove(
    "a mid-term report moved onto another report's term is refused",
    ['SyncMidTermReport', 'mid_term_reports', { term: TERM }],
    REPORT_TWIN,
    (r) => r.term,
    { [TERM]: 1, [TERM_2]: 1 },
  ),
  {
    what: "a teacher's new grade for a cell whose grade is LOCKED is refused",
    role: 'teacher',
    operation: () => [
      SAVE_CASS_GRADES,
      {
        input: {
          entries: [
            {
              student: AMINA,
              cass: TEST1,
              term: TERM,
              subject: MATHS,
              status: 'SCORED',
              percentage: 80,
            },
          ],
        },
      },
    ],
    push: sent(
      'SyncTeacherGradeRecord',
      'grade_records',
      createOf({
        student: AMINA,
        subject: MATHS,
        term: TERM,
        cass: TEST1,
        type: 'CASS',
        cassStatus: 'SCORED',
        percentage: 80,
      }),
    ),
    refused: LOCKED,
    state: async (w) =>
      (await w.read('grade_records')).map((g) => [g.percentage, g.modificationLock]),
    expected: [[60, 'LOCKED']],
  },
]);

table('every reference a write names is a record of the school', [
  {
    what: "a subject assignment naming another school's teacher is refused",
    role: 'admin',
    operation: (w) => [
      CREATE_SUBJECT_ASSIGNMENT,
      { input: { teacher: w.stranger, subject: MATHS, classes: [0] } },
    ],
    push: (w) => ({
      operation: 'SyncSubjectAssignment',
      store: 'subject_assignments',
      change: createOf({ teacher: w.stranger, subject: MATHS, classes: [0] }),
    }),
    refused: 'This teacher could not be found.',
    state: async (w) => (await w.read('subject_assignments')).length,
    expected: 1,
  },
  {
    what: 'a subject assignment naming no teacher is refused',
    role: 'admin',
    operation: () => [CREATE_SUBJECT_ASSIGNMENT, { input: { subject: MATHS, classes: [0] } }],
    push: sent(
      'SyncSubjectAssignment',
      'subject_assignments',
      createOf({ subject: MATHS, classes: [0] }),
    ),
    refused: 'This teacher could not be found.',
    state: async (w) => (await w.read('subject_assignments')).length,
    expected: 1,
  },
  {
    what: 'a term naming a missing session is refused',
    role: 'admin',
    operation: () => [CREATE_TERM, { input: { session: NOBODY, name: 'Third Term' } }],
    push: sent('SyncTerm', 'terms', createOf({ session: NOBODY, name: 'Third Term' })),
    refused: 'Session not found.',
    state: async (w) => (await w.read('terms')).map((t) => t.name).sort(),
    expected: ['First Term', 'Second Term'],
  },
  {
    what: "a term naming another school's session is refused",
    role: 'admin',
    push: (w) => ({
      operation: 'SyncTerm',
      store: 'terms',
      change: createOf({ session: w.otherSession, name: 'Third Term' }),
    }),
    refused: 'Session not found.',
    state: async (w) => (await w.read('terms')).map((t) => t.name).sort(),
    expected: ['First Term', 'Second Term'],
  },
  {
    what: 'an assessment component naming a missing term is refused',
    role: 'admin',
    push: sent('SyncCass', 'cass', createOf({ name: 'Test 2', percentage: 20, term: NOBODY })),
    refused: 'Term not found.',
    state: async (w) => (await w.read('cass')).map((c) => c.name),
    expected: ['Test 1', 'Test 2'],
  },
]);
