// @vitest-environment page
// The administrators' terminal reports against the devserver and the local database: the
// not-entered flags, publishing one or all under the school's missing-score rule, the override
// reason over blocking findings, and the results check.
import { ApolloProvider } from '@apollo/client';
import { fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { describe, expect, it } from 'vitest';
import { adminSyncConfigs } from '@/sync/operations/library';
import { setSchool } from '@/ui/store/schoolSlice';
import { hookWorld, type HookWorld } from '@test/support/hookHarness';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { holding, shows, until } from '@test/support/serverPageWorld';
import { AdminTerminalReports } from './AdminTerminalReports';
import { CHECKING_NOT_ENTERED } from './terminalTexts';

const suite = pageServerSuite();

const CLASS = 'c0000000000000000000000a';
const SEC = 'a0000000000000000000000a';
const SESSION = '50000000000000000000000a';
const TERM = 'd0000000000000000000000a';
const MATHS = 'f0000000000000000000000a';
const ENGLISH = 'f0000000000000000000000b';
const TEST1 = '90000000000000000000000a';
const TEST2 = '90000000000000000000000b';
const PROJECT = '90000000000000000000000c';
const NAMES = ['Ada', 'Bola', 'Chidi', 'Dayo'];
const studentOf = (i: number) => `b000000000000000000000${i}a`;
const reportOf = (i: number) => `1000000000000000000000${i}a`;
const STORES = ['sessions', 'terms', 'classes', 'class_sections', 'students', 'terminal_reports'];

const grade = (i: number, subject: string, cass: string, extra: Record<string, unknown> = {}) => ({
  student: studentOf(i),
  subject,
  term: TERM,
  cass,
  type: 'CASS',
  cassStatus: 'SCORED',
  percentage: 60,
  reviewStatus: 'APPROVED',
  ...extra,
});

interface Options {
  rule?: 'WARN' | 'BLOCK';
  /** Students (by index) whose Project score is above 100%: a blocking finding of the results check. */
  findings?: number[];
  statuses?: string[];
  grades?: Record<string, unknown>[];
  records?: Record<string, unknown[]>;
}

/**
 * Four students of JSS 1 A with submitted reports. Ada has every Mathematics score; the other
 * three lack the second test.
 */
async function school({
  rule = 'WARN',
  findings = [],
  statuses = ['SUBMITTED', 'SUBMITTED', 'SUBMITTED', 'SUBMITTED'],
  grades = [
    grade(0, MATHS, TEST1),
    grade(0, MATHS, TEST2),
    grade(0, MATHS, PROJECT),
    ...[1, 2, 3].flatMap((i) => [grade(i, MATHS, TEST1), grade(i, MATHS, PROJECT)]),
  ],
  records = {},
}: Options = {}) {
  const seeded = await suite.server.seed({
    school: {
      email: 'head@school.test',
      session: SESSION,
      sessionId: SESSION,
      cassScoreRules: {
        missing: 'ZERO',
        absent: 'ZERO',
        excused: 'LEAVE_OUT',
        publishWhenMissing: rule,
      },
    },
    records: {
      sessions: [{ id: SESSION, year: 2026, currentTerm: 0, terms: [TERM] }],
      terms: [
        { id: TERM, name: 'First Term', session: SESSION, start: '2026-09-07', end: '2026-12-11' },
      ],
      classes: [{ id: CLASS, name: 'JSS 1', status: 'ACTIVE', sections: [SEC] }],
      class_sections: [
        { id: SEC, class: CLASS, section: 'A', students: NAMES.map((_, i) => studentOf(i)) },
      ],
      subjects: [
        { id: MATHS, name: 'MATHEMATICS' },
        { id: ENGLISH, name: 'english' },
      ],
      cass: [
        { id: TEST1, name: 'First test', percentage: 20, term: TERM },
        { id: TEST2, name: 'Second test', percentage: 20, term: TERM },
        { id: PROJECT, name: 'Project', percentage: 60, term: TERM },
      ],
      students: NAMES.map((firstName, i) => ({
        id: studentOf(i),
        firstName,
        lastName: 'Okon',
        studentId: `S-${i}`,
        class: SEC,
      })),
      grade_records: grades.map((g) =>
        findings.some((i) => g.student === studentOf(i) && g.cass === PROJECT)
          ? { ...g, percentage: 120 }
          : g,
      ),
      terminal_reports: statuses.map((status, i) => ({
        id: reportOf(i),
        student: studentOf(i),
        class: SEC,
        term: TERM,
        session: SESSION,
        position: i + 1,
        status,
      })),
      ...records,
    },
  });
  return { token: seeded.school.token, schoolId: seeded.school.id };
}

type School = Awaited<ReturnType<typeof school>>;

/**
 * The page with its cards listed and, unless `settled` is false, the checks publishing asks
 * under (the school's rule, the scores not entered) answered.
 */
async function mount(
  s: School,
  { fetch, settled = true }: { fetch?: typeof globalThis.fetch; settled?: boolean } = {},
): Promise<HookWorld> {
  const handle = suite.client(s.token, { fetch });
  const world = hookWorld({
    online: true,
    client: handle.client as never,
    configs: adminSyncConfigs().filter((c) => STORES.includes(c.storeName)),
    auth: { id: s.schoolId, type: 'admin' },
  });
  world.store.dispatch(setSchool({ id: s.schoolId }));
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter>
          <AdminTerminalReports />
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  for (const store of STORES) await world.engine().syncOne(store);
  await until(() => screen.queryAllByRole('article').length === NAMES.length);
  if (settled) await until(() => screen.queryAllByTitle(CHECKING_NOT_ENTERED).length === 0);
  return world;
}

const card = (name: string) =>
  screen.getByRole('article', { name: `Terminal report of ${name} Okon` });
const openCard = (name: string) => fireEvent.click(within(card(name)).getAllByRole('button')[0]);
const question = () => screen.queryByRole('alertdialog');
const answer = async (text: string, button: string) => {
  await until(() => question()?.textContent?.includes(text) ?? false);
  fireEvent.click(within(question()!).getByRole('button', { name: button }));
  await until(() => question() === null || !question()!.textContent!.includes(text));
};
const toasted = (world: HookWorld, text: string) => () => world.toasts.some(([, m]) => m === text);
const errorToast = (world: HookWorld, text: string) => () =>
  world.toasts.some(([kind, m]) => kind === 'error' && m === text);
const reviews = async () =>
  (await suite.server.requests('ReviewTerminalReport')).map(
    (r) => r.variables as { id: string; overrideReason?: string },
  );
const statuses = async () => {
  const { records } = await suite.server.control<{
    records: { id: string; status: string; overrideReason?: string }[];
  }>('GET', '/records?store=terminal_reports');
  return Object.fromEntries(records.map((r) => [r.id, r]));
};
const prompt = () => screen.getByRole('dialog', { name: 'Problems to check first' });
const goAhead = () =>
  within(prompt()).getByRole('button', { name: 'Go ahead with this reason' }) as HTMLButtonElement;

describe('publishing terminal reports', () => {
  it('asks twice under WARN and publishes all four', async () => {
    const world = await mount(await school());
    fireEvent.click(screen.getByRole('button', { name: 'Publish all submitted (4)' }));
    await answer(
      'Publish 4 submitted reports? Students and parents will be able to see them.',
      'Publish',
    );
    await answer(
      "3 of these reports have scores not entered. They count as the school's rules say. Publish anyway?",
      'Publish anyway',
    );
    await until(toasted(world, '4 reports published'));
    expect(Object.values(await statuses()).map((r) => r.status)).toEqual(Array(4).fill('REVIEWED'));
    // The server's change is fetched before the list is read again: the cards show it at once,
    // and a published report is no longer offered for publishing.
    await until(() => screen.queryAllByText('Reviewed').length === 4);
    expect(screen.queryByRole('button', { name: /^Publish all submitted/ })).toBeNull();
  });

  it('offers publishing only once the scores not entered are known, then asks about them', async () => {
    const held = holding('TerminalReportsNotEntered');
    await mount(await school(), { fetch: held.fetch, settled: false });
    const publishAll = () =>
      screen.getByRole('button', { name: 'Publish all submitted (4)' }) as HTMLButtonElement;
    expect(publishAll().disabled).toBe(true);
    expect(publishAll().title).toBe(CHECKING_NOT_ENTERED);
    openCard('Bola');
    const markReviewed = () =>
      within(card('Bola')).getByRole('button', { name: 'Mark reviewed' }) as HTMLButtonElement;
    expect(markReviewed().disabled).toBe(true);
    held.release();
    await until(() => !publishAll().disabled && !markReviewed().disabled);
    fireEvent.click(publishAll());
    await answer('Publish 4 submitted reports?', 'Publish');
    await answer('3 of these reports have scores not entered.', 'Cancel');
    expect(await reviews()).toEqual([]);
  });

  it('names the missing scores of one report, and a cancel sends nothing', async () => {
    await mount(await school());
    openCard('Bola');
    fireEvent.click(within(card('Bola')).getByRole('button', { name: 'Mark reviewed' }));
    await answer(
      "This report has scores not entered: Mathematics: Second test. They count as the school's rules say. Publish it anyway?",
      'Cancel',
    );
    expect(await reviews()).toEqual([]);
    expect((await statuses())[reportOf(1)].status).toBe('SUBMITTED');
  });

  it('asks nothing under BLOCK and counts the refusals as not published', async () => {
    const world = await mount(await school({ rule: 'BLOCK' }));
    fireEvent.click(screen.getByRole('button', { name: 'Publish all submitted (4)' }));
    await answer('Publish 4 submitted reports?', 'Publish');
    await until(errorToast(world, '1 report published, 3 not published'));
    expect((await reviews()).length).toBe(4);
    const now = await statuses();
    expect(NAMES.map((_, i) => now[reportOf(i)].status)).toEqual([
      'REVIEWED',
      'SUBMITTED',
      'SUBMITTED',
      'SUBMITTED',
    ]);
  });
});

describe('the override reason', () => {
  it('needs five characters, sends them, and a cancel leaves the report submitted', async () => {
    const world = await mount(await school({ findings: [0] }));
    openCard('Ada');
    fireEvent.click(within(card('Ada')).getByRole('button', { name: 'Mark reviewed' }));
    await until(() => screen.queryByRole('dialog', { name: 'Problems to check first' }) !== null);
    expect(
      within(prompt()).getByText(
        'Ada Okon: a MATHEMATICS score of 120% is outside the grade scale',
      ),
    ).toBeTruthy();
    fireEvent.click(within(prompt()).getByRole('button', { name: 'Cancel' }));
    await until(() => screen.queryByRole('dialog', { name: 'Problems to check first' }) === null);
    expect((await statuses())[reportOf(0)].status).toBe('SUBMITTED');
    await until(
      toasted(
        world,
        "This report's results have problems that need a reason before it is published.",
      ),
    );

    // Named so only once the first attempt is over: a busy button says it works.
    const again = () => within(card('Ada')).queryByRole('button', { name: 'Mark reviewed' });
    await until(() => again() !== null);
    fireEvent.click(again()!);
    await until(() => screen.queryByRole('dialog', { name: 'Problems to check first' }) !== null);
    const box = within(prompt()).getByLabelText('Reason');
    fireEvent.change(box, { target: { value: 'abcd' } });
    expect(goAhead().disabled).toBe(true);
    fireEvent.change(box, { target: { value: 'Paper re-marked' } });
    fireEvent.click(goAhead());
    await until(toasted(world, 'Report reviewed'));
    expect((await reviews()).map((v) => v.overrideReason)).toEqual([
      undefined,
      undefined,
      'Paper re-marked',
    ]);
    expect((await statuses())[reportOf(0)]).toMatchObject({
      status: 'REVIEWED',
      overrideReason: 'Paper re-marked',
    });
  });

  it.each([
    ['one reason serves both refusals', 'Checked with the examiner', '4 reports published'],
    ['a cancel counts both as not published', null, '2 reports published, 2 not published'],
  ])('publishing all: %s', async (_name, reason, result) => {
    const world = await mount(await school({ findings: [1, 3] }));
    fireEvent.click(screen.getByRole('button', { name: 'Publish all submitted (4)' }));
    await answer('Publish 4 submitted reports?', 'Publish');
    await answer('3 of these reports have scores not entered.', 'Publish anyway');
    await until(() => screen.queryByRole('dialog', { name: 'Problems to check first' }) !== null);
    expect(
      within(prompt()).getByText(/^Some of the 4 items have problems\. The first is shown below\./),
    ).toBeTruthy();
    if (reason) {
      fireEvent.change(within(prompt()).getByLabelText('Reason'), { target: { value: reason } });
      fireEvent.click(goAhead());
    } else {
      fireEvent.click(within(prompt()).getByRole('button', { name: 'Cancel' }));
    }
    await until(() => world.toasts.some(([, m]) => m === result));
    // Asked once for the whole batch.
    expect(screen.queryByRole('dialog', { name: 'Problems to check first' })).toBeNull();
    const now = await statuses();
    expect([1, 3].map((i) => now[reportOf(i)].overrideReason ?? null)).toEqual([reason, reason]);
    expect([0, 2].map((i) => now[reportOf(i)].status)).toEqual(['REVIEWED', 'REVIEWED']);
  });
});

describe('scores not entered', () => {
  it('flags a report with its items and never asks for a published one', async () => {
    await mount(
      await school({
        statuses: ['SUBMITTED', 'SUBMITTED', 'REVIEWED', 'SUBMITTED'],
        grades: [
          grade(0, MATHS, TEST1),
          grade(0, MATHS, TEST2),
          grade(0, ENGLISH, PROJECT),
          grade(1, MATHS, TEST1),
          grade(1, ENGLISH, PROJECT, { reviewStatus: 'PENDING' }),
        ],
      }),
    );
    // Bola lacks Mathematics' second test and its project, and English (which Ada takes, so
    // the class does) but for a project waiting for review.
    await until(() => within(card('Bola')).queryByText(/not entered$/) !== null);
    const flag = within(card('Bola')).getByText(/not entered$/);
    expect(flag.getAttribute('title')).toMatch(/^Not entered: /);
    expect(flag.getAttribute('title')).toContain('Mathematics: Second test');
    expect(flag.getAttribute('title')).toContain('English: Project (waiting for review)');
    const asked = (await suite.server.requests('TerminalReportsNotEntered')).flatMap(
      (r) => (r.variables as { ids: string[] }).ids,
    );
    expect(asked).not.toContain(reportOf(2));
    expect(asked).toContain(reportOf(1));
    expect(within(card('Chidi')).queryByText(/not entered$/)).toBeNull();
  });

  it('words two items as the card shows them', async () => {
    await mount(
      await school({
        grades: [
          grade(0, MATHS, TEST1),
          grade(0, MATHS, TEST2),
          grade(0, MATHS, PROJECT),
          grade(0, ENGLISH, TEST1),
          grade(0, ENGLISH, TEST2),
          grade(0, ENGLISH, PROJECT),
          grade(1, MATHS, TEST1),
          grade(1, MATHS, PROJECT),
          grade(1, ENGLISH, TEST1),
          grade(1, ENGLISH, TEST2),
          grade(1, ENGLISH, PROJECT, { reviewStatus: 'PENDING' }),
        ],
      }),
    );
    await until(() => within(card('Bola')).queryByText('2 not entered') !== null);
    expect(within(card('Bola')).getByText('2 not entered').getAttribute('title')).toBe(
      'Not entered: English: Project (waiting for review), Mathematics: Second test',
    );
    openCard('Bola');
    expect(
      within(card('Bola')).getByText(
        'Scores not entered: English: Project (waiting for review), Mathematics: Second test.',
      ),
    ).toBeTruthy();
  });
});

describe('the results check', () => {
  /** Every student has every Mathematics score at 60%, but for the Project scores given. */
  const everyScore = (project: number[]) =>
    [0, 1, 2, 3].flatMap((i) => [
      grade(i, MATHS, TEST1),
      grade(i, MATHS, TEST2),
      grade(i, MATHS, PROJECT, { percentage: project[i] }),
    ]);

  it.each([
    [
      'a blocking finding',
      everyScore([120, 60, 60, 60]),
      ['1 need a reason', '0 to check', '4 students'],
      'Ada Okon: a MATHEMATICS score of 120% is outside the grade scale',
      '69%',
    ],
    [
      'no findings',
      everyScore([60, 60, 60, 60]),
      ['0 need a reason', '0 to check', '4 students'],
      'Nothing to check in these results.',
      '60%',
    ],
  ])('shows %s', async (_name, grades, badges, finding, average) => {
    await mount(await school({ grades }));
    await until(() => screen.queryByRole('button', { name: 'Check results' }) !== null);
    expect(
      (screen.getByLabelText('Check results for…') as HTMLSelectElement).selectedOptions[0].text,
    ).toBe('JSS 1 A · First Term');
    fireEvent.click(screen.getByRole('button', { name: 'Check results' }));
    const dialog = await screen.findByRole('dialog', {
      name: 'Check results: JSS 1 A · First Term',
    });
    await until(() => within(dialog).queryByText('Class averages') !== null);
    for (const badge of badges) expect(within(dialog).getByText(badge)).toBeTruthy();
    const tone = (t: string) => within(dialog).getByText(t).className;
    expect(tone(badges[0])).toMatch(badges[0].startsWith('1') ? /bad/ : /ok/);
    expect(tone('0 to check')).toMatch(/muted/);
    expect(within(dialog).getByText(finding)).toBeTruthy();
    expect(within(dialog).getByRole('cell', { name: average })).toBeTruthy();
    expect(shows('Checking the results…')()).toBe(false);
  });
});

describe('generation', () => {
  it.each([
    ['the whole class', 'Whole class', '0 reports generated, 4 skipped'],
    ['one student, regenerated', 'Single student', 'Terminal report generated'],
  ])('makes %s on the server', async (_name, tabName, toast) => {
    const world = await mount(await school());
    fireEvent.click(screen.getByRole('button', { name: 'Generate' }));
    const dialog = await screen.findByRole('dialog', { name: 'Generate terminal reports' });
    fireEvent.click(within(dialog).getByRole('tab', { name: tabName }));
    const generate = within(dialog).getByRole('button', { name: 'Generate' }) as HTMLButtonElement;
    expect(generate.disabled).toBe(true);
    await until(
      () => (within(dialog).getByLabelText('Term *') as HTMLSelectElement).value === TERM,
    );
    fireEvent.change(within(dialog).getByLabelText('Class *'), { target: { value: SEC } });
    if (tabName === 'Single student') {
      expect(generate.disabled).toBe(true);
      fireEvent.change(within(dialog).getByLabelText('Student ID'), {
        target: { value: studentOf(1) },
      });
      fireEvent.click(
        within(dialog).getByLabelText('Regenerate even if a report already exists for this term'),
      );
    }
    expect(generate.disabled).toBe(false);
    fireEvent.click(generate);
    await until(toasted(world, toast));
    await until(() => screen.queryByRole('dialog', { name: 'Generate terminal reports' }) === null);
    const sent = await suite.server.requests(
      tabName === 'Single student'
        ? 'AutoGenerateStudentTerminalReport'
        : 'AutoGenerateClassTerminalReports',
    );
    expect((sent[0].variables as { input: Record<string, unknown> }).input).toMatchObject({
      classSectionId: SEC,
      termId: TERM,
      ...(tabName === 'Single student'
        ? { studentId: studentOf(1), force: true }
        : { overwrite: false }),
    });
    if (tabName === 'Single student')
      expect((await statuses())[reportOf(1)].status).toBe('AUTO_GENERATED');
  });
});

describe("parents' read signals on the cards", () => {
  it.each([
    ['offers "Who has seen it" on published cards when the server enables it', false, true],
    ['offers nothing when the access is refused', true, false],
  ])('%s', async (_name, refuse, offered) => {
    const s = await school({ statuses: ['REVIEWED', 'SUBMITTED', 'SUBMITTED', 'SUBMITTED'] });
    if (refuse)
      await suite.server.control('POST', '/fail', {
        operation: 'MyParentSignalsAccess',
        code: 'FORBIDDEN',
      });
    await mount(s);
    await until(async () => (await suite.server.requests('MyParentSignalsAccess')).length >= 1);
    // A report not yet published went to no parent.
    openCard('Bola');
    await until(() => !!within(card('Bola')).queryByText('View report'));
    expect(within(card('Bola')).queryByRole('button', { name: 'Who has seen it' })).toBeNull();
    openCard('Ada');
    await until(() => !!within(card('Ada')).queryByText('View report'));
    const seen = () => within(card('Ada')).queryByRole('button', { name: 'Who has seen it' });
    if (offered) await until(() => seen() !== null);
    expect(seen() !== null).toBe(offered);
    if (!offered) return;
    fireEvent.click(seen()!);
    await until(
      () => !!screen.queryByRole('dialog', { name: 'Who has seen: Ada Okon · First Term' }),
    );
    expect(within(screen.getByRole('dialog')).getByText('No parent here.')).toBeTruthy();
  });
});
