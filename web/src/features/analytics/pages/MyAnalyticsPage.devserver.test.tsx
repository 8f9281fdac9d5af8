// @vitest-environment page
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { useLocation } from 'react-router-dom';
import { afterEach, describe, expect, it } from 'vitest';
import { devserverSuite } from '@test/support/devserverSuite';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { PersonalAnalytics } from './MyAnalyticsPage';
import { watchNewDownloads } from '@test/support/newDownloads';

const suite = devserverSuite();
afterEach(() => cleanup());

const id = (n: number) => n.toString(16).padStart(24, '0');
const SESSION = id(1);
const FIRST = id(2);
const SECOND = id(3);
const TEACHER = id(4);
const STAFF = id(5);
const STUDENT = id(6);

function Where() {
  return <output data-testid="where">{useLocation().pathname}</output>;
}

async function school() {
  return suite.server.seed({
    school: {
      email: 'admin@school.test',
      password: 'adminpass',
      name: 'Hill Top School',
      sessionId: SESSION,
    },
    teachers: [{ id: TEACHER, email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
    staff: [{ id: STAFF, email: 'sam@school.test', firstName: 'Sam', lastName: 'Ude' }],
    records: {
      sessions: [{ id: SESSION, year: 2025, terms: [FIRST, SECOND], currentTerm: 0 }],
      terms: [
        { id: FIRST, name: 'First Term', session: SESSION, start: '2025-09-08', end: '2025-12-12' },
        {
          id: SECOND,
          name: 'Second Term',
          session: SESSION,
          start: '2026-01-05',
          end: '2026-04-03',
        },
      ],
      students: [{ id: STUDENT, firstName: 'Chidi', lastName: 'Eze' }],
      staff_attendance: [
        { staff: TEACHER, date: '2025-09-10T00:00:00.000Z', status: 'PRESENT' },
        { staff: TEACHER, date: '2026-01-06T00:00:00.000Z', status: 'LATE' },
        { staff: STAFF, date: '2025-09-10T00:00:00.000Z', status: 'PRESENT' },
      ],
      assignments: [
        {
          title: 'Fractions',
          teacher: TEACHER,
          term: FIRST,
          submissions: [{ student: STUDENT, status: 'submitted' }],
        },
      ],
      staff_duties: [
        { staff: STAFF, title: 'Gate', date: '2025-10-01T00:00:00.000Z', status: 'COMPLETED' },
      ],
    },
  });
}

const mount = (token: string, role: string, online = true) =>
  mountServerPage(
    suite,
    token,
    <>
      <PersonalAnalytics role={role} />
      <Where />
    </>,
    { online },
  );
const where = () => screen.getByTestId('where').textContent;

describe('My analytics', { timeout: 120_000 }, () => {
  it("a teacher's own figures by period, linked to their pages and their students", async () => {
    const seed = await school();
    mount(seed.teachers[0].token, 'teacher');
    await until(shows('Your own work only. First Term, 2025/2026.'));
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('My analytics');
    expect((await suite.server.requests('MyStaffAnalytics')).map((r) => r.variables)).toEqual([
      { period: 'CURRENT_TERM' },
    ]);
    const attendance = screen.getByRole('region', { name: 'My attendance' });
    expect(within(attendance).getByRole('button', { name: /Days recorded/ }).textContent).toBe(
      '1Days recorded',
    );
    // Three sections: a jump bar to each.
    expect(
      within(screen.getByRole('navigation', { name: 'Sections' }))
        .getAllByRole('button')
        .map((b) => b.textContent),
    ).toEqual(['My attendance', 'My teaching', 'My duties']);

    fireEvent.change(screen.getByLabelText('Period'), { target: { value: 'CURRENT_SESSION' } });
    await until(shows('Your own work only. 2025/2026 session.'));
    expect((await suite.server.requests('MyStaffAnalytics')).at(-1)?.variables).toEqual({
      period: 'CURRENT_SESSION',
    });
    await until(() =>
      (
        within(screen.getByRole('region', { name: 'My attendance' })).getByRole('button', {
          name: /Days recorded/,
        }).textContent ?? ''
      ).startsWith('2'),
    );

    const teaching = screen.getByRole('region', { name: 'My teaching' });
    fireEvent.click(within(teaching).getByRole('button', { name: /Submissions/ }));
    const dialog = await screen.findByRole('dialog', { name: 'Work handed in' });
    const row = within(dialog).getByText('Chidi Eze').closest('tr')!;
    expect(row.getAttribute('title')).toBe('Open');
    fireEvent.click(row);
    expect(where()).toBe(`/teacher/students/${STUDENT}`);
    fireEvent.click(within(dialog).getByRole('button', { name: 'Close' }));

    fireEvent.click(
      within(screen.getByRole('region', { name: 'My attendance' })).getByRole('button', {
        name: 'Open attendance',
      }),
    );
    expect(where()).toBe('/teacher/attendance');
  });

  it("a non-teaching staff member's duties open their duties page, and the CSV reaches the tray", async () => {
    const seed = await school();
    mount(seed.staff[0].token, 'staff');
    await until(shows('My duties'));
    expect(screen.queryByRole('region', { name: 'My teaching' })).toBeNull();
    const duties = screen.getByRole('region', { name: 'My duties' });
    fireEvent.click(within(duties).getByRole('button', { name: 'Open duties' }));
    expect(where()).toBe('/non-teaching-staff/duties');

    const tray = watchNewDownloads();
    try {
      fireEvent.click(screen.getByRole('button', { name: 'CSV' }));
      await until(() => !!tray.named('my-analytics-first-term-2025-2026.csv'));
    } finally {
      tray.stop();
    }
  });

  it('offline it only says it needs a connection, with Refresh disabled', async () => {
    const seed = await school();
    mount(seed.teachers[0].token, 'teacher', false);
    await until(shows('Needs a connection. Your numbers are worked out on the server.'));
    expect((screen.getByRole('button', { name: 'Refresh' }) as HTMLButtonElement).disabled).toBe(
      true,
    );
    expect((screen.getByRole('button', { name: 'CSV' }) as HTMLButtonElement).disabled).toBe(true);
    expect(screen.queryByRole('region')).toBeNull();
  });

  it("a server error shows as the page's message", async () => {
    const seed = await school();
    await suite.server.control('POST', '/fail', {
      operation: 'MyStaffAnalytics',
      code: 'INTERNAL_SERVER_ERROR',
      message: 'Figures are being worked out.',
    });
    mount(seed.teachers[0].token, 'teacher');
    await until(shows("Couldn't load your analytics: Figures are being worked out."));
    fireEvent.click(screen.getByRole('button', { name: 'Refresh' }));
    await until(shows('My attendance'));
  });
});
