// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { DB } from '@/db';
import { READING_CASS_RULES } from '@/ui/grades';
import { setTeacher } from '@/ui/store/personSlices';
import { blobBytes } from '@test/support/blobBytes';
import { catchDownloads } from '@test/support/caughtDownloads';
import { devserverSuite } from '@test/support/devserverSuite';
import { freshPageDb, hookWorld, openPageDb, type HookWorld } from '@test/support/hookHarness';
import { until } from '@test/support/serverPageWorld';
import type { SqlBridge } from '@test/sqlbridge';
import { holding } from '@test/support/serverPageWorld';
import { CassEntryPage, DIRTY_HINT, NOT_CURRENT } from './CassEntryPage';

const queued = catchDownloads();
const suite = devserverSuite();
let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(async () => {
  await freshPageDb();
});
afterEach(() => cleanup());

const id = (prefix: string, n: number) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const SCHOOL = id('5c', 1);
const OLD_SESSION = id('5e', 1);
const SESSION = id('5e', 2);
const PAST_TERM = id('7e', 1);
const TERM = id('7e', 2);
const JSS1 = id('c1', 1);
const SEC = id('a1', 1);
const CIVIC = id('b1', 1);
const TEST1 = id('ca', 1);
const TEST2 = id('ca', 2);
const EXAM = id('ca', 3);
const OLD = id('ca', 4);
const TEACHER = id('e0', 1);
const [ADA, BEN, CHI, DAN, EFE] = [1, 2, 3, 4, 5].map((n) => id('5d', n));

const COMPONENTS = [
  { id: TEST1, name: 'Test 1', percentage: 30, term: TERM },
  { id: TEST2, name: 'Test 2', percentage: 30, term: TERM },
  { id: EXAM, name: 'Exam', percentage: 40, term: TERM },
];

async function seed(extra: Record<string, object[]> = {}, cassScoreRules?: object) {
  const seeded = await suite.server.seed({
    school: {
      id: SCHOOL,
      email: 'office@school.test',
      password: 'adminpass1',
      name: 'Hill Top School',
      sessionId: SESSION,
      ...(cassScoreRules ? { cassScoreRules } : {}),
    },
    teachers: [
      {
        id: TEACHER,
        email: 'ada@school.test',
        password: 'teachpass1',
        firstName: 'ada',
        lastName: 'obi',
      },
    ],
    records: {
      sessions: [
        { id: OLD_SESSION, year: 2024, terms: [], currentTerm: 0 },
        { id: SESSION, year: 2025, terms: [PAST_TERM, TERM], currentTerm: 1 },
      ],
      terms: [
        { id: PAST_TERM, name: 'first term', session: SESSION },
        { id: TERM, name: 'second term', session: SESSION },
      ],
      cass: [...COMPONENTS, { id: OLD, name: 'Old test', percentage: 100, term: PAST_TERM }],
      classes: [{ id: JSS1, name: 'SS 2', classNum: 0, sections: [SEC] }],
      class_sections: [{ id: SEC, class: JSS1, section: 'A' }],
      subjects: [{ id: CIVIC, name: 'civic education' }],
      subject_assignments: [{ teacher: TEACHER, subject: CIVIC, classes: [0] }],
      students: [
        { id: ADA, firstName: 'Ada', lastName: 'Abel', studentId: 'SS/001', class: SEC },
        { id: BEN, firstName: 'Ben', lastName: 'Bala', studentId: 'SS/002', class: SEC },
        { id: CHI, firstName: 'Chi', lastName: 'Cole', studentId: 'SS/003', class: SEC },
        { id: DAN, firstName: 'Dan', lastName: 'Dike', studentId: 'SS/004', class: SEC },
        { id: EFE, firstName: 'Efe', lastName: 'Eze', studentId: 'SS/005', class: SEC },
      ],
      ...extra,
    },
  });
  return seeded.teachers[0].token as string;
}

