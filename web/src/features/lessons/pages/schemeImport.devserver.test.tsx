// @vitest-environment page
/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// "Import Scheme of Work" against the devserver: a scheme opened by subject, class and term, a
// workbook picked through the host's dialog and read on this computer, its weeks corrected and
// imported; the national template tried first; a reading held past its time limit.
import * as XLSX from '@e965/xlsx';
import { ApolloProvider } from '@apollo/client';
import { fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { bytesToBase64 } from '@/platform/files';
import { OnlineFlagProvider } from '@/ui/data/onlineFlag';
import { setSchool } from '@/ui/store';
import { answeredHost } from '@test/support/answeredHost';
import { channelRecorder } from '@test/support/channelRecorder';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { shows, until } from '@test/support/serverPageWorld';
import { IMPORT_DRAFT_KEY } from '../hooks/useSchemeImport';
import { timedSchemeParser } from '../schemeImport/parseInWorker';
import { AdminSchemeOfWorkImport } from './AdminSchemeOfWorkImport';

const suite = pageServerSuite();

const ID = {
  maths: 'c0ffee000000000000000701',
  english: 'c0ffee000000000000000702',
  term: 'c0ffee000000000000000703',
  session: 'c0ffee000000000000000704',
};

/** The host's file dialog and file reads answered here; every other command (SQL) goes on. */
const answered = answeredHost();
const host = {
  ...answered,
  /** The file the dialog answers with (none: the dialog is cancelled). */
  pick(path: string | null, bytes = new Uint8Array()) {
    answered.on('plugin:dialog|open', () => path);
    answered.on('plugin:fs|read_file', (args) => {
      if (args?.path !== path) throw new Error(`forbidden path: ${String(args?.path)}`);
      return bytesToBase64(bytes);
    });
  },
};
beforeEach(() => {
  localStorage.clear();
  host.install();
});
afterEach(() => {
  host.restore();
  vi.restoreAllMocks();
});

function workbook(rows: string[][]): Uint8Array {
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(rows), 'Scheme');
  return new Uint8Array(XLSX.write(book, { type: 'array', bookType: 'xlsx' }) as ArrayBuffer);
}

/** Four teaching weeks of English, three strands each but for a revision cell and a break. */
const ENGLISH = workbook([
  ['JSS 1 English Studies — First Term', '', '', ''],
  ['Week', 'Speech Work', 'Grammar', 'Reading'],
  ['1', 'Vowels', 'Nouns', 'Stories'],
  ['2', 'Consonants', 'Revision', ''],
  ['3 & 4', 'Stress', 'Verbs', ''],
  ['Mid-term break', '', '', ''],
]);

async function school() {
  const seeded = await suite.server.seed({
    school: {
      email: 'office@school.test',
      password: 'adminpass',
      name: 'Hill Top',
      educationSystem: { classes: ['JSS 1', 'JSS 2'] },
    },
    records: {
      subjects: [
        { id: ID.maths, name: 'Mathematics' },
        { id: ID.english, name: 'English Studies' },
      ],
      // Twelve weeks.
      terms: [{ id: ID.term, name: 'First Term', start: '2027-01-04', end: '2027-03-28' }],
    },
  });
  await DB.bulkPut(
    'subjects',
    [
      { id: ID.maths, name: 'Mathematics' },
      { id: ID.english, name: 'English Studies' },
    ] as never,
    { queue: false },
  );
  await DB.put(
    'sessions',
    { id: ID.session, year: 2027, termIds: [ID.term], currentTerm: 0 } as never,
    { queue: false },
  );
  await DB.put(
    'terms',
    { id: ID.term, name: 'First Term', sessionId: ID.session, start: '2027-01-04' } as never,
    { queue: false },
  );
  return { schoolId: seeded.school.id, admin: seeded.school.token };
}
type School = Awaited<ReturnType<typeof school>>;

function mount(s: School, page = <AdminSchemeOfWorkImport />) {
  const channel = channelRecorder();
  channel.store.dispatch(
    setSchool({
      id: s.schoolId,
      sessionId: ID.session,
      educationSystem: { classes: ['JSS 1', 'JSS 2'] },
    }),
  );
  render(
    <ApolloProvider client={suite.client(s.admin).client}>
      <channel.wrapper>
        <OnlineFlagProvider online>
          <MemoryRouter>{page}</MemoryRouter>
        </OnlineFlagProvider>
      </channel.wrapper>
    </ApolloProvider>,
  );
  return channel;
}

