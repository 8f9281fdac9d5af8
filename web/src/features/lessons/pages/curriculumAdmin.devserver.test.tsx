// @vitest-environment page
/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// The administrator's curriculum pages against the devserver: the review queue and a scheme's
// detail, the week conflict queue, and the topic library.
import { File as NodeFile } from 'node:buffer';
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { ApolloProvider } from '@apollo/client';
import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { describe, expect, test, vi } from 'vitest';
import { setSchool } from '@/ui/store';
import { channelRecorder } from '@test/support/channelRecorder';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { shows, until } from '@test/support/serverPageWorld';
import { OnlineFlagProvider } from '@/ui/data/onlineFlag';
import { AdminCurriculumLibrary } from './AdminCurriculumLibrary';
import { AdminSchemeOfWorkConflicts } from './AdminSchemeOfWorkConflicts';
import { AdminSchemeOfWorkDashboard } from './AdminSchemeOfWorkDashboard';

const suite = pageServerSuite();

const ID = {
  maths: 'c0ffee000000000000000301',
  science: 'c0ffee000000000000000302',
  civic: 'c0ffee000000000000000303',
  term: 'c0ffee000000000000000304',
};
const SUBJECTS = [
  { id: ID.maths, name: 'Mathematics' },
  { id: ID.science, name: 'Basic Science' },
  { id: ID.civic, name: 'Civic Education' },
];

async function school() {
  const seeded = await suite.server.seed({
    school: {
      email: 'office@school.test',
      password: 'adminpass',
      name: 'Hill Top',
      educationSystem: { classes: ['JSS 1', 'JSS 2'] },
    },
    teachers: [
      {
        email: 'ada@school.test',
        firstName: 'Ada',
        lastName: 'Obi',
        subjects: SUBJECTS.map((s) => ({ subject: s, classes: [0] })),
      },
      {
        email: 'ben@school.test',
        firstName: 'Ben',
        lastName: 'Eze',
        subjects: [{ subject: SUBJECTS[0], classes: [0] }],
      },
    ],
    records: {
      subjects: SUBJECTS,
      terms: [{ id: ID.term, name: 'First Term', start: '2027-01-04', end: '2027-01-17' }],
    },
  });
  const [ada, ben] = seeded.teachers;
  return { schoolId: seeded.school.id, admin: seeded.school.token, ada, ben };
}
type School = Awaited<ReturnType<typeof school>>;

