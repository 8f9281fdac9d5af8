// @vitest-environment page
// The student page's terminal tab against the devserver: the student's reports only, each with
// its class, term, session and a way to the report card.
import { cleanup, screen, within } from '@testing-library/react';
import { Route, Routes } from 'react-router-dom';
import { afterEach, describe, expect, it } from 'vitest';
import { devserverSuite } from '@test/support/devserverSuite';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { StudentTerminalReports } from './StudentTerminalReports';

const suite = devserverSuite();
afterEach(() => cleanup());

const CLASS = 'c0000000000000000000000a';
const SEC = 'a0000000000000000000000a';
const SESSION = '50000000000000000000000a';
const TERM = 'd0000000000000000000000a';
const ADA = 'b0000000000000000000000a';
const BOLA = 'b0000000000000000000000b';
const REPORT = '10000000000000000000000a';

const tab = (
  <Routes>
    <Route path="/admin/students/:id/reports/terminal" element={<StudentTerminalReports />} />
  </Routes>
);

describe("the student's terminal tab", () => {
  it('lists the student’s reports with a link to each card', async () => {
    const seeded = await suite.server.seed({
      records: {
        sessions: [{ id: SESSION, year: 2026, terms: [TERM] }],
        terms: [{ id: TERM, name: 'First Term', session: SESSION }],
        classes: [{ id: CLASS, name: 'jss1', sections: [SEC] }],
        class_sections: [{ id: SEC, class: CLASS, section: 'A' }],
        students: [
          { id: ADA, firstName: 'Ada', lastName: 'Okon', class: SEC },
          { id: BOLA, firstName: 'Bola', lastName: 'Ojo', class: SEC },
        ],
        terminal_reports: [
          {
            id: REPORT,
            student: ADA,
            class: SEC,
            term: TERM,
            session: SESSION,
            status: 'REVIEWED',
          },
          { student: BOLA, class: SEC, term: TERM, session: SESSION, status: 'REVIEWED' },
        ],
      },
    });
    mountServerPage(suite, seeded.school.token, tab, {
      path: `/admin/students/${ADA}/reports/terminal`,
    });
    expect(shows('Loading terminal reports...')()).toBe(true);
    await until(() => screen.queryAllByRole('row').length === 2);
    const cells = within(screen.getAllByRole('row')[1]).getAllByRole('cell');
    expect(cells.map((c) => c.textContent)).toEqual(['1', 'JSS1 A', 'First Term', '2026', 'View']);
    expect(within(cells[4]).getByRole('link').getAttribute('href')).toBe(
      `/admin/reports/terminal/${REPORT}`,
    );
  });

  it('shows the server’s refusal as its message', async () => {
    mountServerPage(suite, 'not-a-token', tab, {
      path: `/admin/students/${ADA}/reports/terminal`,
    });
    await until(() => screen.queryByRole('alert') !== null);
    expect(screen.getByRole('alert').textContent).toMatch(/sign in/i);
    expect(screen.queryByRole('table')).toBeNull();
  });
});
