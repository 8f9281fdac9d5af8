/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { afterEach, describe, expect, it } from 'vitest';
import { BULK_MARK_ATTENDANCE } from '../../../web/src/sync/operations/attendanceDocuments.js';
import { SAVE_CASS_GRADES } from '../../../web/src/sync/operations/cassDocuments.js';
import {
  OPS_ITEMS_CLOSED,
  OPS_ROOM,
} from '../../../web/src/features/oversight/api/controlRoomDocuments.js';
import {
  ACKNOWLEDGE_SCHOOL_ALERT,
  DISMISS_SCHOOL_ALERT,
  RUN_SCHOOL_ALERTS_NOW,
  SCHOOL_ALERTS,
} from '../../../web/src/features/welfare/api/welfareDocuments.js';
import {
  SCHOOL_ALERT_SETTINGS,
  UPDATE_SCHOOL_ALERT_SETTINGS,
} from '../../../web/src/features/settings/api/oversightSettingsDocuments.js';
import { ALERT_RULE_CHECKS } from '../../src/ops/welfare/alertRules.js';
import { answerOf, callerOf } from '../support/documentCallers.js';
import { codeOf, useServer } from '../support/harness.js';

const id = (prefix: string, n: number) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const SESSION = id('5e', 1);
const LAST_TERM = id('7e', 1);
const TERM = id('7e', 2);
const JSS1 = id('c1', 1);
const SEC_A = id('a1', 1);
const MATHS = id('b1', 1);
const ENGLISH = id('b1', 2);
const SCIENCE = id('b1', 3);
const TEST1 = id('ca', 1);
const STUDENTS = [1, 2, 3, 4].map((n) => id('5d', n));
const [AMINA, CHIDI, BOLA, DAPO] = STUDENTS;
const NAMES = ['Amina Bello', 'Chidi Okafor', 'Bola Ade', 'Dapo Eze'];

const DAY_MS = 86_400_000;
const daysAgo = (n: number) => new Date(Date.now() - n * DAY_MS).toISOString();
const dayKeyAgo = (n: number) => daysAgo(n).slice(0, 10);

/** The term runs from 70 days ago for 90 days: two thirds gone ten days ago. */
const TERMS = [
  { id: LAST_TERM, name: 'First Term', session: SESSION, start: daysAgo(200), end: daysAgo(110) },
  { id: TERM, name: 'Second Term', session: SESSION, start: daysAgo(70), end: daysAgo(-20) },
];

const grade = (student: string, subject: string, term: string, percentage: number) => ({
  student,
  subject,
  term,
  cass: TEST1,
  type: 'CASS',
  cassStatus: 'SCORED',
  percentage,
});

/** The parts of a school a case adds to the starting school (a class of four, three subjects). */
type Extra = Record<string, object[]>;

