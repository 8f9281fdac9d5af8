import { beforeEach, describe, expect, it } from 'vitest';
import { DB } from '@/db';
import { pageDbPerTest } from '@test/support/hookHarness';
import { buildAnalyticsContext } from '../engine';
import { insert, labelled } from '../engine/testRows';
import { loadExams } from './exams';

pageDbPerTest();

interface ExamSeed {
  id: string;
  settings?: string | null;
  scripts: number[];
  term?: string;
  open?: boolean;
  finalized?: boolean;
}

let n = 0;
async function exam(seed: ExamSeed) {
  await insert('exams', {
    id: seed.id,
    session_id: 'ses',
    term_id: seed.term ?? 't1',
    name: `${seed.id.toUpperCase()} TEST`,
    settings: seed.settings ?? null,
    accept_responses: seed.open ? 1 : 0,
    is_finalized: seed.finalized ? 1 : 0,
  });
  await insert('questions', {
    id: `set-${seed.id}`,
    exam_id: seed.id,
    status: 'APPROVED',
    total_questions: 10,
  });
  for (const percentage of seed.scripts) {
    n += 1;
    await insert('grade_records', {
      id: `gr${n}`,
      student_id: `st${n}`,
      question_id: `set-${seed.id}`,
      percentage,
    });
  }
}

const load = async (termId?: string) =>
  loadExams(await buildAnalyticsContext({ schoolId: 'school-1', termId }));

describe('the exams section', () => {
  beforeEach(async () => {
    await insert('terms', {
      id: 't1',
      session_id: 'ses',
      name: 'FIRST',
      start: '2026-01-05',
      end: '2026-04-02',
    });
    await insert('terms', {
      id: 't2',
      session_id: 'ses',
      name: 'SECOND',
      start: '2026-04-20',
      end: '2026-07-20',
    });
  });

  it('passes each script against its own exam’s pass mark, 50 when the settings give none', async () => {
    await exam({
      id: 'sixty',
      settings: JSON.stringify({ grading: { passMark: 60 } }),
      scripts: [56],
      open: true,
    });
    await exam({
      id: 'forty',
      settings: JSON.stringify({ grading: { passMark: 40 } }),
      scripts: [45],
    });
    await exam({ id: 'none', scripts: [55], finalized: true });
    await exam({ id: 'malformed', settings: '{"grading": {"passMark": 6', scripts: [55, 45] });
    await exam({
      id: 'wordy',
      settings: JSON.stringify({ grading: { passMark: 'high' } }),
      scripts: [55, 45],
    });
    const record = await load('t1');
    const passRates = Object.fromEntries(
      record.details.exams.rows.map((r) => [r.exam, r.passRate]),
    );
    expect(passRates).toEqual({
      'Sixty test': '0%',
      'Forty test': '100%',
      'None test': '100%',
      'Malformed test': '50%',
      'Wordy test': '50%',
    });
    expect(labelled(record.tiles, 'Exams').value).toBe('5');
    expect(labelled(record.tiles, 'Scripts graded').value).toBe('7');
    expect(labelled(record.tiles, 'Open now')).toMatchObject({ value: '1', tone: 'green' });
    expect(labelled(record.tiles, 'Finalized').value).toBe('1');
    expect(labelled(record.tiles, 'Question sets')).toMatchObject({
      value: '5',
      hint: '5 approved',
      to: '/admin/questions',
    });
    expect(labelled(record.tiles, 'Questions written').value).toBe('50');
    expect(record.charts.find((c) => c.title === 'Exams by status')).toMatchObject({
      labels: ['Open', 'Closed', 'Finalized'],
      series: [{ data: [1, 3, 1] }],
    });
    expect(record.bests.slice(0, 2).map((b) => [b.label, b.name, b.value, b.to])).toEqual([
      ['Best exam', 'Sixty test', '56% average', '/admin/exams/sixty'],
      ['Hardest exam', 'Forty test', '45% average', '/admin/exams/forty'],
    ]);
  });

  it('names the exam with the most violations only when there are any', async () => {
    await exam({ id: 'calm', scripts: [] });
    await exam({ id: 'noisy', scripts: [] });
    await insert('students', { id: 'ada', student_id: 'N1', first_name: 'Ada', last_name: 'Obi' });
    await insert(
      'exam_types',
      { id: 'p1', exam_id: 'calm', type: 'PAPER 1' },
      { id: 'p2', exam_id: 'noisy', type: 'PAPER 1' },
    );
    await insert(
      'student_exam_sessions',
      {
        id: 'x1',
        student_id: 'ada',
        exam_id: 'calm',
        exam_type_id: 'p1',
        status: 'submitted',
        violations: 0,
      },
      {
        id: 'x2',
        student_id: 'ada',
        exam_id: 'noisy',
        exam_type_id: 'p2',
        status: 'IN_PROGRESS',
        violations: 0,
      },
    );
    const quiet = await load();
    expect(quiet.bests.find((b) => b.label === 'Most violations')).toBeUndefined();
    expect(labelled(quiet.tiles, 'Violations').tone).toBeUndefined();
    expect(labelled(quiet.tiles, 'Submitted')).toMatchObject({
      value: '1',
      hint: '50% of sittings',
    });

    await DB._getDb()!.execute("UPDATE student_exam_sessions SET violations = 3 WHERE id = 'x2'");
    const loud = await load();
    expect(loud.bests).toContainEqual({
      label: 'Most violations',
      name: 'Noisy test',
      value: '3 recorded',
      tone: 'worst',
    });
    expect(labelled(loud.tiles, 'Violations')).toMatchObject({
      value: '3',
      tone: 'amber',
      detail: 'violators',
    });
    expect(loud.details.violators.rows).toEqual([
      { student: 'Ada Obi', sittings: '1', violations: '3', to: '/admin/students/ada' },
    ]);
  });

  it('counts sets and access codes of the chosen term only through their exam', async () => {
    await exam({ id: 'first', scripts: [] });
    await exam({ id: 'second', term: 't2', scripts: [] });
    await insert('questions', { id: 'loose-set', status: null, total_questions: 4 });
    await insert(
      'exam_access_codes',
      { id: 'k1', code: 'A', exam_id: 'first', exam_type_id: 'p', uses_count: 2 },
      { id: 'k2', code: 'B', exam_id: 'second', exam_type_id: 'p', uses_count: 5 },
    );
    const all = await load();
    expect(labelled(all.tiles, 'Question sets').value).toBe('3');
    expect(labelled(all.tiles, 'Access codes')).toMatchObject({ value: '2', hint: '7 uses' });
    expect(all.charts.find((c) => c.title === 'Question sets by status')).toMatchObject({
      labels: ['Approved', 'Draft'],
      series: [{ data: [2, 1] }],
    });
    const first = await load('t1');
    expect(labelled(first.tiles, 'Exams').value).toBe('1');
    expect(labelled(first.tiles, 'Question sets').value).toBe('1');
    expect(labelled(first.tiles, 'Access codes')).toMatchObject({ value: '1', hint: '2 uses' });
  });
});
