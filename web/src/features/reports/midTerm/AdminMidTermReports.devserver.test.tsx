// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { DB } from '@/db';
import { adminSyncConfigs } from '@/sync/operations/library';
import { setSchool } from '@/ui/store/schoolSlice';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { freshPageDb, hookWorld, openPageDb, type HookWorld } from '@test/support/hookHarness';
import { shows, until } from '@test/support/serverPageWorld';
import { shortDate } from '../weekly/weeklyReportRecord';
import { AdminMidTermReports } from './AdminMidTermReports';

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

const CLASS = 'c0000000000000000000000a';
const RETIRED = 'c0000000000000000000000b';
const SEC = 'a0000000000000000000000a';
const SEC_B = 'a0000000000000000000000b';
const OLD_SEC = 'a0000000000000000000000c';
const TERM = 'd0000000000000000000000a';
const SESSION = 'd0000000000000000000000b';
const TEACHER = 'e0000000000000000000000a';
const MATHS = 'f0000000000000000000000a';
const ENGLISH = 'f0000000000000000000000b';
const hex = (prefix: string, n: number) => `${prefix}${String(n).padStart(23, '0')}`.slice(0, 24);
const studentId = (n: number) => hex('5', n);
const reportId = (n: number) => hex('1', n);
const NAMES = ['Ada', 'Bola', 'Chidi', 'Dayo', 'Efe'];
const STATUSES = ['AUTO_GENERATED', 'DRAFT', 'SUBMITTED', 'REVIEWED', 'ACKNOWLEDGED'];
const STORES = [
  'sessions',
  'terms',
  'classes',
  'class_sections',
  'students',
  'teachers',
  'mid_term_reports',
];

/** Ada's report: two subjects with every figure the card shows. */
const FIGURES = {
  academicProgress: [
    {
      subject: MATHS,
      subjectName: 'Mathematics',
      cumulativeAverage: 64,
      performance: 'GOOD',
      trend: 'IMPROVING',
      comparedToPreviousTerm: { previousAverage: 58, difference: 6, direction: 'IMPROVED' },
      classComparison: { classAverage: 61, rank: 4, classSize: 32 },
      cass: [{ cass: null, name: 'First test', weight: 20, score: 15, recordCount: 1 }],
      homework: { totalAssigned: 4, totalSubmitted: 3, completionRate: 75 },
    },
    {
      subject: ENGLISH,
      subjectName: 'English',
      cumulativeAverage: 50,
      performance: 'SATISFACTORY',
      trend: 'INSUFFICIENT_DATA',
      comparedToPreviousTerm: {
        previousAverage: null,
        difference: null,
        direction: 'NO_PRIOR_DATA',
      },
      classComparison: {},
      cass: [],
      homework: { totalAssigned: 0, totalSubmitted: 0 },
    },
  ],
  behavioralNotes: {
    attendance: {
      totalDaysPresent: 40,
      totalDaysAbsent: 5,
      totalDaysExcused: 0,
      totalTardiness: 1,
      totalSchoolDays: 45,
      attendanceRate: 89,
    },
    conduct: 'EXEMPLARY',
    behavioralPoints: 90,
  },
};

interface Seeded {
  token: string;
  schoolId: string;
}

/** Five students of JSS 1 A, one report each in the five statuses (Ada's with figures). */
async function seedSchool(): Promise<Seeded> {
  const seeded = await suite.server.seed({
    teachers: [
      { id: TEACHER, email: 'grace@school.test', firstName: 'Grace', lastName: 'Eze', class: SEC },
    ],
    records: {
      sessions: [{ id: SESSION, year: 2026, currentTerm: 0, terms: [TERM] }],
      terms: [
        { id: TERM, name: 'First Term', session: SESSION, start: '2026-09-07', end: '2026-12-11' },
      ],
      classes: [
        { id: CLASS, name: 'JSS 1', classNum: 0, status: 'ACTIVE', sections: [SEC, SEC_B] },
        { id: RETIRED, name: 'Old Form', classNum: 1, status: 'RETIRED', sections: [OLD_SEC] },
      ],
      class_sections: [
        {
          id: SEC,
          class: CLASS,
          section: 'A',
          classTeacher: TEACHER,
          students: NAMES.map((_, i) => studentId(i)),
        },
        { id: SEC_B, class: CLASS, section: 'B', classTeacher: TEACHER, students: [] },
        { id: OLD_SEC, class: RETIRED, section: 'A', students: [] },
      ],
      subjects: [
        { id: MATHS, name: 'Mathematics' },
        { id: ENGLISH, name: 'English' },
      ],
      students: NAMES.map((firstName, i) => ({
        id: studentId(i),
        firstName,
        lastName: 'Okon',
        studentId: `S-${i}`,
        class: SEC,
      })),
      mid_term_reports: STATUSES.map((status, i) => ({
        id: reportId(i),
        student: studentId(i),
        class: SEC,
        teacher: TEACHER,
        term: TERM,
        status,
        midtermPeriodStart: '2026-09-07',
        midtermPeriodEnd: '2026-10-23',
        strengths: [],
        teacherComments: '',
        ...(i === 0 ? FIGURES : { academicProgress: [] }),
      })),
    },
  });
  return { token: seeded.school.token, schoolId: seeded.school.id };
}

