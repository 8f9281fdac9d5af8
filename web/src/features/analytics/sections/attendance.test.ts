import { beforeEach, describe, expect, it } from 'vitest';
import { pageDbPerTest } from '@test/support/hookHarness';
import { buildAnalyticsContext, type AnalyticsSection } from '../engine';
import { insert, labelled, type SeedRow } from '../engine/testRows';
import { loadAttendance } from './attendance';

pageDbPerTest();

const T1 = 'term-1';
const T2 = 'term-2';

async function seedBase() {
  await insert(
    'terms',
    { id: T1, session_id: 'ses', name: 'FIRST TERM', start: '2026-01-05', end: '2026-04-02' },
    { id: T2, session_id: 'ses', name: 'SECOND TERM', start: '2026-04-20', end: '2026-07-20' },
  );
  await insert('classes', { id: 'c1', name: 'JSS 1', class_num: 0 });
  await insert('class_sections', { id: 'sec-a', class_id: 'c1', section: 'A' });
  await insert('classes', { id: 'c2', name: 'JSS 2', class_num: 1 });
  await insert('class_sections', { id: 'sec-b', class_id: 'c2', section: 'B' });
}

/** Marks of one student on consecutive days from 5 January 2026, one status per day. */
function marks(student: string, statuses: string[], extra: SeedRow = {}): SeedRow[] {
  return statuses.map((status, i) => ({
    id: `${student}-${i}`,
    student_id: student,
    class_id: 'sec-a',
    term_id: T1,
    date: `2026-01-${String(5 + i).padStart(2, '0')}T00:00:00.000Z`,
    status,
    ...extra,
  }));
}

async function student(id: string, first: string, classId = 'sec-a') {
  await insert('students', {
    id,
    student_id: `N-${id}`,
    first_name: first,
    last_name: 'Okon',
    class_id: classId,
  });
}

async function load(period: { sessionId?: string; termId?: string } = {}) {
  return loadAttendance(
    await buildAnalyticsContext({
      schoolId: 'school-1',
      ...period,
      classNames: ['JSS 1', 'JSS 2'],
    }),
  );
}

const value = (record: AnalyticsSection, label: string) => labelled(record.tiles, label).value;

