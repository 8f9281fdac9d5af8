// @vitest-environment page
import { fireEvent, screen, within } from '@testing-library/react';
import { Route, Routes, useLocation } from 'react-router-dom';
import { describe, expect, it } from 'vitest';
import { DB } from '@/db';
import { setSchool } from '@/ui/store';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { insert, SCHOOL } from '../engine/testRows';
import { AnalyticsPage } from './AnalyticsPage';
import { watchNewDownloads } from '@test/support/newDownloads';

const suite = pageServerSuite();

const SESSION = 'bbbbbbbbbbbbbbbbbbbbbbb1';
const TERM = 'bbbbbbbbbbbbbbbbbbbbbbb2';
const STUDENT = 'ccccccccccccccccccccccc1';

/** The school on the server, whose gate phone scanned one student in late. */
async function lateArrival() {
  const seed = await suite.server.seed({
    records: {
      sessions: [{ id: SESSION, year: 2025, terms: [TERM], currentTerm: 0 }],
      terms: [
        { id: TERM, name: 'First Term', session: SESSION, start: '2025-09-08', end: '2025-12-12' },
      ],
      students: [{ id: STUDENT, firstName: 'Ada', lastName: 'Obi' }],
    },
  });
  await suite.server.control('POST', '/gate-scan', {
    student: STUDENT,
    at: '2025-09-10T08:20:00.000Z',
    late: true,
  });
  return seed;
}

function Where() {
  return <output data-testid="where">{useLocation().pathname}</output>;
}

/** Three students, two bills and two payments (one reversed) on this computer. */
async function seedLocal() {
  await DB.put('sessions', { id: SESSION, schoolId: SCHOOL, year: 2025, currentTerm: 0 } as never, {
    queue: false,
  });
  await DB.put(
    'terms',
    {
      id: TERM,
      name: 'First Term',
      sessionId: SESSION,
      start: '2025-09-08',
      end: '2025-12-12',
    } as never,
    { queue: false },
  );
  await insert('classes', { id: 'c1', name: 'JSS 1', class_num: 0 });
  await insert('class_sections', { id: 'sec-a', class_id: 'c1', section: 'A' });
  await insert(
    'students',
    { id: 'ada', student_id: 'N1', first_name: 'Ada', last_name: 'Okon', class_id: 'sec-a' },
    { id: 'bola', student_id: 'N2', first_name: 'Bola', last_name: 'Ade', class_id: 'sec-a' },
    { id: 'chi', student_id: 'N3', first_name: 'Chi', last_name: 'Eze', class_id: 'sec-a' },
  );
  await insert(
    'invoices',
    { id: 'inv-a', student_id: 'ada', term_id: TERM, total_amount: 10000 },
    { id: 'inv-b', student_id: 'bola', term_id: TERM, total_amount: 8000 },
  );
  const pay = { status: 'SUCCESSFUL', payment_method: 'CASH', date: '2025-10-01', term_id: TERM };
  await insert(
    'payments',
    { id: 'p1', invoice_id: 'inv-a', student_id: 'ada', amount: 10000, ...pay },
    { id: 'p2', invoice_id: 'inv-b', student_id: 'bola', amount: 2500, ...pay },
    { id: 'p3', invoice_id: 'inv-b', student_id: 'bola', amount: 900, ...pay, status: 'REVERSED' },
  );
}

function page(token: string, online = true) {
  return mountServerPage(
    suite,
    token,
    <Routes>
      <Route path="/admin/analytics" element={<AnalyticsPage />} />
      <Route path="*" element={<Where />} />
    </Routes>,
    {
      online,
      path: '/admin/analytics',
      prepare: (store) =>
        store.dispatch(setSchool({ id: SCHOOL, name: 'Hill Top', sessionId: SESSION })),
    },
  );
}

const headline = (label: string) =>
  within(screen.getByRole('group', { name: 'Headline figures' }))
    .getByText(label)
    .closest('button')!;

