import { beforeEach, describe, expect, it } from 'vitest';
import { DB } from '@/db';
import { pageDbPerTest } from '@test/support/hookHarness';
import { buildAnalyticsContext, type AnalyticsSection } from '../engine';
import { insert, labelled } from '../engine/testRows';
import { loadPeople } from './people';

pageDbPerTest();

const CLASS_NAMES = ['JSS 1', 'JSS 2', 'SS 1'];

async function seedSchool() {
  await insert(
    'classes',
    { id: 'c-jss1', name: 'stored jss1', class_num: 0 },
    { id: 'c-jss2', name: 'JSS 2', class_num: 1, status: 'RETIRED' },
    { id: 'c-ss1', name: 'SS 1', class_num: 2, status: 'ACTIVE' },
  );
  await insert(
    'class_sections',
    { id: 'sec-1a', class_id: 'c-jss1', section: 'A', class_teacher_id: 't-ada' },
    { id: 'sec-1b', class_id: 'c-jss1', section: 'B' },
    { id: 'sec-2a', class_id: 'c-jss2', section: 'A', class_teacher_id: 't-null' },
    { id: 'sec-ss1', class_id: 'c-ss1', section: 'A', class_teacher_id: 't-null' },
  );
  let n = 0;
  const student = (fields: Record<string, unknown>) => {
    n += 1;
    return { id: `s${n}`, student_id: `N${n}`, first_name: `F${n}`, last_name: `L${n}`, ...fields };
  };
  await insert(
    'students',
    student({ class_id: 'sec-1a', sex: 'MALE', house: 'Red', year_admitted: '2024' }),
    student({ class_id: 'sec-1a', sex: 'male', house: 'red ', year_admitted: '2023' }),
    student({ class_id: 'sec-1a', sex: 'FEMALE', house: '', year_admitted: '2024' }),
    // Withdrawn but still flagged active: the sections count them as current.
    student({ class_id: 'sec-1a', sex: 'FEMALE', status: 'WITHDRAWN', is_active: 1 }),
    student({ class_id: 'sec-1b', sex: null, house: 'Blue' }),
    student({ class_id: 'sec-2a', sex: 'MALE', is_active: null }),
    student({ class_id: 'sec-2a', sex: '' }),
    student({ class_id: 'sec-1a', is_active: 0, year_admitted: '2022' }),
    student({ class_id: 'sec-1a', graduated_at: '2025-07-01' }),
    student({ class_id: 'sec-1a', status: 'GRADUATED' }),
    student({ is_external_candidate: 1 }),
    student({ class_id: 'sec-1a', _deleted: 1 }),
  );
  await insert(
    'teachers',
    {
      id: 't-ada',
      first_name: 'ADA',
      last_name: "o'NEIL-obi",
      email: 'a@s',
      status: 'APPROVED',
      department: 'SCIENCES',
    },
    { id: 't-null', first_name: 'Bola', last_name: 'Ade', email: 'b@s', status: null },
    { id: 't-pend', first_name: 'Chi', last_name: 'Eze', email: 'c@s', status: 'PENDING' },
    {
      id: 't-gone',
      first_name: 'Dan',
      last_name: 'Uko',
      email: 'd@s',
      status: 'APPROVED',
      _deleted: 1,
    },
  );
  await insert(
    'non_teaching_staff',
    {
      id: 'n-1',
      first_name: 'Eno',
      last_name: 'Bassey',
      email: 'e@s',
      role: 'CLEANER',
      role_category: 'SUPPORT',
      status: 'APPROVED',
    },
    {
      id: 'n-2',
      first_name: 'Femi',
      last_name: 'Ojo',
      email: 'f@s',
      role: 'DRIVER',
      role_category: 'SUPPORT',
      status: 'PENDING',
    },
    {
      id: 'n-3',
      first_name: 'Gbenga',
      last_name: 'Ayo',
      email: 'g@s',
      role: '',
      role_category: 'SUPPORT',
      status: null,
    },
  );
  await insert('subjects', { id: 'maths', name: 'Mathematics' }, { id: 'eng', name: 'English' });
}

async function people(): Promise<AnalyticsSection> {
  const context = await buildAnalyticsContext({
    schoolId: 'school-1',
    sessionId: 'ignored',
    classNames: CLASS_NAMES,
  });
  return loadPeople(context);
}

