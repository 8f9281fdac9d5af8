// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { describe, expect, it } from 'vitest';
import { DB } from '@/db';
import { GET_ASSIGNMENT } from '../api/assignmentDocuments';
import { adminSyncConfigs } from '@/sync/operations/library';
import { setSchool } from '@/ui/store/schoolSlice';
import { REMOVE_AFTER_PRINT_MS, type PrintFrameDeps } from '@/ui/printing';
import { hookWorld, type HeldClient, type HookWorld } from '@test/support/hookHarness';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { until } from '@test/support/serverPageWorld';
import { blobBytes } from '@test/support/blobBytes';
import { csvFileName } from '../model/assignmentsExport';
import { AdminAssignments } from './AdminAssignments';
import { watchNewDownloads } from '@test/support/newDownloads';

const suite = pageServerSuite();

const CLASS = 'c3000000000000000000000a';
const SEC = 'a3000000000000000000000a';
const MATHS = 'b3000000000000000000000a';
const ENGLISH = 'b3000000000000000000000b';
const GRACE = 'e3000000000000000000000a';
const TUNDE = 'e3000000000000000000000b';
const HOUR = 3_600_000;

type Row = Record<string, unknown>;

interface Seeded {
  token: string;
  schoolId: string;
}

async function seed(serverAssignments: Row[] = []): Promise<Seeded> {
  const seeded = await suite.server.seed({
    teachers: [
      {
        id: GRACE,
        email: 'grace@school.test',
        password: 'teacherpass1',
        firstName: 'Grace',
        lastName: 'Eze',
      },
      {
        id: TUNDE,
        email: 'tunde@school.test',
        password: 'teacherpass1',
        firstName: 'Tunde',
        lastName: 'Ade',
      },
    ],
    records: {
      classes: [{ id: CLASS, name: 'jss 1', classNum: 0, sections: [SEC] }],
      class_sections: [{ id: SEC, class: CLASS, section: 'A' }],
      subjects: [
        { id: MATHS, name: 'Mathematics' },
        { id: ENGLISH, name: 'English' },
      ],
      assignments: serverAssignments,
    },
  });
  const schoolId = seeded.school.id;
  await DB.put('classes', { id: CLASS, schoolId, name: 'jss 1', classNum: 0 } as never, {
    queue: false,
  });
  await DB.put('class_sections', { id: SEC, schoolId, classId: CLASS, section: 'A' } as never, {
    queue: false,
  });
  await DB.put('subjects', { id: MATHS, schoolId, name: 'Mathematics' } as never, { queue: false });
  await DB.put('subjects', { id: ENGLISH, schoolId, name: 'English' } as never, { queue: false });
  await DB.put(
    'teachers',
    {
      id: GRACE,
      schoolId,
      firstName: 'Grace',
      lastName: 'Eze',
      email: 'grace@school.test',
      role: 'teacher',
    } as never,
    { queue: false },
  );
  await DB.put(
    'teachers',
    {
      id: TUNDE,
      schoolId,
      firstName: 'Tunde',
      lastName: 'Ade',
      email: 'tunde@school.test',
      role: 'teacher',
    } as never,
    { queue: false },
  );
  return { token: seeded.school.token, schoolId };
}

/** Local rows as a pull leaves them. */
async function local(schoolId: string, rows: Row[]) {
  for (const row of rows)
    await DB.put(
      'assignments',
      { schoolId, classId: SEC, subjectId: MATHS, teacherId: GRACE, ...row } as never,
      { queue: false },
    );
}

function mount(
  seeded: Seeded,
  { online, now, printDeps }: { online: boolean; now?: () => number; printDeps?: PrintFrameDeps },
): HookWorld {
  const handle = suite.client(seeded.token, { offline: !online });
  const world = hookWorld({
    online,
    client: handle.client as unknown as HeldClient,
    auth: { id: seeded.schoolId, type: 'admin' },
    configs: adminSyncConfigs().filter((c) =>
      ['assignments', 'teachers', 'subjects', 'class_sections', 'classes'].includes(c.storeName),
    ),
  });
  world.store.dispatch(setSchool({ id: seeded.schoolId, name: 'Hilltop <College>' } as never));
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter>
          <AdminAssignments now={now} printDeps={printDeps} />
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return world;
}