async function mount(seed: Seeded): Promise<HookWorld> {
  const handle = suite.client(seed.token);
  const world = hookWorld({
    online: true,
    client: handle.client as never,
    configs: adminSyncConfigs().filter((c) => STORES.includes(c.storeName)),
    auth: { id: seed.schoolId, type: 'admin' },
  });
  world.store.dispatch(setSchool({ id: seed.schoolId, sessionId: SESSION } as never));
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(<AdminMidTermReports />)}
    </ApolloProvider>,
  );
  for (const store of STORES) await act(() => world.engine().syncOne(store));
  return world;
}

const toasted = (world: HookWorld, text: string) => () => world.toasts.some(([, m]) => m === text);
const stat = (label: string) =>
  screen.getByText(label, { selector: 'span[class*="statLabel"]' }).previousSibling?.textContent;
const held = async (id: string) =>
  (await DB.get('mid_term_reports', id)) as Record<string, unknown> | null;
const cardOf = (first: string) =>
  screen.getByRole('listitem', { name: `Mid-term report of ${first} Okon` });
const openCard = (first: string) => {
  const card = cardOf(first);
  fireEvent.click(within(card).getByRole('button', { name: new RegExp(`${first} Okon`) }));
  return cardOf(first);
};
const serverReport = async (id: string) =>
  (
    (await suite.server.control('GET', '/records?store=mid_term_reports')) as {
      records: Record<string, unknown>[];
    }
  ).records.find((r) => r.id === id);

