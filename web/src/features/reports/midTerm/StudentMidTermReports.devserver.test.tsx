// @vitest-environment page
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { Route, Routes } from 'react-router-dom';
import { afterEach, describe, expect, it } from 'vitest';
import { devserverSuite } from '@test/support/devserverSuite';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { StudentMidTermReports } from './StudentMidTermReports';

const suite = devserverSuite();
afterEach(() => cleanup());

const CLASS = 'c0000000000000000000000a';
const SEC = 'a0000000000000000000000a';
const SESSION = 'd0000000000000000000000b';
const TERM1 = 'd0000000000000000000000a';
const TERM2 = 'd0000000000000000000000c';
const ADA = '50000000000000000000000a';
const BOLA = '50000000000000000000000b';

async function seed(reports: Record<string, unknown>[]) {
  const seeded = await suite.server.seed({
    records: {
      sessions: [{ id: SESSION, year: 2026, terms: [TERM1, TERM2] }],
      terms: [
        { id: TERM1, name: 'First Term', session: SESSION },
        { id: TERM2, name: 'Second Term', session: SESSION },
      ],
      classes: [{ id: CLASS, name: 'jss 1', sections: [SEC] }],
      class_sections: [{ id: SEC, class: CLASS, section: 'A', students: [ADA, BOLA] }],
      students: [
        { id: ADA, firstName: 'Ada', lastName: 'Okon', studentId: 'S-1', class: SEC },
        { id: BOLA, firstName: 'Bola', lastName: 'Ojo', studentId: 'S-2', class: SEC },
      ],
      mid_term_reports: reports,
    },
  });
  return seeded.school.token;
}

const report = (
  id: string,
  student: string,
  term: string,
  extra: Record<string, unknown> = {},
) => ({
  id,
  student,
  class: SEC,
  term,
  status: 'SUBMITTED',
  academicProgress: [],
  strengths: [],
  teacherComments: '',
  ...extra,
});

function mount(token: string, student = ADA) {
  return mountServerPage(
    suite,
    token,
    <Routes>
      <Route path="/admin/students/:id/reports/midterm" element={<StudentMidTermReports />} />
    </Routes>,
    { path: `/admin/students/${student}/reports/midterm` },
  );
}

describe("the student's mid-term tab", { timeout: 60_000 }, () => {
  it("lists only the student's reports and views one read-only, with Print", async () => {
    const token = await seed([
      report('10000000000000000000000a', ADA, TERM1, {
        midtermPeriodStart: '2026-09-07',
        midtermPeriodEnd: '2026-10-23',
        academicProgress: [
          {
            subject: null,
            subjectName: 'Mathematics',
            cumulativeAverage: 64,
            performance: 'GOOD',
            trend: 'INSUFFICIENT_DATA',
            classComparison: { classAverage: 61, rank: 4, classSize: 32 },
          },
        ],
        behavioralNotes: { attendance: { totalDaysPresent: 40, totalSchoolDays: 45 } },
      }),
      report('10000000000000000000000b', ADA, TERM2),
      report('10000000000000000000000c', BOLA, TERM1),
    ]);
    mount(token);
    expect(shows('Loading midTerm reports...')()).toBe(true);
    await until(() => screen.queryAllByRole('button', { name: /^View the/ }).length === 2);
    const rows = screen.getAllByRole('row').slice(1);
    expect(rows.map((r) => within(r).getAllByRole('cell')[1].textContent)).toEqual([
      'JSS 1 A',
      'JSS 1 A',
    ]);
    expect(rows.map((r) => within(r).getAllByRole('cell')[3].textContent)).toEqual([
      '2026',
      '2026',
    ]);

    fireEvent.click(screen.getByRole('button', { name: 'View the First Term report' }));
    const dialog = screen.getByRole('dialog', { name: 'Mid-term report of Ada Okon' });
    const text = dialog.textContent ?? '';
    expect(text).toContain('64% · Good');
    expect(text).toContain('Not enough weekly reports yet to show a trend');
    expect(text).toContain('Class average 61% · Rank 4/32');
    expect(text).toContain('Attendance: 40/45 days');
    // Read-only: nothing to type into and no status move.
    expect(within(dialog).queryByRole('textbox')).toBeNull();
    expect(within(dialog).queryByRole('button', { name: /Mark reviewed|Submit/ })).toBeNull();

    fireEvent.click(within(dialog).getByRole('button', { name: 'Print' }));
    const frame = () => document.querySelector<HTMLIFrameElement>('iframe[title="Print"]');
    await until(() => !!frame()?.contentDocument?.body?.textContent?.includes('Mid-term Report'));
    const printed = frame()?.contentDocument?.body?.textContent ?? '';
    expect(printed).toContain('Ada');
    expect(printed).toContain('Mathematics');
  });

  it('says so when the server refuses the read', async () => {
    const token = await seed([]);
    await suite.server.control('POST', '/fail', {
      operation: 'GetMidTermReports',
      code: 'FORBIDDEN',
      message: 'Not allowed here.',
    });
    mount(token);
    await until(() => !!screen.queryByRole('alert'));
    expect(screen.getByRole('alert').textContent).toBe('Not allowed here.');
    expect(screen.queryByRole('table')).toBeNull();
  });
});