/** This computer's copy of what the page reads locally: the school, calendar and subjects. */
async function storeLocal() {
  const put = (store: string, record: Record<string, unknown>) =>
    DB.put(store, record as never, { queue: false });
  await put('schools', {
    id: SCHOOL,
    name: 'hill top school',
    email: 'office@school.test',
    sessionId: SESSION,
    educationSystem: { classes: ['SS 2'], categories: [] },
  });
  await put('sessions', { id: OLD_SESSION, schoolId: SCHOOL, year: 2024, currentTerm: 0 });
  await put('sessions', {
    id: SESSION,
    schoolId: SCHOOL,
    year: 2025,
    currentTerm: 1,
    termIds: [PAST_TERM, TERM],
  });
  await put('terms', { id: PAST_TERM, schoolId: SCHOOL, sessionId: SESSION, name: 'first term' });
  await put('terms', { id: TERM, schoolId: SCHOOL, sessionId: SESSION, name: 'second term' });
  for (const c of COMPONENTS)
    await put('cass', { id: c.id, termId: TERM, name: c.name, percentage: c.percentage });
  await put('cass', { id: OLD, termId: PAST_TERM, name: 'Old test', percentage: 100 });
  await put('subjects', { id: CIVIC, schoolId: SCHOOL, name: 'civic education' });
  await put('subject_assignments', {
    id: id('5a', 1),
    schoolId: SCHOOL,
    subjectId: CIVIC,
    teacherId: TEACHER,
    classes: [0],
  });
}

function mount(
  token: string,
  { online = true, fetch }: { online?: boolean; fetch?: typeof globalThis.fetch } = {},
): HookWorld {
  const world = hookWorld({ online });
  world.store.dispatch(
    setTeacher({ id: TEACHER, schoolId: SCHOOL, firstName: 'ada', lastName: 'obi', sex: 'female' }),
  );
  const client = suite.client(token, { fetch }).client;
  render(<ApolloProvider client={client}>{world.wrapAll(<CassEntryPage />)}</ApolloProvider>);
  return world;
}

const cell = (component: string, student: string) =>
  screen.getByLabelText(`${component} for ${student}`) as HTMLInputElement;
const total = (student: string) => screen.getByLabelText(`Total for ${student}`).textContent;
const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;
const lastToast = (world: HookWorld) => world.toasts[world.toasts.length - 1]?.[1];
const toastsOf = (world: HookWorld) => world.toasts.map(([, message]) => message);

function type(input: HTMLInputElement, text: string) {
  fireEvent.focus(input);
  fireEvent.change(input, { target: { value: text } });
  fireEvent.blur(input);
}

async function gridShown() {
  await until(() => screen.queryByLabelText('Test 1 for Ada Abel') !== null);
}

async function savedGrades() {
  const { records } = await suite.server.control<{ records: Record<string, unknown>[] }>(
    'GET',
    '/records?store=grade_records',
  );
  return records;
}