describe("the administrators' mid-term screen", { timeout: 120_000 }, () => {
  it('counts drafts as not yet submitted and shows a report’s figures', async () => {
    await mount(await seedSchool());
    await until(
      () => screen.queryAllByRole('listitem', { name: /^Mid-term report of/ }).length === 5,
    );
    expect(
      ['Total', 'Not yet submitted', 'Submitted', 'Reviewed', 'Acknowledged'].map(stat),
    ).toEqual(['5', '2', '1', '1', '1']);
    // The covered window comes with the pull, as the server sends it.
    expect(await held(reportId(0))).toMatchObject({
      midtermPeriodStart: '2026-09-07',
      midtermPeriodEnd: '2026-10-23',
    });
    expect(
      within(cardOf('Ada')).getByText(
        `JSS 1 A · First Term · ${shortDate('2026-09-07')}–${shortDate('2026-10-23')}`,
      ),
    ).toBeTruthy();
    expect(within(cardOf('Dayo')).getByText('Reviewed')).toBeTruthy();

    const ada = openCard('Ada');
    const text = ada.textContent ?? '';
    expect(text).toContain('64% · Good · Improving');
    expect(text).toContain('vs. last term (58%): +6 points');
    expect(text).toContain('Class average 61% · Rank 4/32');
    expect(within(ada).getByText('First test: 15% / 20%')).toBeTruthy();
    expect(text).toContain('Homework: 3/4 submitted (75%)');
    expect(text).toContain('Attendance: 40/45 days (89%)');
    // English has too few weekly reports for a trend: the note, and no trend word.
    const english = within(ada).getByText('English').closest('li') as HTMLElement;
    expect(english.textContent).toContain('Not enough weekly reports yet to show a trend');
    expect(english.textContent).toContain('50% · Satisfactory');
    expect(english.textContent).not.toMatch(/Insufficient|vs\. last term/);
    // Not yet submitted: the move offered is "Submit".
    expect(within(ada).getByRole('button', { name: 'Submit' })).toBeTruthy();
  });

  it('marks a submitted report reviewed: the server and then this computer hold REVIEWED', async () => {
    const world = await mount(await seedSchool());
    await until(() => !!screen.queryByRole('listitem', { name: 'Mid-term report of Chidi Okon' }));
    const chidi = openCard('Chidi');
    fireEvent.click(within(chidi).getByRole('button', { name: 'Mark reviewed' }));
    await until(toasted(world, 'Report reviewed'));
    expect(await serverReport(reportId(2))).toMatchObject({ status: 'REVIEWED' });
    await until(async () => (await held(reportId(2)))?.status === 'REVIEWED');
    await until(() => stat('Reviewed') === '2');
    expect(stat('Submitted')).toBe('0');
    // Reviewed, the card offers the next move.
    expect(within(cardOf('Chidi')).getByRole('button', { name: 'Acknowledge' })).toBeTruthy();

    // A move the server refuses shows its words and changes nothing.
    await suite.server.control('POST', '/edit', {
      store: 'mid_term_reports',
      id: reportId(3),
      set: { status: 'ACKNOWLEDGED' },
    });
    const dayo = openCard('Dayo');
    fireEvent.click(within(dayo).getByRole('button', { name: 'Acknowledge' }));
    await until(toasted(world, 'Only reviewed reports can be acknowledged.'));
  });

  it('saves a parents’ comment on the server', async () => {
    const world = await mount(await seedSchool());
    await until(() => !!screen.queryByRole('listitem', { name: 'Mid-term report of Efe Okon' }));
    const efe = openCard('Efe');
    fireEvent.change(within(efe).getByPlaceholderText('Parent comment…'), {
      target: { value: 'We will read with her every night.' },
    });
    fireEvent.click(within(efe).getByRole('button', { name: 'Save comment' }));
    await until(toasted(world, 'Comment saved'));
    expect(await serverReport(reportId(4))).toMatchObject({
      parentComments: 'We will read with her every night.',
    });
    await until(
      async () =>
        (await held(reportId(4)))?.parentComments === 'We will read with her every night.',
    );
  });

  it('filters by class section and generates a whole class from the active sections', async () => {
    const world = await mount(await seedSchool());
    await until(
      () => screen.queryAllByRole('listitem', { name: /^Mid-term report of/ }).length === 5,
    );
    const classFilter = screen.getByRole('combobox', { name: 'Class' });
    const offered = within(classFilter)
      .getAllByRole('option')
      .map((o) => o.textContent);
    expect(offered).toEqual(['All classes', 'JSS 1 A', 'JSS 1 B']);
    fireEvent.change(classFilter, { target: { value: SEC_B } });
    await until(shows('No midterm reports yet — generate some above.'));
    expect(stat('Total')).toBe('0');
    fireEvent.change(classFilter, { target: { value: SEC } });
    await until(
      () => screen.queryAllByRole('listitem', { name: /^Mid-term report of/ }).length === 5,
    );

    fireEvent.click(screen.getByRole('button', { name: 'Generate' }));
    const dialog = await screen.findByRole('dialog');
    const generate = within(dialog).getByRole('button', { name: 'Generate' }) as HTMLButtonElement;
    // The term comes from the school's current session; no class chosen yet.
    await until(
      () => (within(dialog).getByLabelText('Term *') as HTMLSelectElement).value === TERM,
    );
    expect(generate.disabled).toBe(true);
    fireEvent.change(within(dialog).getByLabelText('Class *'), { target: { value: SEC_B } });
    expect(generate.disabled).toBe(false);
    fireEvent.click(within(dialog).getByRole('tab', { name: 'Single student' }));
    expect(generate.disabled).toBe(true);
    fireEvent.change(within(dialog).getByPlaceholderText('Student record ID'), {
      target: { value: studentId(9) },
    });
    fireEvent.click(generate);
    // Refused by the server: the dialog stays with what was typed.
    await until(() => world.toasts.some(([tone]) => tone === 'error'));
    expect(screen.getByRole('dialog')).toBeTruthy();

    fireEvent.click(within(dialog).getByRole('tab', { name: 'Whole class' }));
    fireEvent.change(within(dialog).getByLabelText('Class *'), { target: { value: SEC } });
    fireEvent.click(within(dialog).getByRole('checkbox'));
    fireEvent.click(generate);
    // Only what no one has handed in yet is made again: the generated report and the draft.
    await until(toasted(world, '2 reports generated, 3 skipped'));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(await serverReport(reportId(1))).toMatchObject({
      status: 'AUTO_GENERATED',
      isAutoGenerated: true,
    });
    expect(await serverReport(reportId(2))).toMatchObject({ status: 'SUBMITTED' });
    // The regenerated draft reaches this computer with the pull after the generation.
    await until(async () => (await held(reportId(1)))?.status === 'AUTO_GENERATED');
    await until(() => stat('Not yet submitted') === '2');
  });
});