describe('the analytics page', { timeout: 120_000 }, () => {
  it('counts the local records, asks the server for its own sections only, and opens the debtors', async () => {
    await seedLocal();
    const seed = await lateArrival();
    page(seed.school.token);
    await until(shows('Most late arrivals'));
    await until(() => headline('Fees collected').textContent === '₦12,500Fees collected');
    expect(headline('Students').textContent).toBe('3Students');
    expect(headline('Fees outstanding').textContent).toBe('₦5,500Fees outstanding');
    expect(
      screen.getByText((t) => t.startsWith('Everything in the school in one place.')).textContent,
    ).toBe('Everything in the school in one place. 2025/2026 · First Term.');

    const [request] = await suite.server.requests('SchoolAnalyticsOnline');
    expect(request.variables).toEqual({
      sessionId: SESSION,
      termId: TERM,
      exclude: ['lessons', 'duties', 'lessonNotes'],
    });

    // Local sections in table order, then the five server sections.
    const titles = screen.getAllByRole('heading', { level: 2 }).map((h) => h.textContent);
    expect(titles.slice(0, 3)).toEqual(['People', 'Attendance', 'Academic performance']);
    expect(titles.slice(16)).toEqual([
      'Events, awards and clubs',
      'Gate scans and absence texts',
      'Learning Centre and self-quizzes',
      'Student points and games',
      'Interhouse sports',
      'Parents, website and social',
    ]);

    const gateCard = screen.getByRole('region', { name: 'Gate scans and absence texts' });
    fireEvent.click(within(gateCard).getByRole('button', { name: /Most late arrivals/ }));
    expect(screen.getByTestId('where').textContent).toBe(`/admin/students/${STUDENT}`);
  });

  it('opens "Students owing fees" from Outstanding, and a row opens the fees page', async () => {
    await seedLocal();
    const seed = await suite.server.seed({ records: {} });
    page(seed.school.token);
    const finance = await screen.findByRole('region', { name: 'Fees and finance' });
    await until(() => headline('Fees outstanding').textContent === '₦5,500Fees outstanding');
    fireEvent.click(within(finance).getByText('Outstanding').closest('button')!);
    const dialog = await screen.findByRole('dialog');
    expect(within(dialog).getByText('Students owing fees')).toBeTruthy();
    fireEvent.click(within(dialog).getByText('Bola Ade'));
    expect(screen.getByTestId('where').textContent).toBe('/admin/students/bola/fees');
  });

  it('puts every section in one CSV file named after the filter', async () => {
    await seedLocal();
    const seed = await lateArrival();
    page(seed.school.token);
    await until(shows('Most late arrivals'));
    await until(() => headline('Fees collected').textContent === '₦12,500Fees collected');
    const tray = watchNewDownloads();
    try {
      fireEvent.click(screen.getByRole('button', { name: 'CSV' }));
      await until(() => !!tray.named('analytics-2025-2026-first-term.csv'));
    } finally {
      tray.stop();
    }
  });

  it('shows a server failure under each server section while the local figures stay', async () => {
    await seedLocal();
    const seed = await lateArrival();
    await suite.server.control('POST', '/fail', {
      operation: 'SchoolAnalyticsOnline',
      code: 'INTERNAL_SERVER_ERROR',
      message: 'The analytics store is unavailable.',
    });
    page(seed.school.token);
    const failed = "Couldn't load this section: The analytics store is unavailable.";
    await until(shows(failed));
    await until(() => headline('Students').textContent === '3Students');
    expect(screen.getAllByText(failed)).toHaveLength(5);
  });

  it('says it is counting while a computer without sessions waits for them, then counts', async () => {
    await insert(
      'students',
      { id: 'ada', student_id: 'N1', first_name: 'Ada', last_name: 'Okon' },
      { id: 'bola', student_id: 'N2', first_name: 'Bola', last_name: 'Ade' },
    );
    const seed = await suite.server.seed({ records: {} });
    page(seed.school.token);
    expect(headline('Students').textContent).toBe('Loading…Students');
    const people = screen.getByRole('region', { name: 'People' });
    expect(within(people).getByRole('status')).toBeTruthy();
    await until(() => headline('Students').textContent === '2Students');
    expect(headline('Pass rate').textContent).toBe('—Pass rate');
    expect(within(people).queryByRole('status')).toBeNull();
  });

  it('offline, works out the local sections and sends nothing', async () => {
    await seedLocal();
    const seed = await lateArrival();
    page(seed.school.token, false);
    await until(() => headline('Students').textContent === '3Students');
    expect(
      screen.getAllByText('Needs a connection. These numbers are kept on the server only.'),
    ).toHaveLength(5);
    expect(await suite.server.requests('SchoolAnalyticsOnline')).toEqual([]);
  });
});
