// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { DB } from '@/db';
import { setSchool } from '@/ui/store/schoolSlice';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { shows, until } from '@test/support/serverPageWorld';
import { freshPageDb, hookWorld, openPageDb, type HookWorld } from '@test/support/hookHarness';
import { AdminWeeklyReports } from './AdminWeeklyReports';

const suite = devserverSuite();
let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(freshPageDb);
afterEach(() => cleanup());

/** jsdom has no layout: the test says when the sentinel comes into view. */
const observers: Array<(entries: { isIntersecting: boolean }[]) => void> = [];
beforeEach(() => {
  observers.length = 0;
  (globalThis as Record<string, unknown>).IntersectionObserver = class {
    constructor(private readonly callback: (e: { isIntersecting: boolean }[]) => void) {}
    observe() {
      observers.push(this.callback);
    }
    disconnect() {}
  };
});

const CLASS = 'c0000000000000000000000a';
const SEC = 'a0000000000000000000000a';
const TERM = 'd0000000000000000000000a';
const SESSION = 'd0000000000000000000000b';
const hex = (prefix: string, n: number) => `${prefix}${String(n).padStart(23, '0')}`.slice(0, 24);
const studentId = (n: number) => hex('5', n);
const reportId = (n: number) => hex('1', n);

const NAMES = ['Ada', 'Bola', 'Chidi', 'Dayo', 'Efe', 'Femi', 'Gozie', 'Halima', 'Ife', 'Jide'];
const nameOf = (n: number) => `${NAMES[n % 10]}${n}`;

interface Seeded {
  token: string;
  schoolId: string;
}

/** `n` students with a report each on the server; the same students on this computer. */
async function seedSchool(
  n: number,
  statusOf: (i: number) => string = () => 'SUBMITTED',
  extra: (i: number) => Record<string, unknown> = () => ({}),
  { lastName = 'Okon' }: { lastName?: string } = {},
): Promise<Seeded> {
  const seeded = await suite.server.seed({
    records: {
      classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC] }],
      class_sections: [{ id: SEC, class: CLASS, section: 'A' }],
      sessions: [{ id: SESSION, year: 2026 }],
      terms: [{ id: TERM, name: 'First Term', session: SESSION }],
      students: Array.from({ length: n }, (_, i) => ({
        id: studentId(i),
        firstName: nameOf(i),
        lastName,
        studentId: `S-${i}`,
        class: SEC,
      })),
      weekly_reports: Array.from({ length: n }, (_, i) => ({
        id: reportId(i),
        student: studentId(i),
        class: SEC,
        term: TERM,
        weekStart: '2026-10-05',
        weekEnd: '2026-10-09',
        status: statusOf(i),
        isSent: false,
        attendancePercentage: 80,
        strengths: ['Reading'],
        behavioralNotes: {
          attendance: { daysPresent: 4, totalSchoolDays: 5 },
          conduct: 'EXEMPLARY',
        },
        ...extra(i),
      })),
    },
  });
  await DB.put('sessions', { id: SESSION, year: 2026 } as never, { queue: false });
  await DB.put('terms', { id: TERM, name: 'First Term', sessionId: SESSION } as never, {
    queue: false,
  });
  await DB.put('classes', { id: CLASS, name: 'JSS 1' } as never, { queue: false });
  await DB.put('class_sections', { id: SEC, classId: CLASS, section: 'A' } as never, {
    queue: false,
  });
  for (let i = 0; i < n; i++)
    await DB.put(
      'students',
      {
        id: studentId(i),
        firstName: nameOf(i),
        lastName,
        studentId: `S-${i}`,
        classId: SEC,
      } as never,
      { queue: false },
    );
  return { token: seeded.school.token, schoolId: seeded.school.id };
}

function mount(seed: Seeded, online: boolean): HookWorld {
  const world = hookWorld({ online });
  world.store.dispatch(setSchool({ id: seed.schoolId }));
  render(
    <ApolloProvider client={suite.client(seed.token, { offline: !online }).client}>
      {world.wrapAll(<AdminWeeklyReports />)}
    </ApolloProvider>,
  );
  return world;
}

/** Opens the screen online so it fetches the server's reports, then closes it. */
async function fetchOnce(seed: Seeded, count: number) {
  const world = mount(seed, true);
  await until(() => world.toasts.some(([, m]) => m === `${count} report(s) loaded`));
  cleanup();
}

