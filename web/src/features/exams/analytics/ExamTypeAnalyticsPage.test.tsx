// @vitest-environment page
// The per-assessment analytics page on a seeded local database.
import { fireEvent, screen, within } from '@testing-library/react';
import { render } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { cleanup } from '@testing-library/react';
import { DB } from '@/db';
import { freshPageDb, hookWorld, openPageDb } from '@test/support/hookHarness';
import type { SqlBridge } from '@test/sqlbridge';
import { shows, until } from '@test/support/serverPageWorld';
import { ExamTypeAnalyticsPage } from './ExamTypeAnalyticsPage';

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(async () => {
  await freshPageDb();
});
afterEach(() => cleanup());

const ref = (id: string) => ({ id });

async function seed(category: string, withTypes: boolean) {
  await DB.bulkPut(
    'students',
    [{ id: 's1', studentId: 'HT-1', firstName: 'ada', lastName: 'obi', isExternalCandidate: true }],
    { queue: false },
  );
  await DB.put(
    'exams',
    {
      id: 'e1',
      session: ref('se1'),
      term: ref('t1'),
      name: 'First Term Examination',
      examCategory: category,
      settings: { grading: { passMark: 50 } },
    },
    { queue: false },
  );
  if (!withTypes) return;
  await DB.put('exam_types', { id: 'x1', exam: ref('e1'), type: 'Paper 1' }, { queue: false });
  await DB.put(
    'questions',
    { id: 'q1', exam: ref('e1'), examType: ref('x1'), sections: [] },
    { queue: false },
  );
  await DB.put(
    'grade_records',
    { id: 'g1', question: ref('q1'), student: ref('s1'), percentage: 72, aiUsed: true },
    { queue: false },
  );
}

/** A second subject, two sittings timed and one still going, and the assessment's context. */
async function seedSittings() {
  await DB.put('sessions', { id: 'se1', year: 2025 }, { queue: false });
  await DB.put('terms', { id: 't1', session: ref('se1'), name: 'First Term' }, { queue: false });
  await DB.bulkPut(
    'subjects',
    [
      { id: 'math', name: 'Mathematics' },
      { id: 'eng', name: 'English' },
    ],
    { queue: false },
  );
  await DB.put(
    'students',
    { id: 's2', studentId: 'HT-2', firstName: 'bola', lastName: 'ayo' },
    { queue: false },
  );
  await DB.bulkPut(
    'grade_records',
    [
      { id: 'g1', question: ref('q1'), student: ref('s1'), subject: ref('math'), percentage: 72 },
      { id: 'g2', question: ref('q1'), student: ref('s2'), subject: ref('eng'), percentage: 30 },
    ],
    { queue: false },
  );
  const sitting = (id: string, student: string, status: string, used: number, v: number) => ({
    id,
    exam: ref('e1'),
    examType: ref('x1'),
    student: ref(student),
    status,
    timeUsedSecs: used,
    timeAllowedSecs: 3600,
    violations: v,
  });
  await DB.bulkPut(
    'student_exam_sessions',
    [
      sitting('ses1', 's1', 'SUBMITTED', 1800, 2),
      sitting('ses2', 's2', 'SUBMITTED', 2700, 1),
      sitting('ses3', 's3', 'IN_PROGRESS', 100, 0),
    ],
    { queue: false },
  );
}

const figure = (label: string) =>
  screen.getByText(label, { selector: 'p' }).parentElement?.querySelector('p:last-child')
    ?.textContent;

function mount() {
  const world = hookWorld();
  render(
    world.wrapAll(
      <MemoryRouter initialEntries={['/admin/exams/e1/analytics']}>
        <Routes>
          <Route path="/admin/exams/:examId/analytics" element={<ExamTypeAnalyticsPage />} />
        </Routes>
      </MemoryRouter>,
    ),
  );
}

describe('Exam Type Analytics', () => {
  test('an entrance assessment without types says so', async () => {
    await seed('ENTRANCE', false);
    mount();
    await until(shows('This exam has no types yet.'));
    expect(screen.getByText('Entrance Exam')).toBeTruthy();
    await until(shows('results here are for admissions review only'));
  });

  test('a type lists its candidates, an external one marked, and the only student graded', async () => {
    await seed('TERMINAL', true);
    mount();
    const card = await screen.findByRole('article', { name: 'Paper 1' });
    await until(shows('Only Student Graded'));
    expect(within(card).getByText('Pass 100%')).toBeTruthy();
    fireEvent.click(within(card).getByRole('button', { name: 'Show all candidates' }));
    await until(() => within(card).queryByText('External') !== null);
    expect(within(card).getByText('Passed')).toBeTruthy();
    expect(within(card).getByText('Ada Obi')).toBeTruthy();
  });

  test('the context strip, sittings, time used and one row per subject of a type', async () => {
    await seed('TERMINAL', true);
    await seedSittings();
    mount();
    const card = await screen.findByRole('article', { name: 'Paper 1' });
    await until(() => figure('Session') === '2025/2026');
    expect(figure('Term')).toBe('First Term');
    expect(figure('Types')).toBe('1');
    expect(figure('Sessions Taken')).toBe('2/3');
    expect(figure('Violations Flagged')).toBe('3');
    expect(within(card).getByText('2/3 taken')).toBeTruthy();
    // Only submitted sittings with a time allowed: 50 % and 75 % of it.
    expect(within(card).getByText('Time used 63%')).toBeTruthy();
    expect(within(card).getByText('1 avg. violations')).toBeTruthy();
    const english = await within(card).findByLabelText('Paper 1 · English');
    expect(within(english).getByText('Pass 0%')).toBeTruthy();
    expect(english.className).toMatch(/weak/);
    const maths = within(card).getByLabelText('Paper 1 · Mathematics');
    expect(maths.className).not.toMatch(/weak/);
    expect(within(maths).getByText('👤 Ada Obi — 72%')).toBeTruthy();
  });
});
