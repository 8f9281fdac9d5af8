// @vitest-environment jsdom
// The per-assessment analytics page on a seeded local database.
import { fireEvent, screen, within } from '@testing-library/react';
import { render } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { cleanup } from '@testing-library/react';
import { DB } from '../../../db';
import { freshPageDb, hookWorld, openPageDb } from '../../../../test/support/hookHarness';
import type { SqlBridge } from '../../../../test/sqlbridge';
import { shows, until } from '../../../../test/support/serverPageWorld';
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
    false,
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
    false,
  );
  if (!withTypes) return;
  await DB.put('exam_types', { id: 'x1', exam: ref('e1'), type: 'Paper 1' }, false);
  await DB.put(
    'questions',
    { id: 'q1', exam: ref('e1'), examType: ref('x1'), sections: [] },
    false,
  );
  await DB.put(
    'grade_records',
    { id: 'g1', question: ref('q1'), student: ref('s1'), percentage: 72, aiUsed: true },
    false,
  );
}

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
});