describe('the Scores page', { timeout: 120_000 }, () => {
  it('opens on the current session and term, totals a row live and saves only what changed', async () => {
    const token = await seed({
      grade_records: [
        {
          student: DAN,
          subject: CIVIC,
          term: TERM,
          cass: TEST1,
          percentage: 50,
          fromAssessment: true,
        },
        { student: EFE, subject: CIVIC, term: TERM, cass: TEST2, percentage: 40, comment: 'Kept' },
      ],
    });
    await storeLocal();
    const world = mount(token);
    await gridShown();
    expect((screen.getByLabelText('Session') as HTMLSelectElement).value).toBe(SESSION);
    expect((screen.getByLabelText('Term') as HTMLSelectElement).value).toBe(TERM);
    expect(screen.getByRole('option', { name: '2025/2026 (current)' })).toBeTruthy();
    expect(screen.getByRole('option', { name: 'Second Term (current)' })).toBeTruthy();
    expect(screen.getByText('out of 100')).toBeTruthy();
    expect(world.toasts[0]).toEqual(['loading', 'Fetching grades']);
    expect(world.store.getState().notification.notify).toBe(false);

    type(cell('Test 1', 'Ada Abel'), '18');
    type(cell('Test 2', 'Ada Abel'), 'e');
    type(cell('Exam', 'Ada Abel'), '30');
    expect(cell('Test 2', 'Ada Abel').value).toBe('EX');
    expect(total('Ada Abel')).toBe('69');
    fireEvent.change(screen.getByLabelText('Comment for Ada Abel'), {
      target: { value: 'Steady' },
    });
    // A test score cannot be typed over, and a cleared stored score is not sent.
    expect(cell('Test 1', 'Dan Dike').disabled).toBe(true);
    type(cell('Exam', 'Dan Dike'), '20');
    type(cell('Test 2', 'Efe Eze'), '');
    expect(screen.getByText(DIRTY_HINT)).toBeTruthy();
    expect(button('PDF').disabled).toBe(true);

    fireEvent.click(button('Save'));
    await until(() => lastToast(world) === 'Grades saved successfully');
    const records = await savedGrades();
    const of = (student: string) =>
      records
        .filter((r) => r.student === student)
        .map((r) => [r.cass, r.cassStatus ?? 'SCORED', r.percentage ?? null, r.comment ?? null]);
    expect(of(ADA)).toEqual([
      [TEST1, 'SCORED', 60, 'Steady'],
      [TEST2, 'EXCUSED', null, 'Steady'],
      [EXAM, 'SCORED', 75, 'Steady'],
    ]);
    expect(of(DAN)).toEqual([
      [TEST1, 'SCORED', 50, null],
      [EXAM, 'SCORED', 50, null],
    ]);
    // Efe's cleared score was never sent: after the grid is read again it shows what the
    // server kept.
    expect(of(EFE)).toEqual([[TEST2, 'SCORED', 40, 'Kept']]);
    await until(() => cell('Test 2', 'Efe Eze').value === '12');
    expect(button('Save').disabled).toBe(true);
    expect(button('PDF').disabled).toBe(false);
    expect(screen.queryByText(DIRTY_HINT)).toBeNull();
  });

  it('locks published students and keeps them out of saving and filling', async () => {
    const token = await seed({
      terminal_reports: [
        { student: BEN, term: TERM, status: 'REVIEWED' },
        { student: CHI, term: TERM, status: 'ACKNOWLEDGED' },
        { student: DAN, term: TERM, status: 'DRAFT' },
      ],
      assignments: [1, 2, 3].map((n) => ({
        title: `Homework ${n}`,
        subject: CIVIC,
        term: TERM,
        classId: SEC,
        dueDate: `2026-02-0${n}T00:00:00.000Z`,
        gradeEntries: [
          { student: ADA, score: 10, maxScore: 20, gradedAt: '2026-02-05T10:00:00.000Z' },
          { student: BEN, score: 20, maxScore: 20, gradedAt: '2026-02-05T10:00:00.000Z' },
        ],
      })),
    });
    await storeLocal();
    const world = mount(token);
    await gridShown();
    expect(
      screen.getByText(
        "2 students' terminal reports are published, so their grades can't be changed.",
      ),
    ).toBeTruthy();
    expect(cell('Test 1', 'Ben Bala').disabled).toBe(true);
    expect(cell('Test 1', 'Chi Cole').disabled).toBe(true);

    fireEvent.click(button('Fill from assignments'));
    const dialog = await screen.findByRole('dialog', { name: 'Fill a score from assignments' });
    await until(() => within(dialog).queryByText('Homework 3') !== null);
    expect(within(dialog).getByRole('button', { name: 'Fill scores' })).toHaveProperty(
      'disabled',
      true,
    );
    fireEvent.click(within(dialog).getByRole('button', { name: 'Select all' }));
    fireEvent.click(within(dialog).getByRole('button', { name: 'Fill scores' }));
    await until(() => screen.queryByRole('dialog') === null);
    expect(lastToast(world)).toBe(
      "Filled 1 student's Test 1 from 3 assignments. Check the scores, then Save. 1 left as they were (test score or published report). 3 had no marks to use.",
    );
    expect(cell('Test 1', 'Ada Abel').value).toBe('15');
    expect(cell('Test 1', 'Ben Bala').value).toBe('');

    fireEvent.click(button('Save'));
    await until(() => lastToast(world) === 'Grades saved successfully');
    expect((await savedGrades()).map((r) => [r.student, r.percentage])).toEqual([[ADA, 50]]);
  });

  it.each([
    [
      'the connection drops',
      { drop: true },
      'Could not save. Check your internet connection and try again',
    ],
    ['the server refuses', { code: 'FORBIDDEN', message: 'Not today.' }, 'Not today.'],
  ])('keeps what was typed when %s', async (_name, fault, toast) => {
    const token = await seed();
    await storeLocal();
    const world = mount(token);
    await gridShown();
    await suite.server.control('POST', '/fail', { operation: 'saveCassGrades', ...fault });
    type(cell('Exam', 'Ben Bala'), '25');
    fireEvent.click(button('Save'));
    await until(() => lastToast(world) === toast);
    expect(toastsOf(world)).not.toContain('Grades saved successfully');
    expect(cell('Exam', 'Ben Bala').value).toBe('25');
    expect(button('Save').disabled).toBe(false);
    expect(await savedGrades()).toEqual([]);
  });

  it('offers the score sheet only once the school’s rules are in, and totals it under them', async () => {
    const token = await seed(
      {
        grade_records: [{ student: ADA, subject: CIVIC, term: TERM, cass: TEST1, percentage: 60 }],
      },
      { missing: 'LEAVE_OUT' },
    );
    await storeLocal();
    const held = holding('CassScoreRules');
    mount(token, { fetch: held.fetch });
    await gridShown();
    await until(() => cell('Test 1', 'Ada Abel').value === '18');
    const sheetButtons = ['PDF', 'Spreadsheet', 'Print'].map(button);
    expect(sheetButtons.map((b) => [b.disabled, b.title])).toEqual(
      sheetButtons.map(() => [true, READING_CASS_RULES]),
    );
    held.release();
    // Left out, the scores not entered leave Test 1's 18 of 30 to stand for all 100.
    await until(() => total('Ada Abel') === '60');
    expect(sheetButtons.map((b) => [b.disabled, b.title])).toEqual(
      sheetButtons.map(() => [false, '']),
    );
    fireEvent.click(button('Spreadsheet'));
    await until(() => queued.length === 1);
    const lines = new TextDecoder().decode(await blobBytes(queued[0].blob!)).split(/\r?\n/);
    const ada = lines.find((line) => line.includes('Ada Abel'));
    expect(ada).toContain(',60,');
  });

  it('reads a past term without letting anyone type', async () => {
    const token = await seed();
    await storeLocal();
    mount(token);
    await gridShown();
    fireEvent.change(screen.getByLabelText('Term'), { target: { value: PAST_TERM } });
    await until(() => screen.queryByText(NOT_CURRENT) !== null);
    await until(() => screen.queryByLabelText('Old test for Ada Abel') !== null);
    expect(cell('Old test', 'Ada Abel').disabled).toBe(true);
    expect(button('Fill from assignments').disabled).toBe(true);
  });

  it('keeps "Fill scores" off while From is after To', async () => {
    const token = await seed();
    await storeLocal();
    mount(token);
    await gridShown();
    fireEvent.click(button('Fill from assignments'));
    const dialog = await screen.findByRole('dialog');
    fireEvent.click(within(dialog).getByLabelText('Marks given between two dates'));
    fireEvent.change(within(dialog).getByLabelText('From'), { target: { value: '2026-03-10' } });
    fireEvent.change(within(dialog).getByLabelText('To'), { target: { value: '2026-03-01' } });
    const fill = within(dialog).getByRole('button', { name: 'Fill scores' }) as HTMLButtonElement;
    expect(fill.disabled).toBe(true);
    fireEvent.change(within(dialog).getByLabelText('To'), { target: { value: '2026-03-10' } });
    expect(fill.disabled).toBe(false);
  });
});
