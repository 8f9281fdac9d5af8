// @vitest-environment page
/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// "Upload a lesson note" against the devserver: the file picked through the host's dialog, read
// by the server into terms and weeks, previewed with each week's assignment and saved as notes.
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { fireEvent, screen, within } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { bytesToBase64 } from '@/platform/files';
import { answeredHost } from '@test/support/answeredHost';
import { buildDocx, para } from '@test/support/docxFixture';
import { useNodeFetchGlobals } from '@test/support/nodeFetchGlobals';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { shows, until } from '@test/support/serverPageWorld';
import { ID, lessonNotesWorld, toastSaid, type School } from './lessonNotesWorld';

const suite = pageServerSuite();
const { school, serverNotes, mount, syncAll, choose, gql } = lessonNotesWorld(suite);

/** The host's file dialog and file reads answered here; every other command (SQL) goes on. */
const host = answeredHost();
function pick(path: string, bytes: Uint8Array = new Uint8Array()) {
  host.on('plugin:dialog|open', () => path);
  host.on('plugin:fs|read_file', (args) => {
    if (args?.path !== path) throw new Error(`forbidden path: ${String(args?.path)}`);
    return bytesToBase64(bytes);
  });
}

beforeAll(() => useNodeFetchGlobals());
beforeEach(() => {
  host.install();
  vi.stubEnv('VITE_SERVER_ORIGIN', suite.server.url);
});
afterEach(() => {
  host.restore();
  vi.unstubAllEnvs();
  vi.restoreAllMocks();
  sessionStorage.clear();
});

const docx = (lines: string[]) => buildDocx(lines.map((l) => para(l)).join(''));

/** A Monday in the second week of a term that began on Sunday 7 September 2025. */
const MON_15_SEP = new Date(2025, 8, 15, 10, 0).getTime();
const SEPTEMBER_TERM = (end: string) => ({
  id: ID.term,
  session: ID.session,
  name: 'First Term',
  start: '2025-09-07',
  end,
});

/**
 * The page's clock and the server's stand on `at` (the server by a skew from its own clock), so
 * which weeks have ended is the same on both sides unless a test moves the server on.
 */
async function clockAt(at: number, serverAhead = 0) {
  await suite.server.control('POST', '/clock', { dateSkewMs: at + serverAhead - Date.now() });
  vi.spyOn(Date, 'now').mockReturnValue(at);
}

/** The page, online and synced, with the upload dialog opened for JSS 1 A. */
async function openUpload(s: School, term = ID.term) {
  sessionStorage.setItem('token', s.ada.token);
  const { world } = await mount(s);
  await syncAll(world);
  await choose(term);
  fireEvent.click(screen.getByRole('button', { name: 'Upload PDF or Word file' }));
  return { world, dialog: screen.getByRole('dialog', { name: 'Upload a lesson note' }) };
}

/** Picks the file and waits until the server's reading is shown. */
async function readFile(dialog: HTMLElement, path: string, bytes: Uint8Array) {
  pick(path, bytes);
  fireEvent.click(within(dialog).getByRole('button', { name: 'Choose file' }));
  await until(() => !!within(dialog).queryByRole('button', { name: 'Save' }));
}

const uploads = () => suite.server.requests('/lesson-note-file');
const importRequests = async () =>
  (await suite.server.requests('ImportLessonNotes')).map((r) => (r.variables as any).input);
const assignmentsAt = async (s: School) =>
  (
    await suite.server.control<{ records: any[] }>(
      'GET',
      `/records?store=assignments&school=${s.schoolId}`,
    )
  ).records;
const box = (dialog: HTMLElement, title: RegExp) =>
  within(dialog).getByRole('checkbox', { name: title }) as HTMLInputElement;
const SHORT_DAY = new Intl.DateTimeFormat('en-GB', {
  weekday: 'short',
  day: 'numeric',
  month: 'short',
});
const day = (y: number, m: number, d: number) => SHORT_DAY.format(new Date(y, m - 1, d));

