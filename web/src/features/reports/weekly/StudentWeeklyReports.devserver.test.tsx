// @vitest-environment page
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { Route, Routes } from 'react-router-dom';
import { devserverSuite } from '@test/support/devserverSuite';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { StudentWeeklyReports } from './StudentWeeklyReports';

const suite = devserverSuite();
afterEach(() => cleanup());

const STUDENT = '50000000000000000000000a';
const CLASS = 'c0000000000000000000000a';
const SEC = 'a0000000000000000000000a';
const reportId = (n: number) => `1${String(n).padStart(23, '0')}`;

/** 15 weeks of reports: the newest is a draft, the one before submitted, the rest reviewed. */
async function seed() {
  const weeks = Array.from({ length: 15 }, (_, i) => {
    const monday = new Date(Date.UTC(2026, 8, 7 + 7 * i));
    const friday = new Date(monday.getTime() + 4 * 86_400_000);
    return [monday.toISOString().slice(0, 10), friday.toISOString().slice(0, 10)] as const;
  });
  const seeded = await suite.server.seed({
    records: {
      classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC] }],
      class_sections: [{ id: SEC, class: CLASS, section: 'A' }],
      students: [{ id: STUDENT, firstName: 'Ada', lastName: 'Obi', studentId: 'S-1', class: SEC }],
      weekly_reports: weeks.map(([weekStart, weekEnd], i) => ({
        id: reportId(i),
        student: STUDENT,
        class: SEC,
        weekStart,
        weekEnd,
        status: i === 14 ? 'DRAFT' : i === 13 ? 'SUBMITTED' : 'REVIEWED',
        teacherComments: `Comment of week ${i + 1}`,
        attendancePercentage: 80,
        createdAt: `${weekEnd}T12:00:00.000Z`,
        academicProgress: ['Maths', 'English', 'Science', 'Art'].map((subjectName, k) => ({
          subjectName,
          averageGrade: 70 + k + 0.25,
        })),
      })),
    },
  });
  return seeded.school.token;
}

function mount(token: string) {
  return mountServerPage(
    suite,
    token,
    <Routes>
      <Route path="/admin/students/:id/reports/weekly" element={<StudentWeeklyReports />} />
    </Routes>,
    { path: `/admin/students/${STUDENT}/reports/weekly` },
  );
}

const cards = () => screen.queryAllByRole('button', { name: /Ada Obi/ });

describe("a student's weekly reports tab", { timeout: 120_000 }, () => {
  it('pages 12 at a time and opens a report with its comment', async () => {
    const token = await seed();
    mount(token);
    await until(shows('Showing 1 - 12 of 15'));
    expect(cards()).toHaveLength(12);
    expect(shows('+1 more subjects')()).toBe(true);
    expect(screen.getByRole('button', { name: 'Previous' })).toHaveProperty('disabled', true);
    fireEvent.click(screen.getByRole('button', { name: 'Next' }));
    await until(shows('Showing 13 - 15 of 15'));
    expect(cards()).toHaveLength(3);
    expect(screen.getByRole('button', { name: 'Next' })).toHaveProperty('disabled', true);

    fireEvent.click(cards()[0]);
    const dialog = screen.getByRole('dialog', { name: 'Weekly Report Details' });
    expect(within(dialog).getAllByText(/^Comment of week \d+$/)).toHaveLength(1);
    expect(within(dialog).getByText('70.3%', { exact: false })).toBeTruthy();
  });

  it('offers editing and submitting only for auto-generated and draft reports', async () => {
    const token = await seed();
    const channel = mount(token);
    await until(shows('Showing 1 - 12 of 15'));
    const statuses = cards().map((c) => c.textContent ?? '');
    const draft = cards()[statuses.findIndex((t) => t.includes('Draft'))];
    const submitted = cards()[statuses.findIndex((t) => t.includes('Submitted'))];

    fireEvent.click(submitted);
    let dialog = screen.getByRole('dialog', { name: 'Weekly Report Details' });
    expect(within(dialog).queryByRole('button', { name: 'Submit Report' })).toBeNull();
    expect(within(dialog).queryByRole('button', { name: 'Edit Report' })).toBeNull();
    fireEvent.click(within(dialog).getByRole('button', { name: 'Close' }));

    fireEvent.click(draft);
    dialog = screen.getByRole('dialog', { name: 'Weekly Report Details' });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Edit Report' }));
    fireEvent.change(within(dialog).getByLabelText('Teacher Comments'), {
      target: { value: 'A calm and steady week' },
    });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save Changes' }));
    await until(() => channel.messages.some((m) => m.endsWith('Report updated successfully!')));
    // The saved report is read again before the dialog offers its next step.
    const submit = () =>
      within(screen.getByRole('dialog', { name: 'Weekly Report Details' })).queryByRole('button', {
        name: 'Submit Report',
      });
    await until(() => submit() !== null);
    fireEvent.click(submit()!);
    await until(() => channel.messages.some((m) => m.endsWith('Report submitted successfully!')));
    await until(() => screen.queryByRole('dialog') === null);
    const { records } = (await suite.server.control('GET', '/records?store=weekly_reports')) as {
      records: Record<string, unknown>[];
    };
    expect(records.find((r) => r.id === reportId(14))).toMatchObject({
      status: 'SUBMITTED',
      teacherComments: 'A calm and steady week',
    });
  });
});