describe('the people section', () => {
  beforeEach(seedSchool);

  it('counts students, staff, classes and subjects as they are now', async () => {
    const record = await people();
    const value = (label: string) => labelled(record.tiles, label).value;
    expect(labelled(record.tiles, 'Students')).toMatchObject({
      value: '7',
      hint: 'Enrolled now',
      detail: 'sections',
    });
    expect(value('Inactive students')).toBe('1');
    expect(value('Graduated')).toBe('2');
    expect(value('Exam candidates')).toBe('1');
    // A teacher without a status counts as approved; the deleted one not at all.
    expect(value('Teachers')).toBe('2');
    expect(value('Non-teaching staff')).toBe('2');
    expect(labelled(record.tiles, 'Awaiting approval')).toMatchObject({
      value: '2',
      tone: 'amber',
    });
    expect(value('Classes')).toBe('2');
    expect(value('Subjects')).toBe('2');
    expect(value('Students per teacher')).toBe('3.5');
    expect(record.headline).toEqual({ students: 7, staff: 4 });
    expect(record.note).toBe('Current totals. Not affected by the session and term filter.');
  });

  it('leaves a retired class out of sections, the class chart and the sections table', async () => {
    const record = await people();
    expect(labelled(record.tiles, 'Sections').value).toBe('3');
    const byClass = record.charts.find((c) => c.title === 'Students by class')!;
    expect(byClass.labels).toEqual(['JSS 1 A', 'JSS 1 B', 'SS 1 A']);
    expect(byClass.series).toEqual([{ label: 'Students', data: [4, 1, 0] }]);
    expect(record.details.sections.rows).toEqual([
      { section: 'JSS 1 A', students: '4', teacher: "Ada O'Neil-Obi", to: '/admin/classes/sec-1a' },
      { section: 'JSS 1 B', students: '1', teacher: 'None', to: '/admin/classes/sec-1b' },
      { section: 'SS 1 A', students: '0', teacher: 'Bola Ade', to: '/admin/classes/sec-ss1' },
    ]);
    expect(labelled(record.tiles, 'Sections without a class teacher')).toMatchObject({
      value: '1',
      tone: 'amber',
      detail: 'noTeacher',
    });
    expect(record.details.noTeacher.rows).toEqual([
      { section: 'JSS 1 B', students: '1', to: '/admin/classes/sec-1b' },
    ]);
    expect(record.bests).toEqual([
      {
        label: 'Largest section',
        name: 'JSS 1 A',
        value: '4 students',
        tone: 'best',
        to: '/admin/classes/sec-1a',
      },
      {
        label: 'Smallest section',
        name: 'JSS 1 B',
        value: '1 students',
        tone: 'worst',
        to: '/admin/classes/sec-1b',
        neutral: true,
      },
    ]);
  });

  it('charts sex, house, admissions and staff roles', async () => {
    const record = await people();
    const chartOf = (title: string) => record.charts.find((c) => c.title === title);
    expect(chartOf('Students by sex')).toMatchObject({
      type: 'doughnut',
      labels: ['Male', 'Female', 'Not set'],
      series: [{ label: 'Students', data: [3, 2, 2] }],
    });
    expect(chartOf('Students by house')).toMatchObject({
      labels: ['Red', 'Blue'],
      series: [{ label: 'Students', data: [2, 1] }],
    });
    expect(chartOf('Admissions by year')).toMatchObject({
      labels: ['2022', '2023', '2024'],
      series: [{ label: 'Students', data: [1, 1, 2] }],
    });
    expect(chartOf('Non-teaching staff by role')).toMatchObject({
      labels: ['Cleaner', 'Driver', 'Not set'],
      series: [{ label: 'Staff', data: [1, 1, 1] }],
    });
  });

  it('lists every staff member whatever the status, with the status read as approved when missing', async () => {
    const record = await people();
    expect(record.details.teachers.rows).toEqual([
      {
        name: 'Bola Ade',
        department: 'Not set',
        status: 'Approved',
        to: '/admin/staff/teachers/t-null',
      },
      {
        name: 'Chi Eze',
        department: 'Not set',
        status: 'Pending',
        to: '/admin/staff/teachers/t-pend',
      },
      {
        name: "Ada O'neil-obi",
        department: 'Sciences',
        status: 'Approved',
        to: '/admin/staff/teachers/t-ada',
      },
    ]);
    expect(record.details.staff.rows.map((r) => [r.name, r.role, r.status, r.to])).toEqual([
      ['Gbenga Ayo', 'Not set', 'Approved', '/admin/staff/non-teaching-staff/n-3'],
      ['Eno Bassey', 'Cleaner', 'Approved', '/admin/staff/non-teaching-staff/n-1'],
      ['Femi Ojo', 'Driver', 'Pending', '/admin/staff/non-teaching-staff/n-2'],
    ]);
  });

  it('shows "—" per teacher when no teacher is approved', async () => {
    await DB._getDb()!.execute("UPDATE teachers SET status = 'PENDING'");
    const record = await people();
    expect(labelled(record.tiles, 'Students per teacher').value).toBe('—');
    expect(record.headline).toEqual({ students: 7, staff: 2 });
  });
});