const select = (label: string, value: string) =>
  fireEvent.change(screen.getByLabelText(label), { target: { value } });

async function openScheme(subject: string) {
  await until(() => screen.queryByRole('option', { name: 'English Studies' }) !== null);
  await until(() => screen.queryByRole('option', { name: 'First Term' }) !== null);
  select('Subject', subject);
  select('Class', '0');
  select('Term', ID.term);
  fireEvent.click(screen.getByRole('button', { name: 'Open Scheme' }));
}

async function weeksOf(s: School) {
  const res = await fetch(`${suite.server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${s.admin}` },
    body: JSON.stringify({
      query: `query($input: SchemeOfWorkQueryInput!) { schemeOfWorks(input: $input) { items { id } } }`,
      variables: { input: { limit: 5 } },
    }),
  });
  const scheme = ((await res.json()) as any).data.schemeOfWorks.items[0].id;
  const weeks = await fetch(`${suite.server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${s.admin}` },
    body: JSON.stringify({
      query: `query($input: SchemeOfWorkWeekQueryInput!) { schemeOfWorkWeeks(input: $input) {
        items { weekNumber objective topics { strand topic { title } } } } }`,
      variables: { input: { schemeOfWork: scheme, limit: 100 } },
    }),
  });
  return ((await weeks.json()) as any).data.schemeOfWorkWeeks.items as any[];
}

const chooseButton = () =>
  screen.getByRole('button', { name: /Choose PDF, Word or Excel document/ });