async function gql(token: string, query: string, variables: object = {}) {
  const res = await fetch(`${suite.server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
    body: JSON.stringify({ query, variables }),
  });
  const body = (await res.json()) as { data: Record<string, any>; errors?: unknown[] };
  if (body.errors) throw new Error(JSON.stringify(body.errors));
  return Object.values(body.data)[0];
}

const openScheme = (token: string, subject: string) =>
  gql(
    token,
    `mutation($input: GetOrCreateSchemeOfWorkInput!) { getOrCreateSchemeOfWork(input: $input) {
      id displayName } }`,
    { input: { subject, classGrade: 0, term: ID.term } },
  );
const weeksOf = async (token: string, scheme: string) =>
  (
    await gql(
      token,
      `query($input: SchemeOfWorkWeekQueryInput!) { schemeOfWorkWeeks(input: $input) { items { id version } } }`,
      { input: { schemeOfWork: scheme } },
    )
  ).items as any[];
const signOff = (t: { id: string; token: string }, id: string) =>
  gql(
    t.token,
    'mutation($id: ID!, $t: ID!) { signOffSchemeOfWork(id: $id, teacherId: $t) { id } }',
    {
      id,
      t: t.id,
    },
  );
const saveWeek = (token: string, input: object) =>
  gql(
    token,
    'mutation($input: UpdateSchemeOfWorkWeekInput!) { updateSchemeOfWorkWeek(input: $input) { id version } }',
    {
      input,
    },
  );
const schemeStatus = async (s: School, id: string) =>
  (await gql(s.admin, 'query($id: ID!) { schemeOfWork(id: $id) { status } }', { id })).status;

/** Week 1 of a scheme edited by Ada and, from the same version, by Ben: a conflict. */
async function conflictIn(s: School, scheme: string) {
  const [week] = await weeksOf(s.ada.token, scheme);
  const topic = async (token: string, title: string) =>
    (
      await gql(
        token,
        'mutation($input: CreateCurriculumTopicInput!) { createCurriculumTopic(input: $input) { id } }',
        {
          input: { subject: ID.maths, classGrade: 0, title },
        },
      )
    ).id;
  const ratio = await topic(s.ada.token, 'Ratio');
  const area = await topic(s.ben.token, 'Area');
  await saveWeek(s.ada.token, {
    id: week.id,
    topics: [{ strand: null, topic: ratio }],
    activities: 'Ada drills',
    baseVersion: 1,
  });
  await saveWeek(s.ben.token, {
    id: week.id,
    topics: [{ strand: null, topic: area }],
    activities: 'Ben games',
    baseVersion: 1,
  });
  return week.id as string;
}

function mount(s: School, page: JSX.Element, handle = suite.client(s.admin)) {
  const channel = channelRecorder();
  channel.store.dispatch(
    setSchool({ id: s.schoolId, educationSystem: { classes: ['JSS 1', 'JSS 2'] } }),
  );
  render(
    <ApolloProvider client={handle.client}>
      <channel.wrapper>
        <OnlineFlagProvider online>
          <MemoryRouter>{page}</MemoryRouter>
        </OnlineFlagProvider>
      </channel.wrapper>
    </ApolloProvider>,
  );
  return channel;
}

describe('scheme of work review', { timeout: 180_000 }, () => {
  test('bulk approval takes the schemes without conflicts and names the one refused', async () => {
    const s = await school();
    const maths = await openScheme(s.ada.token, ID.maths);
    const science = await openScheme(s.ada.token, ID.science);
    const civic = await openScheme(s.ada.token, ID.civic);
    await conflictIn(s, maths.id);
    for (const id of [science.id, civic.id]) await signOff(s.ada, id);
    // The conflicted one reached the queue before its conflict.
    await suite.server.control('POST', '/edit', {
      store: 'schemes_of_work',
      id: maths.id,
      set: { status: 'PENDING_ADMIN_APPROVAL' },
    });
    const channel = mount(s, <AdminSchemeOfWorkDashboard />);
    await screen.findByText(maths.displayName);
    expect(screen.getByText('1 conflict')).toBeTruthy();
    expect(screen.queryByRole('checkbox', { name: `Select ${maths.displayName}` })).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Select all' }));
    fireEvent.click(screen.getByRole('button', { name: 'Approve 2 selected' }));
    const question = await screen.findByRole('alertdialog');
    expect(question.getAttribute('aria-label')).toBe(
      'Approve 2 schemes of work? Their new topics join the curriculum library and the teachers are told.',
    );
    // Civic Education is sent back elsewhere meanwhile.
    await suite.server.control('POST', '/edit', {
      store: 'schemes_of_work',
      id: civic.id,
      set: { status: 'DRAFT' },
    });
    fireEvent.click(within(question).getByRole('button', { name: 'Approve' }));
    await until(() =>
      channel.messages.includes('success: 1 scheme approved. The teachers have been told.'),
    );
    expect(channel.messages).toContain(
      `error: ${civic.displayName}: This scheme of work is not awaiting approval.`,
    );
    expect(
      (await suite.server.requests('ApproveSchemesOfWork')).map((r: any) => r.variables.ids),
    ).toEqual([[science.id, civic.id]]);
    expect(await schemeStatus(s, science.id)).toBe('APPROVED');
    await until(() => screen.queryByText(science.displayName) === null);
  });

  test('a week goes back with a comment, never a blank one', async () => {
    const s = await school();
    const civic = await openScheme(s.ada.token, ID.civic);
    await signOff(s.ada, civic.id);
    const channel = mount(s, <AdminSchemeOfWorkDashboard />);
    fireEvent.click(await screen.findByRole('button', { name: civic.displayName }));
    const detail = await screen.findByRole('region', { name: civic.displayName });
    await within(detail).findByText('Awaiting Approval');
    expect(within(detail).getByText('0 of 2 weeks completed')).toBeTruthy();
    fireEvent.click(
      within(within(detail).getByRole('article', { name: 'Week 2' })).getByRole('button', {
        name: 'Request Revision',
      }),
    );
    const dialog = screen.getByRole('dialog', { name: 'Request Revision' });
    expect((within(dialog).getByLabelText('Week') as HTMLInputElement).value).toBe('2');
    const send = within(dialog).getByRole('button', { name: 'Send Request' }) as HTMLButtonElement;
    fireEvent.change(within(dialog).getByLabelText('Comment'), { target: { value: '   ' } });
    expect(send.disabled).toBe(true);
    fireEvent.change(within(dialog).getByLabelText('Comment'), {
      target: { value: ' More practice ' },
    });
    fireEvent.click(send);
    await until(() =>
      channel.messages.includes('success: Sent back for changes. The teachers have been told.'),
    );
    expect(await schemeStatus(s, civic.id)).toBe('REVISION_REQUESTED');
    expect((await suite.server.requests('RequestSchemeOfWorkRevision'))[0].variables).toMatchObject(
      {
        input: { id: civic.id, week: 2, comment: 'More practice' },
      },
    );
    expect(screen.queryByRole('dialog')).toBeNull();
    await until(shows('No schemes awaiting review.'));
  });
});

describe('week conflicts', { timeout: 180_000 }, () => {
  test('polls every 30 s and settles a week from one version with fields of the other', async () => {
    const s = await school();
    const maths = await openScheme(s.ada.token, ID.maths);
    const weekId = await conflictIn(s, maths.id);
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    try {
      mount(s, <AdminSchemeOfWorkConflicts />);
      await screen.findByText('1 unresolved');
      const asked = async () => (await suite.server.requests('GetConflictWeeks')).length;
      expect(await asked()).toBe(1);
      await act(async () => vi.advanceTimersByTime(30_000));
      await until(async () => (await asked()) === 2);
      await act(async () => vi.advanceTimersByTime(30_000));
      await until(async () => (await asked()) === 3);
    } finally {
      vi.useRealTimers();
    }
    expect(screen.getByText(/^A: Ada Obi · /)).toBeTruthy();
    expect(screen.getByText(/^B: Ben Eze · /)).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: /Week 1/ }));
    const dialog = screen.getByRole('dialog', { name: 'Resolve Week 1 Conflict' });
    const apply = () =>
      within(dialog)
        .getAllByRole('button')
        .find((b) => /^(Apply|Pick)/.test(b.textContent ?? ''))!;
    expect(apply().textContent).toBe('Pick a version');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Use Version A' }));
    expect(apply().textContent).toBe('Apply Version A');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Version B Activities' }));
    fireEvent.click(within(dialog).getByRole('button', { name: 'Version B Topic(s)' }));
    fireEvent.click(within(dialog).getByRole('button', { name: 'Version A Topic(s)' }));
    expect(apply().textContent).toBe('Apply Merged Version (base A)');
    fireEvent.click(apply());
    await until(
      shows(
        'No open conflicts. Teachers are signed off and ready for review when their schemes hit you.',
      ),
    );
    expect((await suite.server.requests('ResolveSchemeOfWorkWeekConflict'))[0].variables).toEqual({
      input: {
        id: weekId,
        choice: 'FIRST',
        fieldChoices: { activities: 'SECOND' },
        resolvedById: s.schoolId,
        resolvedByModel: 'School',
      },
    });
    const [week] = await gql(
      s.admin,
      `query($input: SchemeOfWorkWeekQueryInput!) { schemeOfWorkWeeks(input: $input) { items {
        syncStatus activities topic { title } } } }`,
      { input: { schemeOfWork: maths.id } },
    ).then((p: any) => p.items);
    expect(week).toEqual({
      syncStatus: 'SYNCED',
      activities: 'Ben games',
      topic: { title: 'Ratio' },
    });
  });

  test('a conflict without two stored versions says so and offers nothing', async () => {
    const s = await school();
    const maths = await openScheme(s.ada.token, ID.maths);
    const [week] = await weeksOf(s.ada.token, maths.id);
    await suite.server.control('POST', '/edit', {
      store: 'scheme_of_work_weeks',
      id: week.id,
      set: { syncStatus: 'CONFLICT', conflictVersions: [] },
    });
    mount(s, <AdminSchemeOfWorkConflicts />);
    fireEvent.click(await screen.findByRole('button', { name: /Week 1/ }));
    const dialog = screen.getByRole('dialog', { name: 'Resolve Week 1 Conflict' });
    expect(
      within(dialog).getByText(
        'Conflict state malformed — expected two stored versions but found 0. Refresh or contact support.',
      ),
    ).toBeTruthy();
    expect(
      within(dialog)
        .getAllByRole('button')
        .map((b) => b.textContent),
    ).toEqual(['Close']);
  });
});

describe('the curriculum library', { timeout: 180_000 }, () => {
  test('sends only the chosen filters, takes only the latest answer, and adds a topic', async () => {
    const s = await school();
    await gql(
      s.admin,
      'mutation($input: CreateCurriculumTopicInput!) { createCurriculumTopic(input: $input) { id } }',
      {
        input: { subject: ID.maths, classGrade: 0, title: 'Area' },
      },
    );
    // The search "a" is answered only after the later "ar" has been.
    let release: () => void = () => undefined;
    const held = new Promise<void>((r) => (release = r));
    const slowFetch: typeof fetch = async (url, init) => {
      const body = JSON.parse(String(init?.body ?? '{}'));
      const answer = fetch(url, init);
      if (body.variables?.input?.search === 'a') await held;
      return answer;
    };
    const channel = mount(
      s,
      <AdminCurriculumLibrary subjects={SUBJECTS} />,
      suite.client(s.admin, { fetch: slowFetch }),
    );
    const topics = await screen.findByRole('region', { name: 'Topics' });
    await within(topics).findByText('Area');
    fireEvent.change(within(topics).getByLabelText('Status'), { target: { value: 'APPROVED' } });
    fireEvent.change(within(topics).getByLabelText('Search'), { target: { value: 'a' } });
    await within(topics).findByText('Updating topics…');
    fireEvent.change(within(topics).getByLabelText('Search'), { target: { value: 'ar' } });
    await until(() => within(topics).queryByText('Updating topics…') === null);
    const inputs = (await suite.server.requests('GetCurriculumTopics')).map(
      (r: any) => r.variables.input,
    );
    expect(inputs.slice(0, 2)).toEqual([{ limit: 100 }, { limit: 100, status: 'APPROVED' }]);
    expect(inputs.at(-1)).toEqual({ limit: 100, status: 'APPROVED', search: 'ar' });
    fireEvent.change(within(topics).getByLabelText('Search'), { target: { value: 'zzz' } });
    await within(topics).findByText('No curriculum topics match the current filters.');
    release();
    await act(() => new Promise((r) => setTimeout(r, 200)));
    expect(
      within(topics).getByText('No curriculum topics match the current filters.'),
    ).toBeTruthy();

    const add = screen.getByRole('region', { name: 'Add a topic' });
    fireEvent.change(within(add).getByLabelText('Add a topic — subject'), {
      target: { value: ID.maths },
    });
    fireEvent.change(within(add).getByLabelText('Class'), { target: { value: '0' } });
    fireEvent.change(within(add).getByLabelText('Topic title'), { target: { value: ' Ratios ' } });
    fireEvent.click(within(add).getByRole('button', { name: 'Add Topic' }));
    await until(() => channel.messages.includes('success: Added "Ratios".'));
    expect((within(add).getByLabelText('Topic title') as HTMLInputElement).value).toBe('');
    fireEvent.change(within(topics).getByLabelText('Search'), { target: { value: 'rat' } });
    const row = await within(topics).findByRole('listitem', { name: 'Ratios' });
    expect(within(row).getByText('Approved')).toBeTruthy();
    expect(within(row).getByText('Mathematics · JSS 1')).toBeTruthy();
  });

  test('says what an import may hold before anything is sent', async () => {
    const s = await school();
    mount(s, <AdminCurriculumLibrary subjects={SUBJECTS} />);
    await screen.findByText('No curriculum topics match the current filters.');
    fireEvent.click(screen.getByRole('button', { name: 'Bulk Import (CSV)' }));
    const dialog = screen.getByRole('dialog', { name: 'Bulk Import Curriculum Topics' });
    expect(
      within(dialog).getByText('At most 5,000 rows per import, each title at most 200 characters.'),
    ).toBeTruthy();
    fireEvent.change(within(dialog).getByLabelText('Subject'), { target: { value: ID.maths } });
    fireEvent.change(within(dialog).getByLabelText('Grade'), { target: { value: '0' } });
    const paste = (value: string) =>
      fireEvent.change(within(dialog).getByLabelText('CSV content'), { target: { value } });
    const importButton = (n: number) =>
      within(dialog).getByRole('button', { name: `Import ${n}` }) as HTMLButtonElement;
    paste(Array.from({ length: 5001 }, (_, i) => `Topic ${i}`).join('\n'));
    expect(within(dialog).getByRole('alert').textContent).toBe(
      'An import takes at most 5,000 topics; this one has 5,001. Split the file and import each part.',
    );
    expect(importButton(5001).disabled).toBe(true);
    paste(`Area\n${'x'.repeat(250)}, long`);
    expect(within(dialog).getByRole('alert').textContent).toBe(
      'Row 2: A topic title is at most 200 characters; this one has 250.',
    );
    expect(importButton(2).disabled).toBe(true);
    paste('Area\nVolume');
    expect(within(dialog).queryByRole('alert')).toBeNull();
    expect(importButton(2).disabled).toBe(false);
    expect(await suite.server.requests('BulkImportCurriculumTopics')).toEqual([]);
  });

  test('bulk rows from a CSV file a spreadsheet saved in Windows-1252 keep their accents', async () => {
    const s = await school();
    mount(s, <AdminCurriculumLibrary subjects={SUBJECTS} />);
    await screen.findByText('No curriculum topics match the current filters.');
    fireEvent.click(screen.getByRole('button', { name: 'Bulk Import (CSV)' }));
    const dialog = screen.getByRole('dialog', { name: 'Bulk Import Curriculum Topics' });
    const bytes = readFileSync(
      resolve(
        dirname(fileURLToPath(import.meta.url)),
        '../../../../test/fixtures/csv/topics-windows-1252.csv',
      ),
    );
    fireEvent.change(within(dialog).getByLabelText('Upload .csv (or paste below)'), {
      // Node's File, which has the arrayBuffer() of the web view's: the test window's has none.
      target: { files: [new NodeFile([bytes], 'topics.csv', { type: 'text/csv' })] },
    });
    await until(() => !!within(dialog).queryByText('2 valid rows ready to import.'));
    fireEvent.change(within(dialog).getByLabelText('Subject'), { target: { value: ID.maths } });
    fireEvent.change(within(dialog).getByLabelText('Grade'), { target: { value: '0' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Import 2' }));
    await until(() => screen.queryByRole('dialog') === null);
    const [sent] = await suite.server.requests('BulkImportCurriculumTopics');
    expect((sent.variables as any).input.topics).toEqual([
      { title: 'Adéolá’s café', objective: 'count the change' },
      // The first comma splits a row and quotes are plain characters.
      { title: 'Crème brûlée', objective: '“share” a recipe' },
    ]);
  });

  test('bulk rows from pasted text, and the national list', async () => {
    const s = await school();
    const channel = mount(s, <AdminCurriculumLibrary subjects={SUBJECTS} />);
    await screen.findByText('No curriculum topics match the current filters.');
    fireEvent.click(screen.getByRole('button', { name: 'Bulk Import (CSV)' }));
    const dialog = screen.getByRole('dialog', { name: 'Bulk Import Curriculum Topics' });
    fireEvent.change(within(dialog).getByLabelText('CSV content'), {
      target: {
        value:
          'Title,Objective\r\nRatios, compare two quantities\r\nPercentages\r\n,no title\r\n"Area, perimeter",x',
      },
    });
    expect(within(dialog).getByText('3 valid rows ready to import.')).toBeTruthy();
    const importButton = within(dialog).getByRole('button', {
      name: 'Import 3',
    }) as HTMLButtonElement;
    expect(importButton.disabled).toBe(true);
    fireEvent.change(within(dialog).getByLabelText('Subject'), { target: { value: ID.maths } });
    fireEvent.change(within(dialog).getByLabelText('Grade'), { target: { value: '0' } });
    fireEvent.click(importButton);
    await until(() => screen.queryByRole('dialog') === null);
    expect((await suite.server.requests('BulkImportCurriculumTopics'))[0].variables).toMatchObject({
      input: {
        school: s.schoolId,
        subject: ID.maths,
        classGrade: 0,
        topics: [
          { title: 'Ratios', objective: 'compare two quantities' },
          { title: 'Percentages' },
          { title: '"Area', objective: 'perimeter",x' },
        ],
      },
    });
    await screen.findByRole('listitem', { name: '"Area' });

    const national = screen.getByRole('region', { name: 'Import national curriculum' });
    fireEvent.change(within(national).getByLabelText('Import national curriculum — subject'), {
      target: { value: ID.civic },
    });
    fireEvent.change(within(national).getByLabelText('Class'), { target: { value: '0' } });
    fireEvent.click(within(national).getByRole('button', { name: 'Import' }));
    await until(() =>
      channel.messages.includes(
        'success: 1 topics from the national curriculum are now in your library for Civic Education — JSS 1.',
      ),
    );
    fireEvent.change(within(national).getByLabelText('Class'), { target: { value: '1' } });
    fireEvent.click(within(national).getByRole('button', { name: 'Import' }));
    await until(() =>
      channel.messages.includes(
        'info: No national curriculum found for Civic Education — JSS 2. Use Bulk Import (CSV) instead.',
      ),
    );
  });
});