describe('the daily early-warning check', { timeout: 60_000 }, () => {
  const s = useServer();
  const rules = { ...ALERT_RULE_CHECKS };
  afterEach(() => Object.assign(ALERT_RULE_CHECKS, rules));

  async function school(extra: Extra = {}) {
    const { subject_assignments: assignments, ...records } = extra;
    const seeded = await s.client.seed({
      school: {
        email: 'admin@school.test',
        password: 'adminpass',
        name: 'Hill Top School',
        session: SESSION,
      },
      teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
      records: {
        sessions: [{ id: SESSION, year: 2026, terms: [LAST_TERM, TERM], currentTerm: 1 }],
        terms: TERMS,
        cass: [{ id: TEST1, name: 'Test 1', percentage: 40, term: TERM }],
        classes: [{ id: JSS1, name: 'JSS 1', classNum: 0, sections: [SEC_A] }],
        class_sections: [{ id: SEC_A, class: JSS1, section: 'A', students: STUDENTS }],
        subjects: [
          { id: MATHS, name: 'Mathematics' },
          { id: ENGLISH, name: 'English' },
          { id: SCIENCE, name: 'Basic Science' },
        ],
        students: STUDENTS.map((sid, i) => {
          const [firstName, lastName] = NAMES[i].split(' ');
          return { id: sid, firstName, lastName, studentId: `s${i + 1}`, class: SEC_A };
        }),
        ...records,
      },
    });
    const ada = seeded.teachers[0];
    if (assignments)
      await s.client.control('POST', '/seed', {
        schoolId: seeded.school.id,
        records: { subject_assignments: assignments.map((a) => ({ teacher: ada.id, ...a })) },
      });
    return { schoolId: seeded.school.id, admin: callerOf(s.client)(seeded.school.token), ada };
  }

  const alertsOf = async (admin: Awaited<ReturnType<typeof school>>['admin']) =>
    answerOf(await admin(SCHOOL_ALERTS, {})) as any[];

  /** The roll of every student for each day, through the register operation. */
  async function markDays(
    w: Awaited<ReturnType<typeof school>>,
    days: number[],
    statusOf: (student: string, day: number) => string,
  ) {
    const entries = days.flatMap((day) =>
      STUDENTS.map((student) => ({
        student,
        class: SEC_A,
        term: TERM,
        school: w.schoolId,
        date: `${dayKeyAgo(day)}T00:00:00.000Z`,
        status: statusOf(student, day),
      })),
    );
    answerOf(await w.admin(BULK_MARK_ATTENDANCE, { input: { entries } }));
  }

  const range = (from: number, to: number) =>
    Array.from({ length: to - from + 1 }, (_, i) => from + i);

  // Each case: the records a school has, and the alerts the check raises from them.
  const CASES: [string, Extra, ((w: any) => Promise<void>) | null, object[]][] = [
    ['a school with nothing out of line', {}, null, []],
    [
      "a class's attendance falling by more than 20 points",
      {},
      (w) =>
        markDays(w, range(1, 41), (student, day) =>
          day <= 13 && (student === AMINA || student === CHIDI) ? 'ABSENT' : 'PRESENT',
        ),
      [
        {
          rule: 'CLASS_ATTENDANCE_DECLINE',
          severity: 'HIGH',
          title: 'JSS 1 A attendance falling',
          subject: { kind: 'CLASS_SECTION', id: SEC_A, label: 'JSS 1 A' },
          evidence: [
            { label: 'Last two weeks', value: '50%' },
            { label: 'Four weeks before', value: '100%' },
            { label: 'Marks counted', value: '164' },
          ],
        },
      ],
    ],
    [
      'attendance falling by less than 10 points',
      {},
      (w) =>
        markDays(w, range(1, 41), (student, day) =>
          day <= 13 && day % 4 === 0 && student === AMINA ? 'ABSENT' : 'PRESENT',
        ),
      [],
    ],
    [
      'a student down in three subjects',
      {
        grade_records: [
          grade(AMINA, MATHS, LAST_TERM, 80),
          grade(AMINA, ENGLISH, LAST_TERM, 75),
          grade(AMINA, SCIENCE, LAST_TERM, 70),
          grade(AMINA, MATHS, TERM, 55),
          grade(AMINA, ENGLISH, TERM, 60),
          grade(AMINA, SCIENCE, TERM, 58),
          // Chidi drops in one subject only: nothing to say.
          grade(CHIDI, MATHS, LAST_TERM, 80),
          grade(CHIDI, MATHS, TERM, 50),
          grade(CHIDI, ENGLISH, LAST_TERM, 60),
          grade(CHIDI, ENGLISH, TERM, 62),
        ],
      },
      null,
      [
        {
          rule: 'STUDENT_SUBJECT_DROP',
          severity: 'HIGH',
          title: 'Amina Bello down in 3 subjects',
          subject: { kind: 'STUDENT', id: AMINA, label: 'Amina Bello' },
          table: {
            columns: ['Subject', 'Last term', 'This term'],
            rows: [
              ['Mathematics', '80%', '55%'],
              ['English', '75%', '60%'],
              ['Basic Science', '70%', '58%'],
            ],
          },
        },
        {
          rule: 'CLASS_MISSING_RESULTS',
          severity: 'HIGH',
          title: 'JSS 1 A: 3 students without a result in Basic Science',
          evidence: [
            { label: 'Students without a result', value: '3 of 4' },
            { label: 'Subject', value: 'Basic Science' },
          ],
        },
      ],
    ],
    [
      'scores of a component past its due date missing for half the class',
      {
        subject_assignments: [{ subject: MATHS, classes: [0] }],
        grade_records: [grade(AMINA, MATHS, TERM, 70)],
      },
      null,
      [
        {
          rule: 'SCORES_NOT_ENTERED',
          severity: 'MEDIUM',
          title: 'Mathematics Test 1 scores not entered for JSS 1',
          summary: expect.stringMatching(/^3 of 4 students have no score, due \d+ \w+ \d{4}\.$/),
          subject: expect.objectContaining({ kind: 'TEACHER', label: 'Ada Obi' }),
          table: {
            columns: ['Student without a score'],
            rows: [['Chidi Okafor'], ['Bola Ade'], ['Dapo Eze']],
          },
        },
        {
          rule: 'CLASS_MISSING_RESULTS',
          severity: 'HIGH',
          title: 'JSS 1 A: 3 students without a result in Mathematics',
        },
      ],
    ],
    [
      'fees far behind the part of the term gone',
      {
        invoices: STUDENTS.map((student, i) => ({
          id: id('1f', i + 1),
          student,
          term: TERM,
          kind: 'TERM',
          totalAmount: 1000,
          items: [{ name: 'Tuition', amount: 1000 }],
        })),
        payments: [{ invoice: id('1f', 1), amount: 400, status: 'SUCCESSFUL', student: AMINA }],
      },
      null,
      [
        {
          rule: 'FEE_COLLECTION_BEHIND',
          severity: 'HIGH',
          title: 'Fee collection behind for Second Term',
          evidence: [
            { label: 'Collected so far', value: '10%' },
            { label: 'Term gone', value: '78%' },
            { label: 'Bills with nothing paid', value: '3 of 4' },
          ],
          actions: [{ text: 'Look at the unpaid bills', target: { kind: 'FINANCE', id: null } }],
        },
      ],
    ],
  ];

  it.each(CASES)('raises from %s', async (_case, extra, act, expected) => {
    const w = await school(extra);
    if (act) await act(w);
    const summary = answerOf(await w.admin(RUN_SCHOOL_ALERTS_NOW));
    const alerts = await alertsOf(w.admin);
    const order = (a: any) => `${a.rule}|${a.title}`;
    expect([...alerts].sort((a, b) => order(a).localeCompare(order(b)))).toEqual(
      [...expected]
        .sort((a: any, b: any) => order(a).localeCompare(order(b)))
        .map((a) => expect.objectContaining({ status: 'OPEN', ...a })),
    );
    expect(summary).toMatchObject({ open: expected.length });
    expect(Date.parse(summary.lastRunAt)).toBeGreaterThan(Date.now() - 60_000);
    for (const alert of alerts) {
      expect(alert.howWorkedOut).toMatch(/An alert|Serious/);
      expect(alert.firstDetectedAt).toBe(alert.lastSeenAt);
    }
  });

  it('keeps a dismissed alert hidden until it gets more serious, and resolves it once fixed', async () => {
    const w = await school({
      subject_assignments: [{ subject: MATHS, classes: [0] }],
      cass: [{ id: TEST1, name: 'Test 1', percentage: 40, term: TERM, dueDate: dayKeyAgo(3) }],
      grade_records: [grade(AMINA, MATHS, TERM, 70)],
    });
    // Only the one rule, so the class-wide rule does not speak of the same sheet.
    answerOf(
      await w.admin(UPDATE_SCHOOL_ALERT_SETTINGS, {
        disabledRules: ['CLASS_MISSING_RESULTS'],
      }),
    );
    answerOf(await w.admin(RUN_SCHOOL_ALERTS_NOW));
    const [alert] = await alertsOf(w.admin);
    expect(alert).toMatchObject({ rule: 'SCORES_NOT_ENTERED', severity: 'MEDIUM' });
    answerOf(await w.admin(DISMISS_SCHOOL_ALERT, { id: alert.id, note: 'Ada is on it' }));

    answerOf(await w.admin(RUN_SCHOOL_ALERTS_NOW));
    expect(await alertsOf(w.admin)).toEqual([
      expect.objectContaining({ id: alert.id, status: 'DISMISSED', severity: 'MEDIUM' }),
    ]);

    // Two weeks on, still missing: serious now, so it comes back.
    await s.client.control('POST', '/clock', { dateSkewMs: 14 * DAY_MS });
    answerOf(await w.admin(RUN_SCHOOL_ALERTS_NOW));
    expect(await alertsOf(w.admin)).toEqual([
      expect.objectContaining({ id: alert.id, status: 'OPEN', severity: 'HIGH' }),
    ]);

    // The scores are entered: the next check no longer finds it.
    const entries = [CHIDI, BOLA, DAPO].map((student) => ({
      student,
      subject: MATHS,
      term: TERM,
      cass: TEST1,
      status: student === DAPO ? 'ABSENT' : 'SCORED',
      percentage: student === DAPO ? null : 60,
    }));
    answerOf(await w.admin(SAVE_CASS_GRADES, { input: { entries } }));
    const summary = answerOf(await w.admin(RUN_SCHOOL_ALERTS_NOW));
    expect(summary).toMatchObject({ open: 0, high: 0 });
    const [resolved] = await alertsOf(w.admin);
    expect(resolved).toMatchObject({ id: alert.id, status: 'RESOLVED' });
    expect(Date.parse(resolved.resolvedAt)).toBeGreaterThan(Date.now());

    // Found again later, it is a new alert: the resolved one keeps its history.
    await s.client.control('POST', '/edit', {
      store: 'grade_records',
      id: ((await s.client.control('GET', '/records?store=grade_records')).records as any[]).find(
        (g) => g.student === CHIDI,
      ).id,
      delete: true,
    });
    answerOf(await w.admin(RUN_SCHOOL_ALERTS_NOW));
    const after = await alertsOf(w.admin);
    expect(after.map((a) => a.status).sort()).toEqual(['OPEN', 'RESOLVED']);
    expect(after.find((a) => a.status === 'OPEN').id).not.toBe(alert.id);
  });

  const notices = async (recipient: string) =>
    ((await s.client.control('GET', '/records?store=notifications')).records as any[])
      .filter((n) => n.recipient === recipient)
      .map((n) => `${n.title}: ${n.message}`);

  /** Three of four Mathematics Test 1 scores missing three days after they were due. */
  const lateScores = {
    subject_assignments: [{ subject: MATHS, classes: [0] }],
    cass: [{ id: TEST1, name: 'Test 1', percentage: 40, term: TERM, dueDate: dayKeyAgo(3) }],
    grade_records: [grade(AMINA, MATHS, TERM, 70)],
  };

  it('tells the administrator of an alert once it is serious, and only once', async () => {
    const w = await school(lateScores);
    answerOf(
      await w.admin(UPDATE_SCHOOL_ALERT_SETTINGS, { disabledRules: ['CLASS_MISSING_RESULTS'] }),
    );
    answerOf(await w.admin(RUN_SCHOOL_ALERTS_NOW));
    expect(await notices(w.schoolId)).toEqual([]);
    await s.client.control('POST', '/clock', { dateSkewMs: 14 * DAY_MS });
    answerOf(await w.admin(RUN_SCHOOL_ALERTS_NOW));
    answerOf(await w.admin(RUN_SCHOOL_ALERTS_NOW));
    expect(await notices(w.schoolId)).toEqual([
      expect.stringMatching(
        /^Serious early warning: Mathematics Test 1 scores not entered for JSS 1\. 3 of 4 students have no score, due /,
      ),
    ]);
  });

  it('sums up the open alerts that are not serious each Monday morning', async () => {
    const w = await school(lateScores);
    answerOf(
      await w.admin(UPDATE_SCHOOL_ALERT_SETTINGS, { disabledRules: ['CLASS_MISSING_RESULTS'] }),
    );
    const real = new Date();
    const monday = new Date(
      real.getFullYear(),
      real.getMonth(),
      real.getDate() + ((8 - real.getDay()) % 7 || 7),
      7,
      0,
    );
    const look = async (when: Date) => {
      await s.client.control('POST', '/clock', { dateSkewMs: when.getTime() - Date.now() });
      return ((await s.client.control('POST', '/schedule/tick')) as any).runs as any[];
    };
    const runs = await look(monday);
    expect(runs.map((r) => [r.job, r.status, r.result?.sent ?? null])).toEqual(
      expect.arrayContaining([
        ['school-alerts', 'DONE', null],
        ['school-alerts-monday-summary', 'DONE', true],
      ]),
    );
    expect(await notices(w.schoolId)).toEqual([
      'Early warnings this week: Open: 1 worth a look, 0 for information. See Early-Warning Alerts.',
    ]);
    // The same Monday again, then Tuesday: nothing more.
    await look(new Date(monday.getTime() + 3_600_000));
    const tuesday = await look(new Date(monday.getTime() + DAY_MS));
    expect(tuesday.find((r) => r.job === 'school-alerts-monday-summary')?.result).toEqual({
      sent: false,
    });
    expect(await notices(w.schoolId)).toHaveLength(1);
  });

  it('puts a serious alert in the Control Room until someone has looked at it', async () => {
    const w = await school({
      subject_assignments: [{ subject: MATHS, classes: [0] }],
      grade_records: [grade(AMINA, MATHS, TERM, 70)],
    });
    answerOf(await w.admin(RUN_SCHOOL_ALERTS_NOW));
    const serious = (await alertsOf(w.admin)).find((a) => a.severity === 'HIGH');
    expect(serious.title).toBe('JSS 1 A: 3 students without a result in Mathematics');
    // Only this kind: the class's register may be late too, by the time of day.
    const warnings = (room: any) => room.items.filter((i: any) => i.group === 'EARLY_WARNING');
    const room = answerOf(await w.admin(OPS_ROOM, { refresh: true }));
    expect(warnings(room)).toEqual([
      expect.objectContaining({
        kind: 'ALERT_SERIOUS',
        group: 'EARLY_WARNING',
        title: `Serious early warning: ${serious.title}`,
        target: { kind: 'ALERT', id: serious.id },
        owner: { id: w.schoolId, name: 'Admin', isAdmin: true },
        escalationPath: [expect.objectContaining({ level: 0, label: 'Admin' })],
      }),
    ]);
    expect(room.groups.find((g: any) => g.key === 'EARLY_WARNING')).toMatchObject({ open: 1 });
    answerOf(await w.admin(ACKNOWLEDGE_SCHOOL_ALERT, { id: serious.id }));
    expect(warnings(answerOf(await w.admin(OPS_ROOM, { refresh: true })))).toEqual([]);
    const closed = answerOf(await w.admin(OPS_ITEMS_CLOSED, { limit: 100 }));
    expect(closed).toEqual([
      expect.objectContaining({ kind: 'ALERT_SERIOUS', status: 'RESOLVED', resolvedHow: 'CHECK' }),
    ]);
  });

  it('leaves the alerts of a rule switched off as they are', async () => {
    const w = await school({
      subject_assignments: [{ subject: MATHS, classes: [0] }],
      grade_records: [grade(AMINA, MATHS, TERM, 70)],
    });
    answerOf(await w.admin(RUN_SCHOOL_ALERTS_NOW));
    expect((await alertsOf(w.admin)).map((a) => a.rule).sort()).toEqual([
      'CLASS_MISSING_RESULTS',
      'SCORES_NOT_ENTERED',
    ]);
    answerOf(
      await w.admin(UPDATE_SCHOOL_ALERT_SETTINGS, { disabledRules: ['SCORES_NOT_ENTERED'] }),
    );
    await s.client.control('POST', '/edit', {
      store: 'subject_assignments',
      id: (
        (await s.client.control('GET', '/records?store=subject_assignments')).records as any[]
      )[0].id,
      delete: true,
    });
    answerOf(await w.admin(RUN_SCHOOL_ALERTS_NOW));
    expect((await alertsOf(w.admin)).map((a) => [a.rule, a.status]).sort()).toEqual([
      ['CLASS_MISSING_RESULTS', 'OPEN'],
      ['SCORES_NOT_ENTERED', 'OPEN'],
    ]);
    const settings = answerOf(await w.admin(SCHOOL_ALERT_SETTINGS));
    expect(Date.parse(settings.lastRunAt)).toBeGreaterThan(Date.now() - 60_000);
  });

  it('answers a check that fails with a failure, changing nothing; staff may not run it', async () => {
    const w = await school({
      subject_assignments: [{ subject: MATHS, classes: [0] }],
      grade_records: [grade(AMINA, MATHS, TERM, 70)],
    });
    Object.assign(ALERT_RULE_CHECKS, {
      FEE_COLLECTION_BEHIND: () => {
        throw new Error('The fees could not be read.');
      },
    });
    const failed = await w.admin(RUN_SCHOOL_ALERTS_NOW);
    expect(failed.errors?.[0]).toMatchObject({
      message: 'The check could not be run. The list is as it was; try again.',
      extensions: { code: 'INTERNAL_SERVER_ERROR' },
    });
    expect(await alertsOf(w.admin)).toEqual([]);
    const summary = (await w.admin(SCHOOL_ALERTS, {})).data!.schoolAlertSummary as any;
    expect(summary.lastRunAt).toBeNull();
    const staff = await callerOf(s.client)(w.ada.token)(RUN_SCHOOL_ALERTS_NOW);
    expect(codeOf(staff)).toBe('FORBIDDEN');
  });
});
