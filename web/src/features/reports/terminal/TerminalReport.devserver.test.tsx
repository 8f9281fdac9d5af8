// @vitest-environment page
// The report card against the devserver: the CASS cells under the school's rules, the three
// layouts with their switches, the next term's start, and the server's PDF in the downloads tray.
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { catchDownloads, holdSaves } from '@test/support/caughtDownloads';
import { DB } from '@/db';
import { CREATE_SUBJECT_ASSIGNMENT } from '@/sync/operations/staffDocuments';
import { GENERATE_TERMINAL_REPORT_PDF } from '../api/terminalReportDocuments';
import { READING_CASS_RULES } from '@/ui/grades';
import { setSchool } from '@/ui/store/schoolSlice';
import type { SqlBridge } from '@test/sqlbridge';
import { blobBytes } from '@test/support/blobBytes';
import { readPdfText } from '@test/support/pdfText';
import { devserverSuite } from '@test/support/devserverSuite';
import { freshPageDb, hookWorld, openPageDb } from '@test/support/hookHarness';
import { holding, shows, until } from '@test/support/serverPageWorld';
import { TerminalReport } from './TerminalReport';

const queued = catchDownloads();

const suite = devserverSuite();
let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(freshPageDb);
afterEach(() => {
  cleanup();
});

const CLASS = 'c0000000000000000000000a';
const SEC = 'a0000000000000000000000a';
const SESSION = '50000000000000000000000a';
const TERM = 'd0000000000000000000000a';
const LAST_TERM = 'd0000000000000000000000b';
const TEST = '90000000000000000000000a';
const EXAM = '90000000000000000000000b';
const MATHS = 'f0000000000000000000000a';
const ENGLISH = 'f0000000000000000000000b';
const ADA = 'b0000000000000000000000a';
const REPORT = '10000000000000000000000a';
const LAST_REPORT = '10000000000000000000000b';
const LOGO = 'data:image/png;base64,iVBORw0KGgo=';
const TEACHER = 'e0000000000000000000000a';

const grade = (subject: string, cass: string, percentage: number, term = TERM) => ({
  student: ADA,
  subject,
  term,
  cass,
  type: 'CASS',
  cassStatus: 'SCORED',
  percentage,
  reviewStatus: 'APPROVED',
});

const report = (id: string, term: string) => ({
  id,
  student: ADA,
  class: SEC,
  term,
  session: SESSION,
  status: 'REVIEWED',
  position: 3,
  attendance: { daysPresent: 58 },
  remarks: { academicSummary: 'a steady term.', behavioralNote: 'kind to others.' },
  affectiveAreas: { neatness: 4 },
});

async function seed(rules?: Record<string, string>) {
  const seeded = await suite.server.seed({
    school: {
      email: 'head@school.test',
      name: 'hill top school',
      educationSystem: { cassPercentages: [30, 70] },
      branding: { logo: LOGO },
      ...(rules ? { cassScoreRules: rules } : {}),
    },
    teachers: [
      {
        id: TEACHER,
        email: 'bisi@school.test',
        password: 'teacherpass1',
        firstName: 'bisi',
        lastName: 'adewale',
      },
    ],
    records: {
      sessions: [{ id: SESSION, year: 2024, terms: [TERM, LAST_TERM] }],
      terms: [
        {
          id: TERM,
          name: 'Second Term',
          session: SESSION,
          start: '2025-01-06',
          end: '2025-04-04',
          cass: [TEST, EXAM],
        },
        { id: LAST_TERM, name: 'Third Term', session: SESSION, start: '2025-04-28', cass: [] },
      ],
      cass: [
        { id: TEST, name: 'Test', percentage: 30, term: TERM },
        { id: EXAM, name: 'Exam', percentage: 70, term: TERM },
      ],
      classes: [{ id: CLASS, name: 'jss 1', classNum: 0, sections: [SEC] }],
      class_sections: [{ id: SEC, class: CLASS, section: 'A', students: [ADA] }],
      subjects: [
        { id: MATHS, name: 'mathematics' },
        { id: ENGLISH, name: 'english' },
      ],
      students: [
        {
          id: ADA,
          firstName: 'ada',
          lastName: 'okon',
          sex: 'female',
          studentId: 'S-1',
          class: SEC,
        },
      ],
      grade_records: [grade(MATHS, TEST, 80), grade(ENGLISH, TEST, 90), grade(ENGLISH, EXAM, 80)],
      terminal_reports: [report(REPORT, TERM), report(LAST_REPORT, LAST_TERM)],
    },
  });
  const schoolId = seeded.school.id;
  await DB.put('sessions', { id: SESSION, schoolId, year: 2024 } as never, { queue: false });
  await DB.put(
    'terms',
    { id: TERM, schoolId, sessionId: SESSION, name: 'Second Term', start: '2025-01-06' } as never,
    { queue: false },
  );
  await DB.put(
    'terms',
    {
      id: LAST_TERM,
      schoolId,
      sessionId: SESSION,
      name: 'Third Term',
      start: '2025-04-28',
    } as never,
    { queue: false },
  );
  return { token: seeded.school.token as string, schoolId };
}

