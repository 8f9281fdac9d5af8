// @vitest-environment page
// The staff "Terminal Reports" screen against the devserver: a class and term chosen, the
// reports in position order with their published state, and a PDF saved under the server's
// name without any folder part.
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { catchDownloads } from '@test/support/caughtDownloads';
import { setNonTeachingStaff } from '@/ui/store/personSlices';
import { readPdfText } from '@test/support/pdfText';
import { devserverSuite } from '@test/support/devserverSuite';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { AdminTerminalReports } from './AdminTerminalReports';

const queued = catchDownloads();

const suite = devserverSuite();
afterEach(() => {
  cleanup();
});

const CLASS = 'c0000000000000000000000a';
const OLD_CLASS = 'c0000000000000000000000b';
const SEC = 'a0000000000000000000000a';
const OLD_SEC = 'a0000000000000000000000b';
const SESSION = '50000000000000000000000a';
const TERM = 'd0000000000000000000000a';
const OTHER_TERM = 'd0000000000000000000000b';
const PUPILS = [
  ['b0000000000000000000000a', 'Ada', 'Okon', 'S-1', 2, 'REVIEWED', 61.25],
  ['b0000000000000000000000b', 'Bola', 'Ojo', 'S-2', null, 'SUBMITTED', null],
  ['b0000000000000000000000c', 'Chidi', 'Eze', 'S-3', 1, 'ACKNOWLEDGED', 78],
] as const;

async function school() {
  const seeded = await suite.server.seed({
    school: { email: 'head@school.test', session: SESSION, sessionId: SESSION },
    staff: [
      {
        email: 'records@school.test',
        firstName: 'Sade',
        lastName: 'Ali',
        permissions: ['VIEW_REPORTS'],
      },
    ],
    records: {
      sessions: [{ id: SESSION, year: 2026, currentTerm: 1, terms: [OTHER_TERM, TERM] }],
      terms: [
        { id: OTHER_TERM, name: 'First Term', session: SESSION },
        { id: TERM, name: 'Second Term', session: SESSION },
      ],
      classes: [
        { id: CLASS, name: 'JSS 1', status: 'ACTIVE', sections: [SEC] },
        { id: OLD_CLASS, name: 'SS 3', status: 'RETIRED', sections: [OLD_SEC] },
      ],
      class_sections: [
        { id: SEC, class: CLASS, section: 'A' },
        { id: OLD_SEC, class: OLD_CLASS, section: 'B' },
      ],
      students: PUPILS.map(([id, firstName, lastName, studentId]) => ({
        id,
        firstName,
        lastName,
        studentId,
        class: SEC,
      })),
      terminal_reports: PUPILS.map(([student, , , , position, status, overallAverage]) => ({
        student,
        class: SEC,
        term: TERM,
        session: SESSION,
        position,
        status,
        overallAverage,
      })),
    },
  });
  const staff = seeded.staff[0];
  return { token: staff.token, staffId: staff.id, schoolId: seeded.school.id };
}

function mount(s: Awaited<ReturnType<typeof school>>, fetchImpl?: typeof fetch) {
  const handle = fetchImpl ? { fetch: fetchImpl } : {};
  return mountServerPage(
    { ...suite, client: (token: string) => suite.client(token, handle) },
    s.token,
    <AdminTerminalReports role="staff" />,
    {
      prepare: (store) =>
        store.dispatch(setNonTeachingStaff({ id: s.staffId, school: { id: s.schoolId } })),
    },
  );
}

/** The server's answer, with the PDF's file name replaced by one that names a folder. */
const renamingFetch: typeof fetch = async (input, init) => {
  const answer = await fetch(input, init);
  const body = await answer.text();
  return new Response(body.replace(/"filename":"[^"]*"/, '"filename":"../x.pdf"'), {
    status: answer.status,
    headers: answer.headers,
  });
};

describe('the staff terminal reports screen', () => {
  it('asks for a class, then lists its reports by position with the published state', async () => {
    const s = await school();
    mount(s);
    expect(screen.getByText('Choose a class to see its reports.')).toBeTruthy();
    const classBox = screen.getByLabelText('Class') as HTMLSelectElement;
    await until(() => classBox.options.length === 3);
    expect([...classBox.options].map((o) => o.text)).toEqual([
      'Choose a class',
      'JSS 1 A',
      'SS 3 B (graduated)',
    ]);
    // The current term is chosen from the start.
    const termBox = screen.getByLabelText('Term') as HTMLSelectElement;
    await until(() => termBox.value === TERM);
    expect(termBox.selectedOptions[0].text).toBe('Second Term · 2026/2027');

    fireEvent.change(classBox, { target: { value: SEC } });
    await until(shows('Chidi Eze'));
    const rows = screen.getAllByRole('row').slice(1);
    expect(rows.map((r) => within(r).getAllByRole('cell')[0].textContent)).toEqual(['1', '2', '—']);
    expect(rows.map((r) => within(r).getAllByRole('cell')[3].textContent)).toEqual([
      'Published',
      'Published',
      'Submitted',
    ]);
    expect(within(rows[1]).getByText('61.3%')).toBeTruthy();
    expect(within(rows[1]).getByText('S-1')).toBeTruthy();

    // Another term of the class holds nothing.
    fireEvent.change(termBox, { target: { value: OTHER_TERM } });
    await until(shows('No terminal reports for this class and term.'));
  });

  it('saves the decoded PDF under the server’s name without its folder part', async () => {
    const s = await school();
    const world = mount(s, renamingFetch);
    const classBox = screen.getByLabelText('Class') as HTMLSelectElement;
    await until(() => classBox.options.length === 3);
    fireEvent.change(classBox, { target: { value: SEC } });
    await until(shows('Chidi Eze'));
    const row = screen.getByText('Ada Okon').closest('tr')!;
    fireEvent.click(within(row).getByRole('button', { name: 'Download PDF' }));
    await until(() => queued.length === 1);
    expect(queued[0].fileName).toBe('x.pdf');
    const { pages, title } = await readPdfText(queued[0].blob!);
    // The report card itself, as the card view downloads it.
    expect(title).toContain('Terminal report of Ada Okon');
    expect(pages[0].text.join(' ')).toContain('Total Marks Obtainable');
    await until(() => world.messages.includes('success: Report downloaded'));
  });
});
