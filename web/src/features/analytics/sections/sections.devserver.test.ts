// The sections over a database the real sync engine filled from the school server.
import { describe, expect, it } from 'vitest';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { SAVE_CASS_GRADES } from '@/sync/operations/cassDocuments';
import { AUTO_GENERATE_CLASS_TERMINAL_REPORTS } from '@/sync/operations/terminalReportDocuments';
import { engineSuite } from '@test/support/engineSuite';
import type { EngineClient } from '@test/support/engineHarness';
import { buildAnalyticsContext, type AnalyticsSection } from '../engine';
import { labelled } from '../engine/testRows';
import { loadAcademics } from './academics';
import { loadAttendance } from './attendance';
import { loadPeople } from './people';
import { loadReports } from './reports';

const suite = engineSuite('analytics-sections');

const hex = (prefix: string, n = 0) => `${prefix}${String(n).padStart(4, '0')}`.padEnd(24, '0');
const SESSION = hex('5e');
const FIRST = hex('7e', 1);
const SECOND = hex('7e', 2);
const JSS1 = hex('c1');
const JSS2 = hex('c2');
const SECTIONS = [hex('a1', 1), hex('a1', 2), hex('a1', 3)];
const MATHS = hex('d1', 1);
const ENGLISH = hex('d1', 2);
const SCHOOL_DAYS = ['2025-09-08', '2025-09-09', '2025-09-10', '2025-09-11', '2025-09-12'];
const STORES = [
  'sessions',
  'terms',
  'classes',
  'class_sections',
  'students',
  'teachers',
  'subjects',
  'attendance',
  'grade_records',
];

/** Twelve students, four in each of three sections; the third section is the weaker one. */
function school() {
  const students = Array.from({ length: 12 }, (_, i) => ({
    id: hex('b1', i),
    studentId: `HT/${i}`,
    firstName: `Student${i}`,
    lastName: 'Okon',
    class: SECTIONS[Math.floor(i / 4)],
    isActive: true,
  }));
  // One absence on the first day for the first student of each section.
  const attendance = students.flatMap((s, i) =>
    SCHOOL_DAYS.map((day, d) => ({
      id: hex('e', i * 10 + d),
      student: s.id,
      class: s.class,
      term: FIRST,
      date: `${day}T00:00:00.000Z`,
      status: d === 0 && i % 4 === 0 ? 'ABSENT' : 'PRESENT',
    })),
  );
  const grades = students.flatMap((s, i) =>
    (i >= 8 ? [30, 40, 50] : [60, 70, 80]).map((percentage, k) => ({
      id: hex('f', i * 10 + k),
      student: s.id,
      subject: k === 1 ? ENGLISH : MATHS,
      term: FIRST,
      percentage,
      type: 'EXAM',
    })),
  );
  return {
    sessions: [{ id: SESSION, year: 2025, terms: [FIRST, SECOND] }],
    terms: [
      { id: FIRST, name: 'First Term', start: '2025-09-08', end: '2025-12-12', session: SESSION },
      { id: SECOND, name: 'Second Term', start: '2026-01-05', end: '2026-04-02', session: SESSION },
    ],
    classes: [
      { id: JSS1, name: 'JSS 1', classNum: 0, sections: SECTIONS.slice(0, 2) },
      { id: JSS2, name: 'JSS 2', classNum: 1, sections: SECTIONS.slice(2) },
    ],
    class_sections: [
      { id: SECTIONS[0], class: JSS1, section: 'A' },
      { id: SECTIONS[1], class: JSS1, section: 'B' },
      { id: SECTIONS[2], class: JSS2, section: 'A' },
    ],
    students,
    teachers: [
      {
        id: hex('9a', 1),
        firstName: 'Ada',
        lastName: 'Obi',
        email: 'ada@school.test',
        role: 'teacher',
        staffType: 'Teacher',
        status: 'APPROVED',
      },
      {
        id: hex('9a', 2),
        firstName: 'Bola',
        lastName: 'Ade',
        email: 'bola@school.test',
        role: 'teacher',
        staffType: 'Teacher',
        status: 'APPROVED',
      },
    ],
    subjects: [
      { id: MATHS, name: 'Mathematics' },
      { id: ENGLISH, name: 'English' },
    ],
    attendance,
    grade_records: grades,
  };
}

async function pullAll(client: EngineClient) {
  for (const store of STORES) await client.engine.syncOne(store);
}

async function sections(client: EngineClient) {
  const context = await buildAnalyticsContext({
    schoolId: suite.seeded.school.id,
    sessionId: SESSION,
    termId: FIRST,
    classNames: ['JSS 1', 'JSS 2'],
    db: client.db._getDb(),
    strict: true,
  });
  return {
    context,
    people: await loadPeople(context),
    attendance: await loadAttendance(context),
    academics: await loadAcademics(context),
  };
}

const value = (record: AnalyticsSection, label: string) => labelled(record.tiles, label).value;

