import { beforeEach, describe, expect, it } from 'vitest';
import { pageDbPerTest } from '@test/support/hookHarness';
import { buildAnalyticsContext } from '../engine';
import { insert, labelled } from '../engine/testRows';
import { loadAcademics } from './academics';

pageDbPerTest();

let n = 0;
function grade(
  student: string,
  subject: string,
  percentage: number,
  extra: Record<string, unknown> = {},
) {
  n += 1;
  return {
    id: `g${n}`,
    student_id: student,
    subject_id: subject,
    term_id: 't1',
    percentage,
    type: 'EXAM',
    ...extra,
  };
}

async function seed() {
  await insert('sessions', { id: 's2025', year: 2025 }, { id: 's2026', year: 2026 });
  await insert(
    'terms',
    { id: 't1', session_id: 's2025', name: 'FIRST TERM', start: '2025-09-08', end: '2025-12-12' },
    { id: 't2', session_id: 's2025', name: 'SECOND_TERM', start: '2026-01-05', end: '2026-04-02' },
    { id: 't3', session_id: 's2026', name: 'FIRST TERM', start: '2026-09-07', end: '2026-12-11' },
  );
  await insert(
    'classes',
    { id: 'c1', name: 'JSS 1', class_num: 0 },
    { id: 'c2', name: 'JSS 2', class_num: 1 },
  );
  await insert(
    'class_sections',
    { id: 'sec-a', class_id: 'c1', section: 'A' },
    { id: 'sec-b', class_id: 'c2', section: 'B' },
  );
  await insert(
    'students',
    { id: 'ada', student_id: 'N1', first_name: 'ADA', last_name: 'okon', class_id: 'sec-a' },
    { id: 'bayo', student_id: 'N2', first_name: 'Bayo', last_name: 'Ade', class_id: 'sec-b' },
    { id: 'chi', student_id: 'N3', first_name: 'Chi', last_name: 'Eze', class_id: 'sec-b' },
    { id: 'dan', student_id: 'N4', first_name: 'Dan', last_name: 'Uko', class_id: 'sec-a' },
  );
  await insert(
    'subjects',
    { id: 'maths', name: 'MATHEMATICS' },
    { id: 'eng', name: 'English_language' },
  );
  await insert('exams', {
    id: 'entrance',
    session_id: 's2025',
    term_id: 't1',
    name: 'Entrance',
    exam_category: 'ENTRANCE',
  });
  await insert('questions', { id: 'q-entrance', exam_id: 'entrance' });
  await insert(
    'grade_records',
    grade('ada', 'maths', 90, { ai_used: 1 }),
    grade('ada', 'eng', 80, { type: 'CA', review_status: 'pending' }),
    grade('ada', 'maths', 70, { type: '' }),
    grade('bayo', 'maths', 40),
    grade('bayo', 'eng', 30),
    grade('bayo', 'eng', 10),
    // Two grades only: counted in every total, ranked nowhere.
    grade('chi', 'maths', 9.99),
    grade('chi', 'eng', 50),
    // Read by no section: an entrance exam's script, a deleted grade, one without a percentage.
    grade('dan', 'maths', 100, { question_id: 'q-entrance' }),
    grade('dan', 'eng', 100, { _deleted: 1 }),
    grade('dan', 'maths', null as unknown as number),
    // Another term of the same session, and a term of the next session.
    grade('dan', 'eng', 60, { term_id: 't2' }),
    grade('dan', 'maths', 20, { term_id: 't3' }),
  );
}

const load = async (period: { sessionId?: string; termId?: string }) =>
  loadAcademics(
    await buildAnalyticsContext({
      schoolId: 'school-1',
      classNames: ['JSS 1', 'JSS 2'],
      ...period,
    }),
  );