describe('choosing and reading the file', { timeout: 180_000 }, () => {
  test.each([
    ['notes.odt', 'Choose a PDF or a Word (.docx) file.'],
    ['plan.docx.txt', 'Choose a PDF or a Word (.docx) file.'],
    [
      'old.DOC',
      "Old .doc files can't be read. Open it in Word, choose Save As and pick .docx, then upload that.",
    ],
  ])('%s is refused before anything is sent', async (name, message) => {
    const s = await school();
    const { dialog } = await openUpload(s);
    pick(`/home/ada/${name}`);
    fireEvent.click(within(dialog).getByRole('button', { name: 'Choose file' }));
    await until(shows(message));
    expect(host.commands()).toEqual(['plugin:dialog|open']);
    expect(within(dialog).getByRole('button', { name: 'Choose file' })).toBeTruthy();
    expect(await uploads()).toEqual([]);
  });

  test.each([
    [
      'never reaches the server',
      // Twice: the test's fetch, like a browser, sends a request once more after a reset.
      { drop: true, times: 2 },
      'Could not reach the server. Check your connection and try again.',
    ],
    [
      'is refused',
      { code: 'PAYLOAD_TOO_LARGE', message: 'The file is too large.' },
      'The file is too large.',
    ],
  ])('an upload that %s says why; the next try is read', async (_how, fault, message) => {
    const s = await school();
    const { dialog } = await openUpload(s);
    await suite.server.control('POST', '/fail', { operation: '/lesson-note-file', ...fault });
    pick('/home/ada/Plan.PDF', new TextEncoder().encode('%PDF-1.4'));
    fireEvent.click(within(dialog).getByRole('button', { name: 'Choose file' }));
    await until(shows(message));
    expect(within(dialog).getByRole('button', { name: 'Choose file' })).toBeTruthy();

    await readFile(dialog, '/home/ada/plan.docx', await docx(['Week 2', 'Counting in twos']));
    expect(within(dialog).queryByText(message)).toBeNull();
    expect(within(dialog).getByText('Found 1 week: 2')).toBeTruthy();
  });

  test("a file of three terms offers its parts with the chosen term's part picked", async () => {
    const terms = [
      { ...SEPTEMBER_TERM('2025-12-19'), name: 'First Term' },
      { id: ID.term2, session: ID.session, name: 'Second Term' },
      { id: ID.term3, session: ID.session, name: 'Third Term' },
    ];
    const s = await school({ terms, currentTerm: 2 });
    const { dialog } = await openUpload(s, ID.term3);
    const file = await docx([
      'First Term',
      'Week 1',
      'Sets',
      'Second Term',
      'Week 1',
      'Angles',
      'Third Term',
      'Week 4',
      'Ratios',
      'Week 6',
      'Speed',
    ]);
    await readFile(dialog, '/home/ada/year.docx', file);
    expect(
      within(dialog).getByText('This file has 3 terms. Choose the part to save into Third Term.'),
    ).toBeTruthy();
    const parts = within(dialog).getAllByRole('radio', { name: /Term · / }) as HTMLInputElement[];
    expect(parts.map((p) => [p.parentElement?.textContent, p.checked])).toEqual([
      ['First Term · 1 week', false],
      ['Second Term · 1 week', false],
      ['Third Term · 2 weeks (this term)', true],
    ]);
    expect(within(dialog).getByText('Found 2 weeks: 4, 6')).toBeTruthy();
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    await until(async () => (await importRequests()).length === 1);
    const [sent] = await importRequests();
    expect(sent).toMatchObject({ term: ID.term3, classSections: [ID.jss1a], termContent: null });
    expect(sent.weeks.map((w: any) => [w.weekNumber, w.content])).toEqual([
      [4, '<p>Ratios</p>'],
      [6, '<p>Speed</p>'],
    ]);
    await until(() => !screen.queryByRole('dialog', { name: 'Upload a lesson note' }));

    fireEvent.click(screen.getByRole('button', { name: 'Upload PDF or Word file' }));
    const again = screen.getByRole('dialog', { name: 'Upload a lesson note' });
    await readFile(again, '/home/ada/year.docx', file);
    fireEvent.click(within(again).getByRole('radio', { name: 'Second Term · 1 week' }));
    expect(within(again).getByText('Found 1 week: 1')).toBeTruthy();
  });

  const lockedPdf = () =>
    new Uint8Array(
      readFileSync(
        resolve(
          dirname(fileURLToPath(import.meta.url)),
          '../../../../../devserver/test/fixtures/lessonFiles/lesson-note-password.pdf',
        ),
      ),
    );

  test.each([
    [
      'a file without text',
      'scan.pdf',
      () => new TextEncoder().encode('%PDF-1.4\n%%EOF'),
      'No text could be read from this file (it may be a scan). It will be kept as an attached file on one note for the whole term.',
    ],
    [
      'a PDF that opens only with its password',
      'locked.pdf',
      lockedPdf,
      'This PDF is protected by a password, so its text could not be read. It will be kept as an attached file on one note for the whole term. To have it split into weeks, save a copy without the password and upload that.',
    ],
  ])(
    '%s says why and becomes one whole-term note carrying the file',
    async (_what, name, bytes, says) => {
      const s = await school();
      const { world, dialog } = await openUpload(s);
      await readFile(dialog, `/home/ada/${name}`, bytes());
      expect(within(dialog).getByText(says)).toBeTruthy();
      fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
      await until(toastSaid(world, '1 note saved.'));
      const [note] = await serverNotes(s);
      expect(note).toMatchObject({
        weekNumber: null,
        attachment: { fileName: name, kind: 'PDF' },
      });
      expect(screen.queryByRole('dialog', { name: 'Upload a lesson note' })).toBeNull();
      await screen.findByRole('button', { name: /Whole term/ });
    },
  );
});