function mount(
  s: { token: string; schoolId: string },
  {
    prefs = {},
    id = REPORT,
    readOnly = false,
    fetch,
  }: {
    prefs?: object;
    id?: string;
    readOnly?: boolean;
    fetch?: typeof globalThis.fetch;
  } = {},
) {
  const world = hookWorld({ online: true });
  world.store.dispatch(
    setSchool({ id: s.schoolId, name: 'Hill Top School', reportPreferences: prefs }),
  );
  render(
    <ApolloProvider client={suite.client(s.token, { fetch }).client}>
      {world.wrapAll(
        <MemoryRouter initialEntries={[`/admin/reports/terminal/${id}`]}>
          <Routes>
            <Route
              path="/admin/reports/terminal/:id"
              element={<TerminalReport readOnly={readOnly} />}
            />
          </Routes>
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return world;
}

const rowTexts = (table: HTMLElement) =>
  within(table)
    .getAllByRole('row')
    .map((r) => [...r.querySelectorAll('th, td')].map((c) => c.textContent));
const card = () => document.querySelector('article') as HTMLElement;
const fact = (label: string) =>
  [...card().querySelectorAll('dt')].find((d) => d.textContent === label)?.nextElementSibling
    ?.textContent ?? null;

describe('the terminal report card', () => {
  it('lays out the classic card with its CASS cells, totals, attendance and ratings', async () => {
    const s = await seed();
    mount(s);
    expect(shows('Loading terminal report')()).toBe(true);
    await until(() => !!card());
    const scores = screen.getAllByRole('table')[0];
    await until(() => rowTexts(scores).some((r) => r[0] === 'Mathematics'));
    expect(rowTexts(scores)).toEqual([
      ['Subject', 'Test', 'Exam', 'Total', 'Grade', 'Remark', 'Teacher', 'Teacher comment'],
      ['English', '27', '56', '83', 'A', 'Excellent', 'Null', 'Nill'],
      ['Mathematics', '24', '—', '24', 'F', 'Fail', 'Null', 'Nill'],
      ['Total Marks Scored', '107'],
      ['Total Marks Obtainable', '200'],
      ['Percentage', '54%'],
    ]);
    expect(shows('Not entered: Mathematics (Exam).')()).toBe(true);
    expect(screen.getByText('Not entered: Mathematics (Exam).').className).toMatch(/warn/);
    expect([
      fact('Name'),
      fact('Gender'),
      fact('Class'),
      fact('Position'),
      fact('No of Students in class'),
      fact('Attendance'),
      fact('Days counted'),
      fact('Next Term Begins'),
    ]).toEqual([
      'Ada Okon',
      'Female',
      'Jss 1 A',
      '3',
      '1',
      '58/64 days (91%)',
      "The term's school days",
      '28 Apr 2025',
    ]);
    expect(shows('Second Term Report 2024/2025 Academic Session')()).toBe(true);
    // The school's name is title-cased on the card; its e-mail address keeps its own case.
    expect(shows('head@school.test')()).toBe(true);
    expect(card().textContent).not.toContain('Head@');
    const affective = screen.getByRole('table', { name: 'Affective Areas' });
    expect(rowTexts(affective)).toContainEqual(['Neatness', '4']);
    expect(screen.getByRole('button', { name: /Publish/ })).toBeTruthy();
    expect(card().querySelector('[data-role="watermark"]')).toBeNull();
  });

  it.each([
    [
      'grade off',
      { remarksSettings: { showGrade: false } },
      () =>
        !!screen.queryByRole('columnheader', { name: 'Remark' }) &&
        !screen.queryByRole('columnheader', { name: 'Grade' }),
    ],
    [
      'the stored British note switch off',
      { remarksSettings: { showBehaviouralNote: false } },
      () => !shows('Behavioural Note')() && shows('Academic Summary')(),
    ],
    [
      'position off',
      { administrativeDetailsSettings: { showPosition: false } },
      () => fact('Position') === null && fact('Percentage') === '54%',
    ],
    [
      'the watermark on',
      { reportCardSettings: { showWatermark: true } },
      () => !!card().querySelector('[data-role="watermark"]'),
    ],
  ])('follows the school’s switches: %s', async (_name, prefs, holds) => {
    const s = await seed();
    mount(s, { prefs });
    await until(() => !!card() && shows('Mathematics')());
    expect(holds()).toBe(true);
  });

  it('lays out the modern and compact cards', async () => {
    const s = await seed();
    mount(s, { prefs: { reportCardSettings: { style: 'MODERN' } } });
    await until(() => !!card() && shows('Mathematics')());
    expect(card().dataset.layout).toBe('MODERN');
    expect(within(card()).getByText('Terminal Report')).toBeTruthy();
    expect(shows('Ada Okon · Jss 1 A · Second Term')()).toBe(true);
    expect(shows('Grade F · Fail')()).toBe(true);
    const attendance = within(card()).getByText('Attendance').nextElementSibling;
    expect(attendance?.textContent).toBe('58');
    cleanup();

    mount(s, { prefs: { reportCardSettings: { style: 'compact' } } });
    await until(() => !!card() && shows('Mathematics')());
    expect(card().dataset.layout).toBe('COMPACT');
    expect(shows('Hill Top School — Second Term')()).toBe(true);
    expect(shows('Ada Okon (S-1) · Jss 1 A · 54% overall · Position 3 · Attendance 58')()).toBe(
      true,
    );
    const rows = rowTexts(screen.getByRole('table'));
    expect(rows[rows.length - 1]).toEqual(['Total', '107 / 200']);
    expect(shows('Behaviour: Kind to others.')()).toBe(true);
  });

  it('leaves out the next term after a session’s last term, and Publish on the read-only card', async () => {
    const s = await seed();
    mount(s, { id: LAST_REPORT, readOnly: true });
    await until(() => !!card() && fact('Name') === 'Ada Okon');
    expect(fact('Next Term Begins')).toBeNull();
    // A term without an end has no school days to fall back on.
    expect(fact('Attendance')).toBe('58');
    expect(fact('Days counted')).toBeNull();
    expect(screen.queryByRole('button', { name: /Publish/ })).toBeNull();
    expect(screen.getByRole('button', { name: /Download PDF/ })).toBeTruthy();
  });

  it.each([
    [
      'the school’s leave-out rule',
      false,
      'Total worked out from the scores that count: Mathematics.',
      '80',
    ],
    [
      'the default rules when the rules cannot be read',
      true,
      'Not entered: Mathematics (Exam).',
      '24',
    ],
  ])('works the totals out under %s', async (_name, failRules, note, mathsTotal) => {
    const s = await seed({ missing: 'LEAVE_OUT' });
    if (failRules)
      await suite.server.control('POST', '/fail', {
        operation: 'CassScoreRules',
        code: 'INTERNAL_SERVER_ERROR',
      });
    mount(s);
    await until(shows(note));
    const maths = rowTexts(screen.getAllByRole('table')[0]).find((r) => r[0] === 'Mathematics');
    expect(maths?.[3]).toBe(mathsTotal);
  });

  it('saves the server’s PDF through the downloads tray under its name, bytes as sent', async () => {
    const s = await seed();
    const world = mount(s);
    await until(() => !!card());
    fireEvent.click(screen.getByRole('button', { name: /Download PDF/ }));
    await until(() => queued.length === 1);
    await until(() => world.toasts.some(([, m]) => m === 'Report downloaded'));
    const direct = await suite.client(s.token).client.mutate<{
      generateTerminalReportPdf: { base64: string; filename: string };
    }>({ mutation: GENERATE_TERMINAL_REPORT_PDF, variables: { id: REPORT } });
    const sent = direct.data!.generateTerminalReportPdf;
    expect(queued[0].fileName).toBe(sent.filename);
    const bytes = await blobBytes(queued[0].blob!);
    expect(Buffer.from(bytes).toString('base64')).toBe(sent.base64);
  });

  it.each([
    ['the file saved', 'completed', true],
    ['the dialog closed without a name', 'cancelled', false],
  ] as const)(
    'says "Report downloaded" only once the save dialog has ended: %s',
    async (_how, status, told) => {
      const s = await seed();
      const saves = holdSaves();
      const world = mount(s);
      await until(() => !!card());
      fireEvent.click(screen.getByRole('button', { name: /Download PDF/ }));
      await until(() => queued.length === 1);
      // The dialog still waits for a file name: the PDF is made, nothing is downloaded yet.
      await until(() => !screen.queryByRole('button', { name: /Generating/ }));
      expect(world.toasts.map(([, m]) => m)).not.toContain('Report downloaded');
      saves.endSaves(status);
      if (told) await until(() => world.toasts.some(([, m]) => m === 'Report downloaded'));
      else {
        await new Promise((resolve) => setTimeout(resolve, 0));
        expect(world.toasts.map(([, m]) => m)).not.toContain('Report downloaded');
      }
    },
  );

  it('names the subject’s teacher from the school’s subject assignments, on the card and in its PDF', async () => {
    const s = await seed();
    // The administrator gives Bisi Mathematics in JSS 1 (class level 0), as the staff screens do.
    const assigned = await suite.client(s.token).client.mutate({
      mutation: CREATE_SUBJECT_ASSIGNMENT,
      variables: { input: { school: s.schoolId, teacher: TEACHER, subject: MATHS, classes: [0] } },
    });
    expect(assigned.errors).toBeUndefined();
    mount(s);
    await until(() => !!card() && shows('Mathematics')());
    const rows = rowTexts(screen.getAllByRole('table')[0]);
    const teacherOf = (subject: string) => rows.find((r) => r[0] === subject)?.[6];
    expect(teacherOf('Mathematics')).toBe('Bisi Adewale');
    expect(teacherOf('English')).toBe('Null');

    fireEvent.click(screen.getByRole('button', { name: /Download PDF/ }));
    await until(() => queued.length === 1);
    const { pages, title } = await readPdfText(queued[0].blob!);
    expect(title).toBe('Terminal report of Ada Okon · Second Term');
    const text = pages
      .flatMap((p) => p.text)
      .join(' ')
      .replace(/\s+/g, ' ');
    // The card's blocks in the card's words: school, student, CASS columns, rows and totals.
    for (const part of [
      'Hill Top School',
      'Second Term Report 2024/2025 Academic Session',
      'Ada Okon',
      'Subject Test Exam Total Grade Remark Teacher Teacher comment',
      'English 27 56 83 A Excellent Null Nill',
      'Mathematics 24 — 24 F Fail Bisi Adewale Nill',
      'Total Marks Scored 107',
      'Total Marks Obtainable 200',
      'Percentage 54%',
      'Not entered: Mathematics (Exam).',
      'Behavioural Note Kind to others.',
    ])
      expect(text).toContain(part);
  });

  it.each([
    [
      'compact',
      'COMPACT',
      ['Hill Top School — Second Term', 'Subject Total Grade Remark', 'Total 107 / 200'],
    ],
    ['modern', 'MODERN', ['Terminal Report', 'Overall 54%', 'Grade F · Fail']],
  ])('draws the %s layout in the PDF as on the card', async (_name, style, parts) => {
    const s = await seed();
    await suite.server.control('POST', '/edit', {
      store: 'schools',
      id: s.schoolId,
      set: { reportPreferences: { reportCardSettings: { style } } },
    });
    mount(s, { prefs: { reportCardSettings: { style } } });
    await until(() => !!card());
    fireEvent.click(screen.getByRole('button', { name: /Download PDF/ }));
    await until(() => queued.length === 1);
    const { pages } = await readPdfText(queued[0].blob!);
    const text = pages
      .flatMap((p) => p.text)
      .join(' ')
      .replace(/\s+/g, ' ');
    for (const part of parts) expect(text).toContain(part);
    expect(text).not.toContain('Total Marks Obtainable');
  });

  /** The text of each card printed from now on, caught as its frame is added. */
  function catchPrints() {
    const printed: string[] = [];
    // The frame's print is caught as the frame is added, before the page settles and prints.
    const watcher = new MutationObserver((changes) => {
      for (const node of changes.flatMap((c) => [...c.addedNodes]))
        if (node instanceof HTMLIFrameElement && node.contentWindow)
          node.contentWindow.print = vi.fn(() => {
            printed.push(node.contentDocument?.body.textContent ?? '');
          });
    });
    watcher.observe(document.body, { childList: true });
    return { printed, stop: () => watcher.disconnect() };
  }

  it('prints the card alone through the print of a frame of its own', async () => {
    const s = await seed();
    // Without the logo: this test window loads no pictures, and the print waits for them.
    mount(s, { prefs: { schoolDetailsSettings: { showSchoolLogo: false } } });
    await until(() => !!card() && shows('Mathematics')());
    const { printed, stop } = catchPrints();
    fireEvent.click(screen.getByRole('button', { name: /Print/ }));
    await until(() => printed.length === 1);
    stop();
    expect(printed[0]).toContain('Total Marks Obtainable');
    expect(printed[0]).toContain('Second Term Report 2024/2025 Academic Session');
    expect(printed[0]).not.toContain('Download PDF');
  });

  it('offers printing only once the school’s rules are in, then prints the card under them', async () => {
    const s = await seed({ missing: 'LEAVE_OUT' });
    const held = holding('CassScoreRules');
    mount(s, { prefs: { schoolDetailsSettings: { showSchoolLogo: false } }, fetch: held.fetch });
    await until(() => !!card() && shows('Mathematics')());
    const print = () => screen.getByRole('button', { name: /Print/ }) as HTMLButtonElement;
    expect(print().disabled).toBe(true);
    expect(print().title).toBe(READING_CASS_RULES);
    held.release();
    await until(() => !print().disabled);
    expect(print().title).toBe('');
    const { printed, stop } = catchPrints();
    fireEvent.click(print());
    await until(() => printed.length === 1);
    stop();
    expect(printed[0]).toContain('Total worked out from the scores that count: Mathematics.');
    expect(printed[0]).not.toContain('Not entered: Mathematics (Exam).');
  });

  it.each([
    [
      'the server’s message',
      { code: 'BAD_USER_INPUT', message: 'The PDF service is busy.' },
      'The PDF service is busy.',
    ],
    ['the client’s message when the connection drops', { drop: true }, /\w/],
  ])('tells a failed PDF with %s', async (_name, fault, toast) => {
    const s = await seed();
    const world = mount(s);
    await until(() => !!card());
    await suite.server.control('POST', '/fail', {
      operation: 'GenerateTerminalReportPdf',
      ...fault,
    });
    fireEvent.click(screen.getByRole('button', { name: /Download PDF/ }));
    await until(() => world.toasts.some(([kind]) => kind === 'error'));
    const [, message] = world.toasts.find(([kind]) => kind === 'error')!;
    expect(message).toMatch(toast);
    expect(queued).toHaveLength(0);
  });

  it('shows the failed load’s message and an empty card, with only the way back', async () => {
    const s = await seed();
    mount(s, { id: 'ffffffffffffffffffffffff' });
    await until(() => !!screen.queryByRole('alert'));
    expect(screen.getByRole('alert').textContent).toBe('Report not found.');
    expect(card()).toBeNull();
    expect(screen.getAllByRole('button').map((b) => b.textContent?.trim())).toEqual(['Back']);
  });
});
