// @vitest-environment page
// The school-wide analytics page on a seeded local database, with no server behind it.
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import * as grading from '@/ui/gradingDocuments';
import type { AnalyticsDocument } from '@/ui/gradingDocuments/examAnalyticsPdf';
import { catchDownloads, replaceForTheFile } from '@test/support/caughtDownloads';
import { freshPageDb, hookWorld, openPageDb } from '@test/support/hookHarness';
import type { SqlBridge } from '@test/sqlbridge';
import { shows, until } from '@test/support/serverPageWorld';
import { setSchool } from '@/ui/store';
import { ExamAnalyticsRoute } from './ExamAnalyticsRoute';
import { seedSchoolAnalytics } from './schoolAnalyticsSeed';

const queued = catchDownloads();

// The documents the page hands to the real PDF builder, to read what they say.
const documents: AnalyticsDocument[] = [];
replaceForTheFile(grading, 'examAnalyticsPdf', (real) => (doc) => {
  documents.push(doc);
  return real(doc);
});

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(async () => {
  await freshPageDb();
  await seedSchoolAnalytics();
});
afterEach(() => {
  cleanup();
  documents.length = 0;
});

function mount(school: string, path = '/admin/exams/analytics') {
  const world = hookWorld({ online: false });
  world.store.dispatch(setSchool({ id: school, name: 'hilltop academy' }));
  render(
    world.wrapAll(
      <MemoryRouter initialEntries={[path]}>
        <Routes>
          <Route path="/admin/exams/analytics" element={<ExamAnalyticsRoute />} />
          <Route path="/admin/exams/:examId/analytics" element={<ExamAnalyticsRoute />} />
        </Routes>
      </MemoryRouter>,
    ),
  );
}

const figure = (label: string) =>
  screen.getByText(label, { selector: 'p' }).parentElement?.querySelector('p:last-child')
    ?.textContent;

describe('Exam Analytics', () => {
  test('offline: the figures, subjects and assessments of the whole school', async () => {
    mount('sch');
    const mid = await screen.findByRole('article', { name: 'Mid-Term Test' });
    expect(within(mid).getByText('Finalized')).toBeTruthy();
    expect(within(mid).getByText('2/3 taken')).toBeTruthy();
    expect(within(mid).getByText('2 types')).toBeTruthy();
    expect(within(mid).getByText('Pass 50%')).toBeTruthy();
    expect(figure('Total Exams')).toBe('3');
    expect(figure('Sessions Taken')).toBe('2 / 3');
    expect(figure('Violations Flagged')).toBe('4');
    expect(figure('Pass Rate')).toBe('80%');
    const maths = screen.getByRole('article', { name: 'Mathematics' });
    expect(within(maths).getByText('▲ Improving')).toBeTruthy();
    expect(within(maths).getByText('▲ 3 pts vs previous term')).toBeTruthy();
    expect(within(maths).getByText('3 exams')).toBeTruthy();
    expect(within(maths).getByText('High 55% / Low 50%')).toBeTruthy();
    await until(() => within(maths).queryByText(/🏆 Best: Bola Obi — 55%/) !== null);
    const english = screen.getByRole('article', { name: 'English' });
    expect(within(english).getByText('Not enough data')).toBeTruthy();
    expect(within(english).getByText('▼ 2 pts vs previous term')).toBeTruthy();
  });

  test('choosing a session narrows every figure and opens its terms', async () => {
    mount('sch');
    await screen.findByRole('article', { name: 'Mid-Term Test' });
    const term = screen.getByRole('combobox', { name: 'Term' }) as HTMLSelectElement;
    expect(term.disabled).toBe(true);
    await until(() => screen.queryByRole('option', { name: '2026/2027' }) !== null);
    fireEvent.change(screen.getByRole('combobox', { name: 'Session' }), {
      target: { value: 'se2' },
    });
    await until(() => screen.queryByRole('article', { name: 'Mid-Term Test' }) === null);
    expect(screen.getByRole('article', { name: 'Zeta Quiz' })).toBeTruthy();
    expect(figure('Total Exams')).toBe('1');
    expect(term.disabled).toBe(false);
    expect(within(term).getByRole('option', { name: 'Third Term' })).toBeTruthy();
    await until(shows('Only Student Graded'));
  });

  test('a school without assessments says so everywhere', async () => {
    mount('empty');
    await until(shows('No exams match these filters yet.'));
    expect(screen.getByText('No graded subjects match these filters yet.')).toBeTruthy();
    expect(screen.getByText('Not enough graded exams yet to chart a trend.')).toBeTruthy();
    expect(figure('Average Score')).toBe('—');
  });

  test("an assessment's id in the route opens that assessment's page", async () => {
    mount('sch', '/admin/exams/e1/analytics');
    await screen.findByRole('article', { name: 'Paper 1' });
    expect(screen.queryByText('Per-exam breakdown')).toBeNull();
  });

  test('the report of a chosen term names its scope and its school', async () => {
    mount('sch');
    await until(() => screen.queryByRole('option', { name: '2025/2026' }) !== null);
    fireEvent.change(screen.getByRole('combobox', { name: 'Session' }), {
      target: { value: 'se1' },
    });
    fireEvent.change(screen.getByRole('combobox', { name: 'Term' }), { target: { value: 'tb' } });
    await until(() => screen.queryByRole('article', { name: 'End of Term' }) === null);
    // The term's own figures are in (the session's alone count two exams).
    await until(() => figure('Total Exams') === '1');
    const button = screen.getByRole('button', { name: 'Download PDF' }) as HTMLButtonElement;
    await until(() => !button.disabled);
    fireEvent.click(button);
    await until(() => queued.length === 1);
    expect(queued[0].fileName).toBe('exam-analytics.pdf');
    expect(queued[0].blob?.size).toBeGreaterThan(0);
    const doc = documents[0] as AnalyticsDocument;
    expect(doc).toMatchObject({
      schoolName: 'Hilltop Academy',
      title: 'Exam Analytics',
      subtitle: 'Performance across every exam — 2025/2026 — First Term',
    });
    expect(doc.stats[0]).toEqual({ label: 'Total Exams', value: '1' });
    const [subjects, exams] = doc.sections;
    expect(exams.rows.map((r) => [r.name, r.statusText, r.taken])).toEqual([
      ['Mid-Term Test', 'Finalized', '2/3'],
    ]);
    expect(exams.tone?.(exams.rows[0], 'statusText')).toBe('blue');
    expect(subjects.rows.map((r) => [r.subjectName, r.pass, r.highLow])).toEqual([
      ['Mathematics', '0%', '50% / 50%'],
      ['English', '100%', '60% / 60%'],
    ]);
    expect(subjects.tone?.(subjects.rows[0], 'pass')).toBe('red');
  });
});