describe("the weeks' assignments", { timeout: 180_000 }, () => {
  const WEEKS = [
    'Week 1',
    '1. What is a plant?',
    'Week 3',
    'Topic: PHOTOSYNTHESIS in plants',
    '1. Which gas do plants take in?',
    'A. Oxygen',
    'B. Carbon dioxide',
    'C. Nitrogen',
    'D. Helium',
    '2. Why are leaves green?',
    'Week 4',
    '1. Where do roots grow?',
  ];

  test('each week says when its assignment opens, or why none will be made', async () => {
    await clockAt(MON_15_SEP);
    const s = await school({ terms: [SEPTEMBER_TERM('2025-09-26')] });
    const { dialog } = await openUpload(s);
    await readFile(dialog, '/home/ada/biology.docx', await docx(WEEKS));
    expect(within(dialog).getByText('Assignments (3 weeks)')).toBeTruthy();
    expect(
      within(dialog).getByText(/^Each week's assignment is given to every class you save for\./),
    ).toBeTruthy();
    const rows = [
      [
        /^Week 1 assignment /,
        'Week 1 assignment — 1 question, 5 marks · this week has ended, so none will be made',
        false,
      ],
      [
        /^Week 3 assignment/,
        `Week 3 assignment: Photosynthesis in plants — 2 questions, 10 marks · opens ${day(2025, 9, 22)}, due ${day(2025, 9, 26)}`,
        true,
      ],
      [
        /^Week 4 assignment/,
        'Week 4 assignment — 1 question, 5 marks · after the term ends, so none will be made',
        false,
      ],
    ] as const;
    for (const [name, text, open] of rows) {
      const tick = box(dialog, name);
      expect([tick.parentElement?.textContent, tick.checked, tick.disabled]).toEqual([
        text,
        open,
        !open,
      ]);
    }
    expect(
      within(dialog).getByText(
        'Which gas do plants take in? (multiple choice: Oxygen / Carbon dioxide / Nitrogen / Helium)',
      ),
    ).toBeTruthy();
    expect(within(dialog).getByText('Why are leaves green? (short answer)')).toBeTruthy();

    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    await until(async () => (await importRequests()).length === 1);
    const [sent] = await importRequests();
    expect(sent.weeks.map((w: any) => [w.weekNumber, w.assignment?.title ?? null])).toEqual([
      [1, null],
      [3, 'Week 3 assignment: Photosynthesis in plants'],
      [4, null],
    ]);
    expect(sent.weeks[1].assignment.questions).toEqual([
      {
        question: 'Which gas do plants take in?',
        questionType: 'MCQ',
        options: ['Oxygen', 'Carbon dioxide', 'Nitrogen', 'Helium'],
      },
      { question: 'Why are leaves green?', questionType: 'SHORT_ANSWER', options: [] },
    ]);
    await until(async () => (await assignmentsAt(s)).length === 1);
    const [made] = await assignmentsAt(s);
    expect(made).toMatchObject({
      title: 'Week 3 assignment: Photosynthesis in plants',
      weekNumber: 3,
      totalPoints: 10,
      opensAt: new Date(2025, 8, 22).toISOString(),
      dueDate: new Date(2025, 8, 26, 23, 59).toISOString(),
    });
  });

  test('an unticked week is saved without its assignment', async () => {
    await clockAt(MON_15_SEP);
    const s = await school({ terms: [SEPTEMBER_TERM('2025-12-19')] });
    const { world, dialog } = await openUpload(s);
    await readFile(dialog, '/home/ada/biology.docx', await docx(WEEKS.slice(2)));
    fireEvent.click(box(dialog, /^Week 4 assignment/));
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    await until(toastSaid(world, '2 notes saved, 1 assignment made.'));
    expect((await assignmentsAt(s)).map((a) => a.weekNumber)).toEqual([3]);
  });

  test('a term without dates makes no assignments and says why', async () => {
    const s = await school({
      terms: [{ id: ID.term, session: ID.session, name: 'First Term' }],
    });
    const { world, dialog } = await openUpload(s);
    await readFile(dialog, '/home/ada/biology.docx', await docx(WEEKS.slice(2)));
    expect(
      within(dialog).getByText(
        "First Term has no start and end dates yet, so no assignments will be made. Ask the admin to set the term's dates, then upload again.",
      ),
    ).toBeTruthy();
    const tick = box(dialog, /^Week 3 assignment/);
    expect([tick.parentElement?.textContent, tick.checked, tick.disabled]).toEqual([
      'Week 3 assignment: Photosynthesis in plants — 2 questions, 10 marks',
      false,
      true,
    ]);
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    await until(toastSaid(world, '2 notes saved.'));
    const [sent] = await importRequests();
    expect(sent.weeks.map((w: any) => w.assignment)).toEqual([null, null]);
    expect(await assignmentsAt(s)).toEqual([]);
  });
});

describe('saving an upload', { timeout: 180_000 }, () => {
  const FILE = [
    'Week 3',
    'Topic: Fractions',
    '1. What is a half of ten?',
    'Week 4',
    '1. What is a third of nine?',
    'Week 5',
    'Decimals',
  ];

  test('the toast counts notes saved, kept and assignments made; saved notes are stored clean', async () => {
    await clockAt(MON_15_SEP);
    const s = await school({
      terms: [SEPTEMBER_TERM('2025-12-19')],
      notes: [{ weekNumber: 5, content: '<p>Written by hand</p>' }],
    });
    const { world, dialog } = await openUpload(s);
    const file = await docx(FILE);
    await readFile(dialog, '/home/ada/maths.docx', file);
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    const said = '2 notes saved, 1 left as it was (already written), 2 assignments made.';
    await until(toastSaid(world, said));
    expect(world.toasts.find(([, m]) => m === said)?.[0]).toBe('success');
    const held = await serverNotes(s);
    expect(held.map((n) => [n.weekNumber, n.content]).sort()).toEqual([
      [3, '<p>Topic: Fractions</p><p>1. What is a half of ten?</p>'],
      [4, '<p>1. What is a third of nine?</p>'],
      [5, '<p>Written by hand</p>'],
    ]);
    for (const n of held.filter((x) => x.weekNumber !== 5))
      expect(await DB.get('lesson_notes', n.id)).toMatchObject({
        weekNumber: n.weekNumber,
        attachment: { fileName: 'maths.docx' },
      });
    expect(await DB.getPendingChanges('lesson_notes', 10)).toEqual([]);
    await screen.findByRole('button', { name: /Week 4/ });

    fireEvent.click(screen.getByRole('button', { name: 'Upload PDF or Word file' }));
    const again = screen.getByRole('dialog', { name: 'Upload a lesson note' });
    await readFile(again, '/home/ada/maths.docx', file);
    fireEvent.click(within(again).getByRole('button', { name: 'Save' }));
    const kept = '0 notes saved, 3 left as they were (already written), 2 assignments already set.';
    await until(toastSaid(world, kept));
    expect(world.toasts.find(([, m]) => m === kept)?.[0]).toBe('warning');
    expect(await assignmentsAt(s)).toHaveLength(2);
  });

  test("the server's word on assignments it did not make follows as a warning", async () => {
    // The server's clock is a fortnight ahead: week 3 has ended there, not here.
    await clockAt(MON_15_SEP, 14 * 86_400_000);
    const s = await school({ terms: [SEPTEMBER_TERM('2025-12-19')] });
    const { world, dialog } = await openUpload(s);
    await readFile(dialog, '/home/ada/maths.docx', await docx(FILE));
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    await until(toastSaid(world, '3 notes saved, 1 assignment made.'));
    const note = 'No assignment was made for week 3: ended or after the term.';
    await until(toastSaid(world, note));
    expect(world.toasts.find(([, m]) => m === note)?.[0]).toBe('warning');
  });

  test('a refused save stays in the dialog with the reason', async () => {
    const s = await school();
    const { dialog } = await openUpload(s);
    await readFile(dialog, '/home/ada/maths.docx', await docx(FILE));
    await suite.server.control('POST', '/fail', {
      operation: 'ImportLessonNotes',
      code: 'BAD_USER_INPUT',
      message: 'That class is closed.',
    });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    await until(shows('That class is closed.'));
    expect(within(dialog).getByRole('button', { name: 'Save' })).toBeTruthy();
    expect(await serverNotes(s)).toEqual([]);
  });

  test('only ticked classes are saved for; none ticked cannot be saved', async () => {
    const s = await school({ moreSections: [{ id: ID.jss1b, class: ID.jss1, section: 'B' }] });
    const { dialog } = await openUpload(s);
    await readFile(dialog, '/home/ada/maths.docx', await docx(FILE));
    const a = within(dialog).getByRole('checkbox', { name: /A$/ }) as HTMLInputElement;
    const b = within(dialog).getByRole('checkbox', { name: /B$/ }) as HTMLInputElement;
    expect([a.checked, b.checked]).toEqual([true, false]);
    fireEvent.click(a);
    expect(
      (within(dialog).getByRole('button', { name: 'Save' }) as HTMLButtonElement).disabled,
    ).toBe(true);
    fireEvent.click(b);
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    await until(async () => (await serverNotes(s)).length === 3);
    expect(new Set((await serverNotes(s)).map((n) => n.classSection.id))).toEqual(
      new Set([ID.jss1b]),
    );
  });
});

describe('filling the scheme from an upload', { timeout: 180_000 }, () => {
  test('empty weeks are offered with what the file says; filled and skipped weeks are told', async () => {
    await clockAt(MON_15_SEP);
    const s = await school({ terms: [SEPTEMBER_TERM('2025-12-19')] });
    await gql(
      s.ada.token,
      'mutation($i: GetOrCreateSchemeOfWorkInput!) { getOrCreateSchemeOfWork(input: $i) { id } }',
      { i: { subject: ID.maths, classGrade: 0, term: ID.term } },
    );
    const { world, dialog } = await openUpload(s);
    await readFile(
      dialog,
      '/home/ada/maths.docx',
      await docx([
        'Week 5',
        'Topic: Ratios',
        'Week 2',
        'Objective: count in twos',
        'Week 7',
        'Topic: Angles',
      ]),
    );
    expect(within(dialog).getByText('Fill the scheme of work (3 empty weeks)')).toBeTruthy();
    const topicOf = (n: number) =>
      within(dialog).getByLabelText(`Topic of week ${n}`) as HTMLInputElement;
    expect([topicOf(5).value, topicOf(2).value, topicOf(7).value]).toEqual([
      'Ratios',
      '',
      'Angles',
    ]);
    // Week 7 is filled from another computer while the dialog is open.
    await gql(
      s.ada.token,
      'mutation($i: FillSchemeWeeksInput!) { fillSchemeWeeks(input: $i) { filled } }',
      {
        i: {
          subject: ID.maths,
          classGrade: 0,
          term: ID.term,
          weeks: [{ weekNumber: 7, topic: 'Angles', objective: 'measure angles' }],
        },
      },
    );
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    await until(toastSaid(world, 'Scheme of work filled for weeks 2, 5.'));
    await until(toastSaid(world, 'Week 7 already has what was sent.'));
    const fills = await suite.server.requests('FillSchemeWeeks');
    expect((fills.at(-1)!.variables as any).input.weeks).toEqual([
      { weekNumber: 5, topic: 'Ratios', objective: '' },
      { weekNumber: 2, topic: '', objective: 'count in twos' },
      { weekNumber: 7, topic: 'Angles', objective: '' },
    ]);
  });
});