describe('the academic performance section', () => {
  beforeEach(seed);

  it('totals every grade of the term and ranks only students with three grades', async () => {
    const record = await load({ sessionId: 's2025', termId: 't1' });
    const value = (label: string) => labelled(record.tiles, label).value;
    expect(value('Grades recorded')).toBe('8');
    expect(value('Students graded')).toBe('3');
    expect(value('Subjects graded')).toBe('2');
    // (90 + 80 + 70 + 40 + 30 + 10 + 9.99 + 50) / 8 = 47.49875
    expect(labelled(record.tiles, 'Average score')).toMatchObject({
      value: '47.5%',
      tone: 'amber',
    });
    expect(value('Pass rate')).toBe('50%');
    expect(value('Highest score')).toBe('90%');
    expect(value('Lowest score')).toBe('10%');
    expect(value('Marked by AI')).toBe('1');
    expect(labelled(record.tiles, 'Waiting for teacher review')).toMatchObject({
      value: '1',
      tone: 'amber',
    });
    expect(labelled(record.tiles, 'Students averaging below pass')).toMatchObject({
      value: '1',
      tone: 'red',
      detail: 'failing',
    });
    expect(record.headline).toEqual({ average: 47.5, passRate: 50 });
    expect(record.details.top.rows).toEqual([
      {
        student: 'Ada Okon',
        class: 'JSS 1 A',
        grades: '3',
        subjects: '2',
        average: '80%',
        passed: '100%',
        to: '/admin/students/ada',
      },
      {
        student: 'Bayo Ade',
        class: 'JSS 2 B',
        grades: '3',
        subjects: '2',
        average: '26.7%',
        passed: '0%',
        to: '/admin/students/bayo',
      },
    ]);
    expect(record.details.bottom.rows.map((r) => r.student)).toEqual(['Bayo Ade', 'Ada Okon']);
    expect(record.details.failing.rows.map((r) => r.student)).toEqual(['Bayo Ade']);
    expect(record.bests).toEqual([
      {
        label: 'Best student',
        name: 'Ada Okon',
        value: '80% average',
        tone: 'best',
        to: '/admin/students/ada',
      },
      {
        label: 'Needs most support',
        name: 'Bayo Ade',
        value: '26.7% average',
        tone: 'worst',
        to: '/admin/students/bayo',
      },
      {
        label: 'Best subject',
        name: 'Mathematics',
        value: '52.5% average',
        tone: 'best',
        to: '/admin/subjects/maths',
      },
      {
        label: 'Weakest subject',
        name: 'English language',
        value: '42.5% average',
        tone: 'worst',
        to: '/admin/subjects/eng',
      },
      {
        label: 'Best class',
        name: 'JSS 1 A',
        value: '80% average',
        tone: 'best',
        to: '/admin/classes/sec-a',
      },
      {
        label: 'Weakest class',
        name: 'JSS 2 B',
        value: '28% average',
        tone: 'worst',
        to: '/admin/classes/sec-b',
      },
    ]);
  });

  it('puts each score in its band, 9.99 below ten', async () => {
    const record = await load({ termId: 't1' });
    const distribution = record.charts.find((c) => c.title === 'Score distribution')!;
    expect(distribution.labels).toEqual([
      '0-9',
      '10-19',
      '20-29',
      '30-39',
      '40-49',
      '50-59',
      '60-69',
      '70-79',
      '80-89',
      '90-100',
    ]);
    expect(distribution.series).toEqual([
      { label: 'Grades', data: [1, 1, 0, 1, 1, 1, 0, 1, 1, 1] },
    ]);
    expect(record.charts.find((c) => c.title === 'Grades by kind')).toMatchObject({
      labels: ['Exam', 'Ca', 'Other'],
      series: [{ data: [6, 1, 1] }],
    });
  });

  it('follows every term of the chosen session, labelled with the session year', async () => {
    const record = await load({ sessionId: 's2025', termId: 't1' });
    expect(record.charts.find((c) => c.title === 'Average score by term')).toEqual({
      type: 'line',
      title: 'Average score by term',
      labels: ['2025 First term', '2025 Second term'],
      series: [
        { label: 'Average %', data: [47.5, 60] },
        { label: 'Pass rate %', data: [50, 100] },
      ],
      percent: true,
    });
    const everything = await load({});
    expect(everything.charts.find((c) => c.title === 'Average score by term')!.labels).toEqual([
      '2025 First term',
      '2025 Second term',
      '2026 First term',
    ]);
    // The entrance script never counts, whatever the period.
    expect(labelled(everything.tiles, 'Highest score').value).toBe('90%');
    expect(labelled(everything.tiles, 'Grades recorded').value).toBe('10');
  });
});