describe('Import Scheme of Work', { timeout: 180_000 }, () => {
  test('a workbook read, corrected and imported once; the same again applies nothing', async () => {
    const s = await school();
    const channel = mount(s);
    await openScheme(ID.english);
    await screen.findByText('English Studies — Grade 0 — First Term');
    expect(
      (await suite.server.requests('GetOrCreateSchemeOfWork')).map((r: any) => r.variables.input),
    ).toEqual([{ subject: ID.english, classGrade: 0, term: ID.term }]);

    localStorage.setItem(IMPORT_DRAFT_KEY, '{"stale":true}');
    host.pick('/home/office/Documents/English.xlsx', ENGLISH);
    fireEvent.click(chooseButton());
    await screen.findByText('English.xlsx — 8 topics across 4 weeks');
    const weeks = screen.getByRole('list', { name: 'Weeks found' });
    expect(
      within(weeks)
        .getAllByText(/^Week \d$/)
        .map((e) => e.textContent),
    ).toEqual(['Week 1', 'Week 2', 'Week 3', 'Week 4']);
    expect(screen.getByLabelText('Week 2 Speech Work title')).toHaveProperty('value', 'Consonants');
    expect(screen.queryByLabelText('Week 2 Grammar title')).toBeNull();
    expect(screen.queryByText(/A PDF's table is rebuilt/)).toBeNull();

    fireEvent.change(screen.getByLabelText('Week 1 Reading title'), {
      target: { value: 'Short stories' },
    });
    const week4 = screen.getAllByText('Week 4')[0].closest('li')!;
    fireEvent.click(within(week4).getAllByTitle('Remove this strand from the import')[1]);
    expect(screen.getByText('English.xlsx — 7 topics across 4 weeks')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Import 7 Topics' }));
    await until(() => channel.messages.includes('success: Imported 4 weeks.'));
    expect(localStorage.getItem(IMPORT_DRAFT_KEY)).toBeNull();
    await until(shows('Choose PDF, Word or Excel document'));

    const stored = await weeksOf(s);
    expect(
      stored
        .filter((w) => w.topics.length)
        .map((w) => [w.weekNumber, w.topics.map((t: any) => `${t.strand}: ${t.topic.title}`)]),
    ).toEqual([
      [1, ['Speech Work: Vowels', 'Grammar: Nouns', 'Reading: Short stories']],
      [2, ['Speech Work: Consonants']],
      [3, ['Speech Work: Stress', 'Grammar: Verbs']],
      [4, ['Speech Work: Stress']],
    ]);

    fireEvent.click(chooseButton());
    await screen.findByText('English.xlsx — 8 topics across 4 weeks');
    fireEvent.click(screen.getByRole('button', { name: 'Import 8 Topics' }));
    await until(() =>
      channel.messages.includes(
        'info: Nothing was applied — the scheme may already have content, or every row was excluded as non-teaching.',
      ),
    );
  });

  test('typed columns must start with the week; a refused import keeps the review', async () => {
    const s = await school();
    const channel = mount(s);
    await openScheme(ID.english);
    await screen.findByText('English Studies — Grade 0 — First Term');
    host.pick('/home/office/English.xlsx', ENGLISH);
    fireEvent.change(screen.getByLabelText(/^Columns \(optional\)/), {
      target: { value: 'Topic,Week' },
    });
    fireEvent.click(chooseButton());
    await screen.findByText(
      'The first column must be "Week" (e.g. "Week,Topic,Content"), or leave the box empty.',
    );
    expect(host.commands()).toEqual([]);

    fireEvent.change(screen.getByLabelText(/^Columns \(optional\)/), {
      target: { value: ' week , Grammar ,, ' },
    });
    fireEvent.click(chooseButton());
    await screen.findByText('English.xlsx — 3 topics across 4 weeks');
    expect(host.commands()).toEqual(['plugin:dialog|open', 'plugin:fs|read_file']);
    expect(host.callsOf('plugin:dialog|open')).toEqual([
      {
        options: {
          multiple: false,
          filters: [
            { name: 'Scheme of Work Document', extensions: ['pdf', 'docx', 'xlsx', 'xls', 'csv'] },
          ],
        },
      },
    ]);
    fireEvent.change(screen.getByLabelText('Week 1 Grammar title'), { target: { value: '  ' } });
    fireEvent.click(screen.getByRole('button', { name: 'Import 3 Topics' }));
    await until(() => channel.messages.includes('error: Week 1: every topic needs a title.'));
    expect(screen.getByText('English.xlsx — 3 topics across 4 weeks')).toBeTruthy();
    expect((await weeksOf(s)).every((w) => w.topics.length === 0)).toBe(true);

    localStorage.setItem(IMPORT_DRAFT_KEY, 'x');
    fireEvent.click(screen.getByRole('button', { name: 'Choose a different document' }));
    await until(shows('Choose PDF, Word or Excel document'));
    expect(localStorage.getItem(IMPORT_DRAFT_KEY)).toBeNull();
  });

  test('the national template first, and a document the parser refuses', async () => {
    const s = await school();
    const channel = mount(s);
    await openScheme(ID.english);
    await screen.findByText('English Studies — Grade 0 — First Term');
    fireEvent.click(screen.getByRole('button', { name: 'Try National Curriculum Template First' }));
    await until(() =>
      channel.messages.includes(
        'success: Filled 2 weeks from the national curriculum — no upload needed.',
      ),
    );

    host.pick('C:\\Users\\office\\scheme.DOC', new Uint8Array([1, 2]));
    fireEvent.click(chooseButton());
    await screen.findByText(
      "Old .doc files can't be read. Open it in Word, choose Save As and pick .docx.",
    );
    expect(chooseButton()).toBeTruthy();
    vi.spyOn(console, 'error').mockImplementation(() => {});

    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    await openScheme(ID.maths);
    await screen.findByText('Mathematics — Grade 0 — First Term');
    fireEvent.click(screen.getByRole('button', { name: 'Try National Curriculum Template First' }));
    await until(() =>
      channel.messages.includes(
        'success: Filled 4 weeks from the national curriculum — no upload needed.',
      ),
    );
    fireEvent.click(screen.getByRole('button', { name: 'Try National Curriculum Template First' }));
    await until(() =>
      channel.messages.includes(
        'error: The national template fills only a scheme whose weeks are all empty.',
      ),
    );
  });

  test('a reading held past its time limit ends in the error and offers the prompt again', async () => {
    const s = await school();
    const failed = vi.spyOn(console, 'error').mockImplementation(() => {});
    const parse = timedSchemeParser({ limitMs: 50, read: () => new Promise(() => {}) });
    mount(s, <AdminSchemeOfWorkImport parse={parse} />);
    host.pick('/tmp/slow.xlsx', ENGLISH);
    await until(() => screen.queryByRole('option', { name: 'English Studies' }) !== null);
    fireEvent.click(chooseButton());
    await screen.findByText('Could not read this document.');
    expect(chooseButton()).toBeTruthy();
    expect(failed.mock.calls.map((c) => c[0])).toContain('[SchemeOfWorkImportPanel] parse failed:');
  });
});