describe('the attendance section', () => {
  beforeEach(seedBase);

  it('needs five marked days without absence for full attendance and counts late as present', async () => {
    await student('four', 'Four');
    await student('five', 'Five');
    await student('late', 'Late');
    await insert(
      'attendance',
      ...marks('four', ['PRESENT', 'PRESENT', 'PRESENT', 'PRESENT']),
      ...marks('five', ['PRESENT', 'PRESENT', 'PRESENT', 'PRESENT', 'PRESENT']),
      ...marks('late', ['PRESENT', 'LATE', 'PRESENT', 'ABSENT', 'PRESENT']),
      // Not a mark at all.
      ...marks('four', ['NOT_MARKED'], { id: 'unmarked', date: '2026-01-20' }),
    );
    const record = await load({ termId: T1 });
    expect(labelled(record.tiles, 'Attendance records')).toMatchObject({
      value: '14',
      hint: '3 students',
    });
    expect(value(record, 'Late arrivals')).toBe('1');
    expect(value(record, 'Absences')).toBe('1');
    expect(value(record, 'School days marked')).toBe('5');
    // 13 of 14 present, the late arrival among them.
    expect(labelled(record.tiles, 'Present rate')).toMatchObject({ value: '92.9%', tone: 'green' });
    expect(record.headline).toEqual({ attendanceRate: 92.9 });
    expect(value(record, 'Full attendance')).toBe('1');
    expect(record.details.perfect.rows.map((r) => r.student)).toEqual(['Five Okon']);
    expect(record.details.mostLate.rows).toEqual([
      {
        student: 'Late Okon',
        class: 'JSS 1 A',
        marked: '5',
        absent: '1',
        late: '1',
        present: '80%',
        to: '/admin/students/late',
      },
    ]);
    expect(record.bests).toContainEqual({
      label: 'Most absent student',
      name: 'Late Okon',
      value: '1 days absent',
      tone: 'worst',
      to: '/admin/students/late',
    });
    expect(record.charts.find((c) => c.title === 'Records by status')).toMatchObject({
      labels: ['Present', 'Absent', 'Late'],
      series: [{ label: 'Count', data: [12, 1, 1] }],
    });
  });

  it('drops a register record without a term once a term is chosen, but counts a termless staff sign-in by its date', async () => {
    await student('ada', 'Ada');
    await insert(
      'attendance',
      ...marks('ada', ['PRESENT', 'ABSENT']),
      { id: 'termless', student_id: 'ada', date: '2026-02-02', status: 'PRESENT' },
      { id: 'other-term', student_id: 'ada', date: '2026-02-03', status: 'PRESENT', term_id: T2 },
    );
    await insert('teachers', { id: 'tch', first_name: 'Bola', last_name: 'Ade', email: 'b@s' });
    await insert('non_teaching_staff', {
      id: 'nts',
      first_name: 'Eno',
      last_name: 'Bassey',
      email: 'e@s',
      role: 'CLEANER',
      role_category: 'SUPPORT',
    });
    await insert(
      'staff_attendance',
      { id: 'sa1', staff_id: 'tch', date: '2026-02-02T07:40:00.000Z', status: 'PRESENT' },
      { id: 'sa2', staff_id: 'tch', date: '2026-02-03', status: 'LATE', term_id: T1 },
      { id: 'sa3', staff_id: 'tch', date: '2026-02-04', status: 'PRESENT', term_id: T2 },
      { id: 'sa4', staff_id: 'tch', date: '2026-05-04', status: 'ABSENT' },
      {
        id: 'sa5',
        staff_id: 'nts',
        date: '2026-02-02',
        status: 'ABSENT',
        term_id: T1,
        early_departure: 1,
      },
    );

    const all = await load();
    expect(value(all, 'Attendance records')).toBe('4');
    expect(value(all, 'Staff attendance records')).toBe('5');

    const first = await load({ sessionId: 'ses', termId: T1 });
    expect(value(first, 'Attendance records')).toBe('2');
    expect(value(first, 'Staff attendance records')).toBe('3');
    expect(value(first, 'Staff late')).toBe('1');
    expect(value(first, 'Staff left early')).toBe('1');
    expect(value(first, 'Staff present rate')).toBe('66.7%');
    expect(first.details.staff.rows).toEqual([
      {
        name: 'Bola Ade',
        marked: '2',
        late: '1',
        present: '100%',
        to: '/admin/staff/teachers/tch',
      },
      {
        name: 'Eno Bassey',
        marked: '1',
        late: '0',
        present: '0%',
        to: '/admin/staff/non-teaching-staff/nts',
      },
    ]);
    expect(first.bests).toEqual(
      expect.arrayContaining([
        expect.objectContaining({
          label: 'Most regular staff member',
          name: 'Bola Ade',
          value: '100%',
        }),
        expect.objectContaining({
          label: 'Most often late (staff)',
          name: 'Bola Ade',
          value: '1 times',
        }),
      ]),
    );
  });

  it('ranks classes and labels weekdays Sunday to Saturday', async () => {
    await student('ada', 'Ada');
    await student('obi', 'Obi', 'sec-b');
    const week = [
      '2026-01-04',
      '2026-01-05',
      '2026-01-06',
      '2026-01-07',
      '2026-01-08',
      '2026-01-09',
      '2026-01-10',
    ];
    await insert(
      'attendance',
      ...week.map((day, i) => ({
        id: `ada-${i}`,
        student_id: 'ada',
        class_id: 'sec-a',
        term_id: T1,
        date: `${day}T00:00:00.000Z`,
        status: 'PRESENT',
      })),
      {
        id: 'obi-1',
        student_id: 'obi',
        class_id: 'sec-b',
        term_id: T1,
        date: '2026-01-12',
        status: 'ABSENT',
      },
      {
        id: 'obi-2',
        student_id: 'obi',
        class_id: 'sec-b',
        term_id: T1,
        date: '2026-01-13',
        status: 'PRESENT',
      },
    );
    const record = await load({ termId: T1 });
    const weekday = record.charts.find((c) => c.title === 'Present rate by weekday')!;
    expect(weekday.labels).toEqual([
      'Sunday',
      'Monday',
      'Tuesday',
      'Wednesday',
      'Thursday',
      'Friday',
      'Saturday',
    ]);
    // Monday and Tuesday hold Obi's absence and presence besides Ada's two presences.
    expect(weekday.series[0].data).toEqual([100, 50, 100, 100, 100, 100, 100]);
    // Weeks start on Monday: the Sunday belongs to the week before.
    const weekly = record.charts.find((c) => c.title === 'Present rate by week')!;
    expect(weekly.labels).toEqual(['2026-01-04', '2026-01-05', '2026-01-12']);
    expect(weekly.series[0].data).toEqual([100, 100, 50]);
    expect(record.details.classes.rows).toEqual([
      { class: 'JSS 1 A', records: '7', present: '100%', to: '/admin/classes/sec-a' },
      { class: 'JSS 2 B', records: '2', present: '50%', to: '/admin/classes/sec-b' },
    ]);
    expect(record.bests.slice(0, 2)).toEqual([
      {
        label: 'Best attending class',
        name: 'JSS 1 A',
        value: '100%',
        tone: 'best',
        to: '/admin/classes/sec-a',
      },
      {
        label: 'Lowest attending class',
        name: 'JSS 2 B',
        value: '50%',
        tone: 'worst',
        to: '/admin/classes/sec-b',
      },
    ]);
  });

  it.each([
    { present: 9, absent: 1, rate: '90%', tone: 'green' },
    { present: 3, absent: 1, rate: '75%', tone: 'amber' },
    { present: 2, absent: 1, rate: '66.7%', tone: 'red' },
    { present: 0, absent: 0, rate: '—', tone: undefined },
  ])('shows a present rate of $rate with tone $tone', async ({ present, absent, rate, tone }) => {
    await student('ada', 'Ada');
    const statuses = [...Array(present).fill('PRESENT'), ...Array(absent).fill('ABSENT')];
    await insert('attendance', ...marks('ada', statuses));
    const record = await load();
    const tile = labelled(record.tiles, 'Present rate');
    expect(tile.value).toBe(rate);
    expect(tile.tone).toBe(tone);
  });
});