const rowNames = () =>
  screen
    .queryAllByRole('row')
    .map((r) => r.getAttribute('aria-label'))
    .filter(Boolean)
    .sort();
const cellsOf = (row: string) =>
  within(screen.getByRole('row', { name: row }))
    .getAllByRole('cell')
    .map((c) => c.textContent);
/** Neither the engine nor the page's own sync is running. */
const idle = (world: HookWorld) =>
  !world.engine().isSyncing() && !!screen.queryByRole('button', { name: /↻ Sync/ });
const counter = (label: string) =>
  screen.getByText(label).parentElement?.firstElementChild?.textContent;
const choose = (label: string, value: string) =>
  fireEvent.change(screen.getByLabelText(label), { target: { value } });
const localDay = (t: number) => {
  const d = new Date(t);
  const two = (n: number) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
};

describe('the administrator assignment overview', { timeout: 90_000 }, () => {
  it('narrows at once by status then teacher, and by a one-day due range', async () => {
    const seeded = await seed();
    // Noon today, so "earlier today" and "later today" stay on the same local day.
    const noon = new Date();
    noon.setHours(12, 0, 0, 0);
    const now = () => noon.getTime();
    await local(seeded.schoolId, [
      {
        id: 'a1',
        title: 'Fractions',
        status: 'PUBLISHED',
        dueDate: new Date(noon.getTime() - 3 * HOUR).toISOString(),
      },
      {
        id: 'a2',
        title: 'Essay plan',
        status: 'PUBLISHED',
        teacherId: TUNDE,
        subjectId: ENGLISH,
        dueDate: new Date(noon.getTime() + 11 * HOUR).toISOString(),
      },
      {
        id: 'a3',
        title: 'Decimals',
        status: 'DRAFT',
        dueDate: new Date(noon.getTime() + 36 * HOUR).toISOString(),
      },
      {
        id: 'a4',
        title: 'Poems',
        status: 'CLOSED',
        teacherId: TUNDE,
        dueDate: new Date(noon.getTime() - 30 * HOUR).toISOString(),
      },
    ]);
    mount(seeded, { online: false, now });
    await until(() => rowNames().length === 4);
    expect(screen.getByText('4 results')).toBeTruthy();

    // Published earlier today: overdue in the counter and in its row; later today is not.
    await until(() => counter('⚠ Overdue') === '1');
    expect(
      within(screen.getByRole('row', { name: 'Fractions' })).queryByText('Overdue'),
    ).toBeTruthy();
    expect(
      within(screen.getByRole('row', { name: 'Essay plan' })).queryByText('Overdue'),
    ).toBeNull();
    expect(counter('📋 Total Assignments')).toBe('4');
    expect(counter('🚀 Published')).toBe('2');

    choose('Status', 'PUBLISHED');
    await until(() => rowNames().join() === 'Essay plan,Fractions');
    choose('Teacher', TUNDE);
    await until(() => rowNames().join() === 'Essay plan');
    choose('Status', '');
    await until(() => rowNames().join() === 'Essay plan,Poems');

    choose('Teacher', '');
    const today = localDay(noon.getTime());
    fireEvent.change(screen.getByLabelText('Due from'), { target: { value: today } });
    fireEvent.change(screen.getByLabelText('Due to'), { target: { value: today } });
    await until(() => rowNames().join() === 'Essay plan,Fractions');
    expect(screen.getByText('2 results')).toBeTruthy();
  });

  it('draws each bar against the largest count', async () => {
    const seeded = await seed();
    await local(seeded.schoolId, [
      { id: 'b1', title: 'One', status: 'DRAFT' },
      { id: 'b2', title: 'Two', status: 'DRAFT' },
      { id: 'b3', title: 'Three', status: 'DRAFT', teacherId: TUNDE, subjectId: ENGLISH },
      { id: 'b4', title: 'Four', status: 'DRAFT' },
    ]);
    mount(seeded, { online: false });
    await until(() => rowNames().length === 4);
    fireEvent.click(screen.getByRole('tab', { name: '📊 Analytics' }));
    const teachers = within(screen.getByRole('region', { name: 'Assignments per Teacher' }));
    await until(() => teachers.queryAllByTestId('bar').length === 2);
    const widths = teachers.getAllByTestId('bar').map((b) => (b as HTMLElement).style.width);
    expect(widths).toEqual(['100%', `${(1 / 3) * 100}%`]);
    expect(teachers.getAllByRole('listitem')[0].textContent).toContain('Grace Eze');
    expect(teachers.getAllByRole('listitem')[1].textContent).toContain('Tunde Ade');
  });

  it('saves the rows shown as a formula-safe CSV named for today in the downloads tray', async () => {
    const seeded = await seed();
    await local(seeded.schoolId, [
      { id: 'c1', title: 'Say "hi"', status: 'DRAFT', totalPoints: 10 },
      { id: 'c2', title: '=SUM(A1)', status: 'PUBLISHED', dueDate: '2031-05-04T09:00:00.000Z' },
    ]);
    const tray = watchNewDownloads();
    try {
      mount(seeded, { online: false });
      await until(() => rowNames().length === 2);
      fireEvent.click(screen.getByRole('button', { name: /CSV/ }));
      await until(() => !!tray.named(csvFileName(new Date())));
      const item = tray.named(csvFileName(new Date()))!;
      const text = new TextDecoder().decode(await blobBytes(item.blob!)).replace(/^\uFEFF/, '');
      const [header, ...lines] = text.split('\r\n');
      expect(header).toBe(
        'Title,Type,Status,Subject,Teacher,Class,Term,Due Date,Total Points,Submissions,Graded,Avg Score (%)',
      );
      expect(lines.find((l) => l.startsWith('"Say'))).toBe(
        '"Say ""hi""",HOMEWORK,DRAFT,Mathematics,Grace Eze,Jss 1 A,,,10,0,0,',
      );
      expect(lines.find((l) => l.includes('SUM'))).toMatch(
        /^'=SUM\(A1\),HOMEWORK,PUBLISHED,.*,2031-05-04,/,
      );
    } finally {
      tray.stop();
    }
  });

  it('prints the report with every value as text, after the layout delay', async () => {
    const seeded = await seed();
    await local(seeded.schoolId, [{ id: 'p1', title: '<b>x</b>', status: 'DRAFT' }]);
    const waits: number[] = [];
    let printed: Document | null = null;
    mount(seeded, {
      online: false,
      printDeps: {
        timers: {
          setTimeout: (run, ms) => {
            waits.push(ms);
            if (ms < 1000) run();
          },
        },
        print: (win) => {
          printed = win.document;
        },
      },
    });
    await until(() => rowNames().length === 1);
    fireEvent.click(screen.getByRole('button', { name: /PDF/ }));
    await until(() => printed !== null);
    const doc = printed as unknown as Document;
    expect(doc.title).toBe('Assignments Report — Hilltop <College>');
    expect(doc.querySelector('h1')?.textContent).toBe('Hilltop <College> — Assignments Report');
    expect(doc.querySelector('td')?.textContent).toBe('<b>x</b>');
    expect(doc.querySelector('td b')).toBeNull();
    expect(doc.querySelector('footer')?.textContent).toContain('Powered by tarvenHall');
    // The layout delay, then the frame kept until its print is over (or the fallback's minute).
    expect(waits).toEqual([400, REMOVE_AFTER_PRINT_MS]);
  });

  it('offers no publishing offline and sends nothing', async () => {
    const seeded = await seed();
    await local(seeded.schoolId, [
      { id: 'd1', title: 'Draft one', status: 'DRAFT' },
      { id: 'd2', title: 'Live one', status: 'PUBLISHED' },
    ]);
    const world = mount(seeded, { online: false });
    await until(() => rowNames().length === 2);
    const publish = within(screen.getByRole('row', { name: 'Draft one' })).getByRole('button', {
      name: 'Publish',
    });
    const close = within(screen.getByRole('row', { name: 'Live one' })).getByRole('button', {
      name: 'Close',
    });
    expect((publish as HTMLButtonElement).disabled).toBe(true);
    expect((close as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(publish);
    await act(() => new Promise((r) => setTimeout(r, 50)));
    expect(world.toasts).toEqual([]);
    expect(await suite.server.requests('PublishAssignment')).toEqual([]);
    expect(((await DB.get('assignments', 'd1')) as Row).status).toBe('DRAFT');
  });

  it('removes for good: offline the removal waits for the connection, online it is sent once', async () => {
    const seeded = await seed([
      { title: 'Gone later', status: 'PUBLISHED', class: SEC, subject: MATHS, teacher: GRACE },
      { title: 'Gone now', status: 'DRAFT', class: SEC, subject: MATHS, teacher: GRACE },
    ]);
    const serverRows = async () =>
      ((await suite.server.control('GET', '/records?store=assignments')) as { records: Row[] })
        .records;
    const held = await serverRows();
    const later = held.find((r) => r.title === 'Gone later')!;
    const now = held.find((r) => r.title === 'Gone now')!;
    await local(seeded.schoolId, [
      { id: later.id, title: 'Gone later', status: 'PUBLISHED' },
      { id: now.id, title: 'Gone now', status: 'DRAFT' },
    ]);

    const removeRow = async (world: HookWorld, title: string) => {
      fireEvent.click(screen.getByRole('button', { name: `Delete ${title} permanently` }));
      const dialog = await screen.findByRole('dialog');
      expect(dialog.textContent).toContain(
        `${title} will be permanently removed from the database. This cannot be undone.`,
      );
      fireEvent.click(within(dialog).getByRole('button', { name: 'Delete Permanently' }));
      await until(() => world.toasts.some(([, m]) => m === 'Assignment permanently deleted'));
      await until(() => !rowNames().includes(title));
    };

    const serverHas = (id: unknown) =>
      suite
        .client(seeded.token)
        .client.query({
          query: GET_ASSIGNMENT,
          variables: { id: String(id) },
          fetchPolicy: 'no-cache',
        })
        .then(
          (answer) => !!answer.data?.assignment,
          () => false,
        );
    const offline = mount(seeded, { online: false });
    await until(() => rowNames().length === 2);
    await removeRow(offline, 'Gone later');
    expect(await DB.get('assignments', String(later.id))).toBeFalsy();
    expect(await suite.server.requests('SyncAssignment')).toEqual([]);
    expect(await serverHas(later.id)).toBe(true);
    cleanup();

    const online = mount(seeded, { online: true });
    await until(async () => !(await serverHas(later.id)));
    await until(() => rowNames().join() === 'Gone now');

    await removeRow(online, 'Gone now');
    expect(await suite.server.requests('HardDeleteAssignment')).toHaveLength(1);
    const pushes = (await suite.server.requests('SyncAssignment')).length;
    await online.engine().syncOne('assignments');
    expect(await suite.server.requests('SyncAssignment')).toHaveLength(pushes);
  });

  it("online, brings in the school's assignments and names their teacher and class", async () => {
    const seeded = await seed([
      { title: 'From the server', status: 'PUBLISHED', class: SEC, subject: MATHS, teacher: GRACE },
    ]);
    mount(seeded, { online: true });
    await until(() => rowNames().join() === 'From the server');
    expect(cellsOf('From the server').slice(3, 6)).toEqual(['Mathematics', 'Grace Eze', 'Jss 1 A']);
  });

  it('renames a class in its rows when a later sync brings the new name', async () => {
    const seeded = await seed([
      { title: 'Renamed', status: 'PUBLISHED', class: SEC, subject: MATHS, teacher: GRACE },
    ]);
    const world = mount(seeded, { online: true });
    await until(() => rowNames().join() === 'Renamed' && idle(world));
    expect(cellsOf('Renamed')[5]).toBe('Jss 1 A');
    await suite.server.control('POST', '/edit', {
      store: 'classes',
      id: CLASS,
      set: { name: 'year 7' },
    });
    await act(async () => {
      await world.engine().syncOne('classes');
    });
    await until(() => cellsOf('Renamed')[5] === 'Year 7 A');
  });
});