describe('analytics over a pulled copy', { timeout: 120_000 }, () => {
  it('counts what the server holds, and follows an edited register record after the next pull', async () => {
    await suite.seed(school());
    const client = await suite.client({ stores: STORES });
    await pullAll(client);

    const first = await sections(client);
    expect(first.context).toMatchObject({ termIds: [FIRST], from: '2025-09-08', to: '2025-12-12' });

    expect(value(first.people, 'Students')).toBe('12');
    expect(value(first.people, 'Sections')).toBe('3');
    expect(value(first.people, 'Classes')).toBe('2');
    expect(value(first.people, 'Teachers')).toBe('2');
    expect(value(first.people, 'Students per teacher')).toBe('6');
    expect(first.people.charts.find((c) => c.title === 'Students by class')).toMatchObject({
      labels: ['JSS 1 A', 'JSS 1 B', 'JSS 2 A'],
      series: [{ data: [4, 4, 4] }],
    });

    expect(value(first.attendance, 'Attendance records')).toBe('60');
    expect(value(first.attendance, 'Absences')).toBe('3');
    // 57 of 60 present.
    expect(value(first.attendance, 'Present rate')).toBe('95%');
    expect(value(first.attendance, 'Full attendance')).toBe('9');

    expect(value(first.academics, 'Grades recorded')).toBe('36');
    expect(value(first.academics, 'Students graded')).toBe('12');
    expect(value(first.academics, 'Average score')).toBe('60%');
    // Every grade of the first two sections and the 50s of the third: 28 of 36.
    expect(value(first.academics, 'Pass rate')).toBe('77.8%');
    expect(value(first.academics, 'Students averaging below pass')).toBe('4');
    expect(first.academics.bests.find((b) => b.label === 'Weakest class')).toMatchObject({
      name: 'JSS 2 A',
      value: '40% average',
    });

    // Another computer corrects one absence; this computer's next pull brings it in.
    await suite.server.control('POST', '/edit', {
      store: 'attendance',
      id: hex('e', 0),
      set: { status: 'PRESENT' },
    });
    await client.engine.syncOne('attendance');
    const after = await sections(client);
    expect(value(after.attendance, 'Present rate')).toBe('96.7%');
    expect(value(after.attendance, 'Absences')).toBe('2');
    expect(value(after.attendance, 'Full attendance')).toBe('10');
    expect(after.attendance.headline).toEqual({ attendanceRate: 96.7 });
  });
});

// A 10-mark test, 30 marks of class work and a 60-mark exam: Ada's 45, 50 and 55 % give
// 5 + 15 + 33 = 53 marks, each share rounded as the card rounds it (their plain mean is 50);
// Ben's 20, 80 and 70 % give 2 + 24 + 42 = 68 (mean 56.7).
const TEST = hex('ca', 1);
const CLASSWORK = hex('ca', 2);
const EXAM = hex('ca', 3);
const [ADA, BEN] = [hex('b2', 1), hex('b2', 2)];

function weighedTerm() {
  return {
    sessions: [{ id: SESSION, year: 2025, terms: [FIRST], currentTerm: 0 }],
    terms: [
      { id: FIRST, name: 'First Term', start: '2025-09-08', end: '2025-12-12', session: SESSION },
    ],
    cass: [
      { id: TEST, name: 'Test', percentage: 10, term: FIRST },
      { id: CLASSWORK, name: 'Class work', percentage: 30, term: FIRST },
      { id: EXAM, name: 'Exam', percentage: 60, term: FIRST },
    ],
    classes: [{ id: JSS1, name: 'JSS 1', classNum: 0, sections: [SECTIONS[0]] }],
    class_sections: [{ id: SECTIONS[0], class: JSS1, section: 'A', students: [ADA, BEN] }],
    subjects: [{ id: MATHS, name: 'Mathematics' }],
    students: [
      { id: ADA, studentId: 'HT/1', firstName: 'Ada', lastName: 'Okon', class: SECTIONS[0] },
      { id: BEN, studentId: 'HT/2', firstName: 'Ben', lastName: 'Bello', class: SECTIONS[0] },
    ],
  };
}

describe('terminal report figures over a pulled copy', { timeout: 120_000 }, () => {
  it('ranks and averages the class on the report card’s weighted figure', async () => {
    await suite.seed(weighedTerm());
    const client = await suite.client({ stores: [...STORES, 'terminal_reports'] });
    const score = (student: string, cass: string, percentage: number) => ({
      student,
      subject: MATHS,
      term: FIRST,
      cass,
      status: 'SCORED',
      percentage,
    });
    await mutateOrThrow(client.handle.client, SAVE_CASS_GRADES, {
      input: {
        entries: [
          score(ADA, TEST, 45),
          score(ADA, CLASSWORK, 50),
          score(ADA, EXAM, 55),
          score(BEN, TEST, 20),
          score(BEN, CLASSWORK, 80),
          score(BEN, EXAM, 70),
        ],
      },
    });
    await mutateOrThrow(client.handle.client, AUTO_GENERATE_CLASS_TERMINAL_REPORTS, {
      input: { classSectionId: SECTIONS[0], termId: FIRST, overwrite: false },
    });
    await pullAll(client);
    await client.engine.syncOne('terminal_reports');

    const context = await buildAnalyticsContext({
      schoolId: suite.seeded.school.id,
      sessionId: SESSION,
      termId: FIRST,
      classNames: ['JSS 1'],
      db: client.db._getDb(),
      strict: true,
    });
    const reports = await loadReports(context);
    expect(reports.bests.find((b) => b.label === 'Top terminal report')).toMatchObject({
      name: 'Ben Bello',
      value: '68% average',
    });
    expect(reports.details.terminal.rows.map((r) => [r.student, r.average, r.position])).toEqual([
      ['Ben Bello', '68%', '1'],
      ['Ada Okon', '53%', '2'],
    ]);
    expect(reports.bests.find((b) => b.label === 'Best class average')).toMatchObject({
      name: 'JSS 1 A',
      value: '60.5% average',
    });
  });
});