const rows = () => screen.queryAllByRole('checkbox', { name: /^Select report of/ });
const tick = (name: string) =>
  fireEvent.click(screen.getByRole('checkbox', { name: `Select report of ${name} Okon` }));
const stat = (label: string) =>
  screen.getByText(label, { selector: 'span' }).previousSibling?.textContent;
const toasted = (world: HookWorld, text: string) => () => world.toasts.some(([, m]) => m === text);
const queued = async (id: string) =>
  (await DB._getDb()!.select<{ operation: string; status: string }>(
    "SELECT operation, status FROM sync_log WHERE record_id = ? AND status != 'synced'",
    [id],
  )) as { operation: string }[];
const serverReport = async (id: string) =>
  (
    (await suite.server.control('GET', '/records?store=weekly_reports')) as {
      records: Record<string, unknown>[];
    }
  ).records.find((r) => r.id === id);

describe("the administrator's weekly reports", { timeout: 120_000 }, () => {
  it('fetches once, pages by 20 at the sentinel, and searches and filters together', async () => {
    const seed = await seedSchool(30);
    mount(seed, true);
    await until(shows('20 reports of 30'));
    expect(rows()).toHaveLength(20);
    await until(() => stat('Total Reports') === '30');
    await act(async () => observers[observers.length - 1]([{ isIntersecting: true }]));
    await until(() => rows().length === 30);
    expect(shows('30 reports')()).toBe(true);
    expect(shows(' of 30')()).toBe(false);
    expect((await suite.server.requests('GetWeeklyReports')).length).toBe(1);

    fireEvent.change(screen.getByLabelText('Search reports'), { target: { value: 'Ada' } });
    await until(() => rows().length === 3);
    fireEvent.change(screen.getByLabelText('Class'), { target: { value: SEC } });
    await until(shows('3 reports'));
    expect((screen.getByLabelText('Search reports') as HTMLInputElement).value).toBe('Ada');
    fireEvent.click(screen.getByRole('button', { name: 'Draft' }));
    await until(shows('No reports matching "Ada"'));

    fireEvent.click(screen.getByRole('button', { name: 'All' }));
    fireEvent.change(screen.getByLabelText('Session'), { target: { value: SESSION } });
    fireEvent.change(screen.getByLabelText('Term'), { target: { value: TERM } });
    expect((screen.getByLabelText('Term') as HTMLSelectElement).value).toBe(TERM);
    fireEvent.change(screen.getByLabelText('Session'), { target: { value: '' } });
    expect((screen.getByLabelText('Term') as HTMLSelectElement).value).toBe('');
    fireEvent.change(screen.getByLabelText('Search reports'), { target: { value: 'zz' } });
    await until(shows('No reports matching "zz"'));
  });

  it('approves offline at once and keeps the change queued; approves online through the server', async () => {
    const seed = await seedSchool(2);
    await fetchOnce(seed, 2);
    const offline = mount(seed, false);
    await until(shows('2 reports'));
    expect(stat('Approved')).toBe('0');
    fireEvent.click(screen.getByRole('button', { name: `Approve report of ${nameOf(0)} Okon` }));
    await until(toasted(offline, 'Report approved'));
    await until(() => stat('Approved') === '1');
    expect(await DB.get('weekly_reports', reportId(0))).toMatchObject({
      status: 'REVIEWED',
      isDirty: 1,
    });
    expect(screen.getAllByLabelText('Pending sync')).toHaveLength(1);
    expect(await queued(reportId(0))).toEqual([expect.objectContaining({ operation: 'update' })]);
    cleanup();

    const online = mount(seed, true);
    await until(shows('2 reports'));
    fireEvent.click(screen.getByRole('button', { name: `Approve report of ${nameOf(1)} Okon` }));
    await until(toasted(online, 'Report approved'));
    expect(await serverReport(reportId(1))).toMatchObject({ status: 'REVIEWED' });
    expect(await DB.get('weekly_reports', reportId(1))).toMatchObject({
      status: 'REVIEWED',
      isDirty: 0,
      strengths: ['Reading'],
    });
  });

  it.each([
    ['online', true],
    ['offline', false],
  ])('deletes a draft %s after asking', async (_, online) => {
    const seed = await seedSchool(1, () => 'DRAFT');
    await fetchOnce(seed, 1);
    const world = mount(seed, online);
    await until(shows('1 report'));
    fireEvent.click(screen.getByRole('button', { name: `${nameOf(0)} Okon` }));
    fireEvent.click(screen.getByRole('button', { name: 'Delete' }));
    const dialog = screen.getByRole('dialog', { name: 'Delete Report?' });
    expect(
      within(dialog).getByText('The report will be soft-deleted and can be restored later.'),
    ).toBeTruthy();
    fireEvent.click(within(dialog).getByRole('button', { name: 'Confirm Delete' }));
    await until(toasted(world, 'Report deleted'));
    expect(await DB.get('weekly_reports', reportId(0))).toBeFalsy();
    const server = await serverReport(reportId(0));
    if (online) {
      expect(server).toMatchObject({ _deleted: true });
      expect(await queued(reportId(0))).toEqual([]);
    } else {
      expect(server).toMatchObject({ _deleted: false });
      expect(await queued(reportId(0))).toEqual([expect.objectContaining({ operation: 'delete' })]);
    }
  });

  it('writes a name stored in small letters capitalised in the list and the panel title', async () => {
    const seed = await seedSchool(1, undefined, undefined, { lastName: 'okon-bassey' });
    await fetchOnce(seed, 1);
    mount(seed, false);
    await until(shows('1 report'));
    fireEvent.click(screen.getByRole('button', { name: `${nameOf(0)} Okon-bassey` }));
    expect(
      screen.getByRole('dialog', { name: `Weekly report · ${nameOf(0)} Okon-bassey` }),
    ).toBeTruthy();
    expect(document.body.textContent).not.toContain('okon-bassey');
  });

  it('moves in bulk only the eligible reports and says what it skipped', async () => {
    const statuses = ['SUBMITTED', 'DRAFT', 'REVIEWED', 'ACKNOWLEDGED', 'AUTO_GENERATED', 'DRAFT'];
    const seed = await seedSchool(
      6,
      (i) => statuses[i],
      (i) => (i === 2 ? { isSent: true } : {}),
    );
    await fetchOnce(seed, 6);
    const world = mount(seed, true);
    await until(shows('6 reports'));

    for (const i of [0, 1, 2]) tick(nameOf(i));
    expect(shows('3 selected')()).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'Bulk Approve' }));
    await until(toasted(world, '1 report(s) approved, 2 skipped (wrong status)'));
    const review = await suite.server.requests('BulkReviewWeeklyReports');
    expect(review.map((r) => (r.variables as { ids: string[] }).ids)).toEqual([[reportId(0)]]);
    expect(shows('selected')()).toBe(false);

    for (const i of [3, 1]) tick(nameOf(i));
    fireEvent.click(screen.getByRole('button', { name: 'Bulk Send' }));
    await until(toasted(world, '1 report(s) sent, 1 skipped (not yet reviewed/acknowledged)'));

    // The server has since moved one of the drafts on: its delete is refused there.
    const gql = suite.client(seed.token).client;
    const { SUBMIT_WEEKLY_REPORT } = await import('../api/weeklyReportDocuments');
    await gql.mutate({ mutation: SUBMIT_WEEKLY_REPORT, variables: { id: reportId(4) } });
    for (const i of [5, 0, 4]) tick(nameOf(i));
    fireEvent.click(screen.getByRole('button', { name: 'Bulk Delete' }));
    await until(toasted(world, '1 report(s) deleted, 1 skipped (wrong status), 1 failed'));
    expect(world.toasts.at(-1)?.[0]).toBe('error');
    expect(await DB.get('weekly_reports', reportId(5))).toBeFalsy();
    expect(await DB.get('weekly_reports', reportId(4))).toBeTruthy();
  });

  it('generates for the school online only and shows what went wrong, then fetches', async () => {
    const seed = await seedSchool(1, () => 'DRAFT');
    await fetchOnce(seed, 1);
    mount(seed, false);
    await until(shows('1 report'));
    const button = screen.getByRole('button', { name: 'Auto-Generate' });
    expect(button).toHaveProperty('disabled', true);
    expect(button.getAttribute('title')).toBe(
      'An internet connection is required to generate reports',
    );
    cleanup();

    const world = mount(seed, true);
    await until(shows('1 report'));
    fireEvent.click(screen.getByRole('button', { name: 'Auto-Generate' }));
    const dialog = screen.getByRole('dialog', { name: 'Auto-Generate School Reports' });
    await until(() => (within(dialog).getByLabelText(/^Term/) as HTMLSelectElement).value === TERM);
    const fetchesBefore = (await suite.server.requests('GetWeeklyReports')).length;
    fireEvent.click(within(dialog).getByRole('button', { name: 'Generate Reports' }));
    await until(shows('Generation completed with errors'));
    expect(shows('0 generated · 0 skipped · 1 error(s)')()).toBe(true);
    expect(shows('JSS 1 Section A has no class teacher assigned.')()).toBe(true);
    await until(toasted(world, '0 report(s) generated'));
    await until(
      async () => (await suite.server.requests('GetWeeklyReports')).length === fetchesBefore + 1,
    );
  });

  it('edits a report: checks grades and points, keeps what the form does not show, saves offline too', async () => {
    const MATHS = 'f0000000000000000000000a';
    const ICT = 'f0000000000000000000000b';
    const seed = await seedSchool(
      1,
      () => 'SUBMITTED',
      () => ({
        teacherComments: '<p>Kind and careful</p>',
        areasForImprovement: ['Spelling'],
        academicProgress: [
          {
            subject: MATHS,
            subjectName: 'mathematics',
            averageGrade: 70,
            homework: { totalAssigned: 2, totalSubmitted: 1 },
          },
          { subject: ICT, subjectName: 'ict', averageGrade: 50 },
        ],
      }),
    );
    await fetchOnce(seed, 1);
    const world = mount(seed, true);
    await until(shows('1 report'));
    const openEditor = () => {
      fireEvent.click(screen.getByRole('button', { name: `${nameOf(0)} Okon` }));
      fireEvent.click(screen.getByRole('button', { name: 'Edit' }));
      return screen.getByRole('dialog', { name: `Edit report · ${nameOf(0)} Okon` });
    };
    // The administrator reads the ledger: the detail offers the report's history.
    fireEvent.click(screen.getByRole('button', { name: `${nameOf(0)} Okon` }));
    await until(() => screen.queryByRole('button', { name: 'History' }) !== null);
    let dialog = openEditor();
    const type = (label: string, value: string) =>
      fireEvent.change(within(dialog).getByLabelText(label), { target: { value } });
    type('ICT grade', '101');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    expect(within(dialog).getByRole('alert').textContent).toBe(
      'ICT: the grade must be from 0 to 100.',
    );
    type('ICT grade', '64');
    type('Behaviour points', 'ten');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    expect(within(dialog).getByRole('alert').textContent).toBe(
      'Behaviour points must be a number.',
    );
    type('Behaviour points', '85');
    type('Mathematics comment', 'Much better');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    await until(toasted(world, 'Weekly report saved'));
    expect(screen.queryByRole('dialog')).toBeNull();
    const server = await serverReport(reportId(0));
    expect(server).toMatchObject({
      strengths: ['Reading'],
      areasForImprovement: ['Spelling'],
      teacherComments: '<p>Kind and careful</p>',
      behavioralNotes: { behavioralPoints: 85, attendance: { daysPresent: 4 } },
    });
    expect((server as { academicProgress: unknown[] }).academicProgress).toEqual([
      expect.objectContaining({
        manualComment: 'Much better',
        homework: expect.objectContaining({ totalAssigned: 2 }),
      }),
      expect.objectContaining({ averageGrade: 64 }),
    ]);
    cleanup();

    const offline = mount(seed, false);
    await until(shows('1 report'));
    dialog = openEditor();
    expect((within(dialog).getByLabelText('ICT grade') as HTMLInputElement).value).toBe('64');
    type('Behaviour notes', 'Helps others');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    await until(
      toasted(offline, "Weekly report saved — offline, will sync when you're back online"),
    );
    expect(await DB.get('weekly_reports', reportId(0))).toMatchObject({
      isDirty: 1,
      strengths: ['Reading'],
      behavioralNotes: { notes: 'Helps others', attendance: { daysPresent: 4 } },
    });
  });
});
