// @vitest-environment page
/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { print } from 'graphql';
import { useState, type ReactNode } from 'react';
import { MemoryRouter } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { DB } from '@/db';
import {
  GET_OR_CREATE_CLASS_TIMETABLE,
  SAVE_CLASS_TIMETABLE,
} from '../api/classTimetableDocuments';
import { MODIFY_TIMETABLE_CONSTRAINT } from '../api/timetableDocuments';
import { adminSyncConfigs } from '@/sync/operations/library';
import { SyncEngine } from '@/sync/engine/syncEngine';
import type { SyncClient, SyncDb } from '@/sync/engine/types';
import { OnlineFlagProvider } from '@/ui/data/onlineFlag';
import { setTeacher } from '@/ui/store';
import { devserverSuite } from '@test/support/devserverSuite';
import { freshPageDb, hookWorld, openPageDb } from '@test/support/hookHarness';
import { until } from '@test/support/serverPageWorld';
import type { SqlBridge } from '@test/sqlbridge';
import { ClassTimetableBuilder } from './ClassTimetableBuilder';
import { NO_LOCAL_COPY } from './useClassTimetable';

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
  globalThis.localStorage?.clear();
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const ID = {
  constraint: 'c0ffee000000000000000001',
  jss: 'c0ffee000000000000000002',
  sectionA: 'c0ffee000000000000000003',
  sectionB: 'c0ffee000000000000000004',
  maths: 'c0ffee000000000000000005',
  physics: 'c0ffee000000000000000006',
  chemistry: 'c0ffee000000000000000007',
  english: 'c0ffee000000000000000008',
};

const period = (timeStart: string, timeEnd: string) => ({
  name: '',
  timeStart,
  timeEnd,
  fixed: false,
  events: [],
});

/**
 * JSS 1 A (class teacher Ada) and B (Chi); Monday has two periods. Mathematics is taught by Ben
 * alone; English by Ben and Dan; Physics and Chemistry are electives. Eve and Fay teach English
 * too but only from 10:00, outside both periods.
 */
async function school() {
  const seeded = await suite.server.seed({
    teachers: [
      { email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi', class: ID.sectionA },
      { email: 'ben@school.test', firstName: 'Ben', lastName: 'Eze' },
      { email: 'chi@school.test', firstName: 'Chi', lastName: 'Uba', class: ID.sectionB },
      { email: 'dan@school.test', firstName: 'Dan', lastName: 'Ike' },
      { email: 'eve@school.test', firstName: 'Eve', lastName: 'Ola' },
      { email: 'fay@school.test', firstName: 'Fay', lastName: 'Ade' },
    ],
  });
  const [ada, ben, chi, dan, eve, fay] = seeded.teachers;
  const late = { timesRestricted: true, timesWindows: [{ day: 'MONDAY', start: 600, end: 900 }] };
  await suite.server.control('POST', '/seed', {
    schoolId: seeded.school.id,
    records: {
      classes: [{ id: ID.jss, name: 'JSS 1', classNum: 0, category: 'Junior', status: 'ACTIVE' }],
      class_sections: [
        { id: ID.sectionA, class: ID.jss, section: 'A', classTeacher: ada.id },
        { id: ID.sectionB, class: ID.jss, section: 'B', classTeacher: chi.id },
      ],
      subjects: [
        { id: ID.maths, name: 'Mathematics', category: 'CORE' },
        { id: ID.english, name: 'English', category: 'CORE' },
        { id: ID.physics, name: 'Physics', category: 'ELECTIVE' },
        { id: ID.chemistry, name: 'Chemistry', category: 'ELECTIVE' },
      ],
      subject_assignments: [
        { subject: ID.maths, teacher: ben.id, classes: [0] },
        { subject: ID.english, teacher: ben.id, classes: [0] },
        { subject: ID.english, teacher: dan.id, classes: [0] },
        { subject: ID.english, teacher: eve.id, classes: [0] },
        { subject: ID.english, teacher: fay.id, classes: [0] },
        { subject: ID.physics, teacher: dan.id, classes: [0] },
        { subject: ID.chemistry, teacher: ben.id, classes: [0] },
      ],
      timetable_constraints: [
        {
          id: ID.constraint,
          category: 'Junior',
          constraints: [
            {
              day: 'MONDAY',
              periods: [period('08:00 AM', '08:40 AM'), period('08:40 AM', '09:20 AM')],
            },
          ],
        },
      ],
      teacher_availability: [
        { teacher: eve.id, ...late },
        { teacher: fay.id, ...late },
      ],
    },
  });
  return { admin: seeded.school.token, schoolId: seeded.school.id, ada, ben, chi, dan };
}

function mount(token: string, teacher: { id: string }, section: string, online = true) {
  const handle = suite.client(token);
  const world = hookWorld({ online });
  world.store.dispatch(setTeacher({ id: teacher.id, class: section, firstName: 'Ada' }));
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter>
          <ClassTimetableBuilder />
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return world;
}

/** The screen's own online flag, switched by the test as the screen's probe would. */
let switchOnline: (online: boolean) => void = () => undefined;
function SwitchedFlag({ initial, children }: { initial: boolean; children: ReactNode }) {
  const [online, setOnline] = useState(initial);
  switchOnline = setOnline;
  return <OnlineFlagProvider online={online}>{children}</OnlineFlagProvider>;
}

function mountSwitched(token: string, teacher: { id: string }, section: string, online: boolean) {
  const handle = suite.client(token);
  const world = hookWorld({ online });
  world.store.dispatch(setTeacher({ id: teacher.id, class: section, firstName: 'Ada' }));
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <SwitchedFlag initial={online}>
          <MemoryRouter>
            <ClassTimetableBuilder />
          </MemoryRouter>
        </SwitchedFlag>,
      )}
    </ApolloProvider>,
  );
}

async function gql(token: string, doc: Parameters<typeof print>[0], variables: object) {
  const res = await fetch(`${suite.server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
    body: JSON.stringify({ query: print(doc), variables }),
  });
  const body = (await res.json()) as { data: Record<string, any>; errors?: unknown[] };
  if (body.errors) throw new Error(JSON.stringify(body.errors));
  return Object.values(body.data)[0];
}

const cell = (slot: string) => document.querySelector(`[data-slot="${slot}"]`) as HTMLElement;
const editor = () => screen.getByRole('region', { name: 'Lesson editor' });
const optionTexts = (select: HTMLElement) =>
  within(select)
    .getAllByRole('option')
    .map((o) => o.textContent);

async function pickLecture(slot: string, subject: string) {
  fireEvent.click(cell(slot));
  fireEvent.change(within(editor()).getByLabelText('Type'), { target: { value: 'lecture' } });
  // The subject list shows once the class's subjects are read.
  const subjects = await within(editor()).findByLabelText('Subject');
  fireEvent.change(subjects, { target: { value: subject } });
}

describe('class timetable builder', { timeout: 180_000 }, () => {
  it('offline without a local copy says a connection is needed once', async () => {
    const { ada } = await school();
    mount(ada.token, ada, ID.sectionA, false);
    expect(await screen.findByText(NO_LOCAL_COPY)).toBeTruthy();
  });

  it('a local read still running when the screen finds the server does not replace its timetable', async () => {
    const { ada } = await school();
    // The local database is busy (the first download): the offline read of the timetable
    // answers only after the screen's probe has found the server.
    let answerRead: (rows: Awaited<ReturnType<typeof DB.getByField>>) => void = () => undefined;
    const getByField = DB.getByField.bind(DB);
    vi.spyOn(DB, 'getByField').mockImplementation((store, ...rest) =>
      store === 'timetables'
        ? new Promise((resolve) => {
            answerRead = resolve;
          })
        : getByField(store, ...rest),
    );
    mountSwitched(ada.token, ada, ID.sectionA, false);
    await screen.findByText('Loading your class timetable…');
    act(() => switchOnline(true));
    await until(() => !!cell('MONDAY-0'));

    await act(async () => {
      answerRead([]);
      await new Promise((r) => setTimeout(r, 50));
    });
    expect(screen.queryByText(NO_LOCAL_COPY)).toBeNull();
    expect(cell('MONDAY-0')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Submit for approval' })).toHaveProperty(
      'disabled',
      false,
    );
  });

  it('offline without a local copy at first, the timetable comes once the server is found', async () => {
    const { ada } = await school();
    mountSwitched(ada.token, ada, ID.sectionA, false);
    expect(await screen.findByText(NO_LOCAL_COPY)).toBeTruthy();
    act(() => switchOnline(true));
    await until(() => !!cell('MONDAY-0'));
    expect(screen.queryByText(NO_LOCAL_COPY)).toBeNull();
    expect((await suite.server.requests('GetOrCreateClassTimetable')).length).toBe(1);
  });

  it('lessons filled online stay on the grid when the connection drops, and save as a draft', async () => {
    const { ada } = await school();
    mountSwitched(ada.token, ada, ID.sectionA, true);
    await until(() => !!cell('MONDAY-0'));
    fireEvent.click(cell('MONDAY-0'));
    fireEvent.change(within(editor()).getByLabelText('Type'), { target: { value: 'custom' } });
    fireEvent.change(within(editor()).getByLabelText('Event'), { target: { value: 'Library' } });
    fireEvent.click(within(editor()).getByRole('button', { name: 'Apply' }));

    act(() => switchOnline(false));
    await screen.findByText('Offline');
    await act(() => new Promise((r) => setTimeout(r, 100)));
    expect(screen.queryByText(NO_LOCAL_COPY)).toBeNull();
    expect(within(cell('MONDAY-0')).getByText('Library')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Save draft' }));
    await screen.findByRole('button', { name: 'Saved' });
    const [row] = (await DB.getByField('timetables', 'class_id', ID.sectionA)) as any[];
    const week = typeof row.schedule === 'string' ? JSON.parse(row.schedule) : row.schedule;
    expect(week[0].periods[0].events[0].event).toBe('Library');
  });

  it('cell editor: the only available teacher is chosen, hidden teachers are counted, electives open tabs', async () => {
    const { ada, ben, dan } = await school();
    mount(ada.token, ada, ID.sectionA);
    await until(() => !!cell('MONDAY-0'));
    await screen.findByText('Availability checked live — warnings are current.');

    await pickLecture('MONDAY-0', ID.maths);
    await until(
      () => (within(editor()).getByLabelText('Teacher') as HTMLSelectElement).value === ben.id,
    );

    fireEvent.change(within(editor()).getByLabelText('Subject'), { target: { value: ID.english } });
    expect((within(editor()).getByLabelText('Teacher') as HTMLSelectElement).value).toBe('');
    expect(optionTexts(within(editor()).getByLabelText('Teacher'))).toEqual([
      'Select a teacher',
      expect.stringContaining('Ben'),
      expect.stringContaining('Dan'),
    ]);
    expect(
      within(editor()).getByText(
        "2 teachers aren't listed because this period is outside their available times.",
      ),
    ).toBeTruthy();
    fireEvent.change(within(editor()).getByLabelText('Teacher'), { target: { value: dan.id } });
    fireEvent.click(within(editor()).getByRole('button', { name: 'Apply' }));
    expect(within(cell('MONDAY-0')).getByText('English')).toBeTruthy();

    // Two electives in one period: a tab each and "+ Another elective", offering electives only.
    await pickLecture('MONDAY-1', ID.physics);
    // A period is named by its number, as the school's periods and My Schedule name it.
    expect(cell('MONDAY-1').textContent).toMatch(/^P1\b/);
    expect(within(editor()).getByRole('heading').textContent).toMatch(/^Monday · Period 1\b/);
    fireEvent.click(within(editor()).getByRole('button', { name: 'Apply' }));
    fireEvent.click(cell('MONDAY-1'));
    fireEvent.click(screen.getByRole('tab', { name: '+ Another elective' }));
    fireEvent.change(within(editor()).getByLabelText('Type'), { target: { value: 'lecture' } });
    expect(optionTexts(within(editor()).getByLabelText('Subject'))).toEqual([
      'Select a subject',
      'Chemistry',
      'Physics',
    ]);
    fireEvent.change(within(editor()).getByLabelText('Subject'), {
      target: { value: ID.chemistry },
    });
    fireEvent.click(within(editor()).getByRole('button', { name: 'Apply' }));
    fireEvent.click(cell('MONDAY-1'));
    expect(screen.getAllByRole('tab').map((t) => t.textContent)).toEqual([
      'Physics',
      'Chemistry',
      '+ Another elective',
    ]);
  });

  it('saves a draft offline as one queued change, which reaches the server as a draft save', async () => {
    const { admin, ada, schoolId } = await school();
    const made = await gql(ada.token, GET_OR_CREATE_CLASS_TIMETABLE, {
      input: { classSection: ID.sectionA },
    });
    // The copy this computer pulled earlier.
    await DB.put(
      'timetables',
      { id: made.id, classId: ID.sectionA, version: made.version, schedule: made.constraints },
      { queue: false },
    );
    mount(ada.token, ada, ID.sectionA, false);
    await until(() => !!cell('MONDAY-0'));
    expect(
      screen.getByText(
        /^Offline — warnings use last-synced availability \(no synced availability data\)/,
      ),
    ).toBeTruthy();
    const submit = screen.getByRole('button', { name: 'Submit for approval' });
    expect(submit).toHaveProperty('disabled', true);
    expect(submit.getAttribute('title')).toBe('Submission needs a connection');

    fireEvent.click(cell('MONDAY-0'));
    fireEvent.change(within(editor()).getByLabelText('Type'), { target: { value: 'custom' } });
    fireEvent.change(within(editor()).getByLabelText('Event'), { target: { value: 'Library' } });
    fireEvent.click(within(editor()).getByRole('button', { name: 'Apply' }));
    fireEvent.click(screen.getByRole('button', { name: 'Save draft' }));
    await screen.findByRole('button', { name: 'Saved' });

    const [row] = (await DB.getByField('timetables', 'class_id', ID.sectionA)) as any[];
    expect(row.isDirty ?? row.is_dirty).toBeTruthy();
    const raw = DB._getDb()!;
    const queued = await raw.select("SELECT * FROM sync_log WHERE store_name = 'timetables'", []);
    expect(queued).toHaveLength(1);

    // Back online, the engine sends it.
    const handle = suite.client(admin);
    const engine = new SyncEngine({
      client: handle.client as unknown as SyncClient,
      configs: adminSyncConfigs().filter((c) => c.storeName === 'timetables'),
      db: DB as unknown as SyncDb,
      auth: { id: schoolId, type: 'admin' },
      eventTarget: null,
      storage: null,
      initialOnline: true,
    });
    try {
      await engine.syncOne('timetables');
    } finally {
      engine.stop();
    }
    const { records } = await suite.server.control<{ records: any[] }>(
      'GET',
      `/records?store=timetables&school=${schoolId}`,
    );
    const stored = records.find((r) => r.id === made.id);
    expect(stored).toMatchObject({ status: 'PENDING', version: made.version + 1 });
    expect(stored.constraints[0].periods[0].events[0].event).toBe('Library');
  });

  it('online, unsaved edits are saved before the submission; clashing cells are outlined', async () => {
    const { ada, ben, chi } = await school();
    // JSS 1 B already has Ben in both Monday periods.
    const other = await gql(chi.token, GET_OR_CREATE_CLASS_TIMETABLE, {
      input: { classSection: ID.sectionB },
    });
    const withBen = other.constraints.map((d: any) => ({
      day: d.day,
      periods: d.periods.map((p: any) => ({
        ...p,
        events: [{ event: '', type: 'lecture', subject: ID.maths, teacher: ben.id }],
      })),
    }));
    await gql(chi.token, SAVE_CLASS_TIMETABLE, { input: { id: other.id, constraints: withBen } });

    mount(ada.token, ada, ID.sectionA);
    await until(() => !!cell('MONDAY-0'));
    await screen.findByText('Availability checked live — warnings are current.');
    for (const slot of ['MONDAY-0', 'MONDAY-1']) {
      await pickLecture(slot, ID.maths);
      await until(
        () => (within(editor()).getByLabelText('Teacher') as HTMLSelectElement).value === ben.id,
      );
      expect(
        within(editor()).getByText(/^Already committed to B \(Mathematics\) for this slot\. /),
      ).toBeTruthy();
      fireEvent.click(within(editor()).getByRole('button', { name: 'Apply' }));
    }
    fireEvent.click(screen.getByRole('button', { name: 'Submit for approval' }));
    await screen.findByText(
      'Blocked: 2 slot(s) clash with other class timetables. Conflicting cells are outlined below — re-pick those teachers or ask admin to resolve.',
    );
    expect(document.querySelectorAll('[data-clash="true"]')).toHaveLength(2);
    const saves = await suite.server.requests('SaveClassTimetable');
    const submits = await suite.server.requests('SubmitClassTimetable');
    expect(saves).toHaveLength(2); // JSS 1 B's, then this page's
    expect(submits).toHaveLength(1);
    const all = await suite.server.requests('');
    const order = all
      .map((r) => r.operation)
      .filter((o) => o === 'SaveClassTimetable' || o === 'SubmitClassTimetable');
    expect(order.slice(-2)).toEqual(['SaveClassTimetable', 'SubmitClassTimetable']);
  });

  it.each([
    { case: 'Ben only in the first period here', here: [true, false], warned: [false, false] },
    { case: 'Ben in both periods here', here: [true, true], warned: [false, true] },
  ])(
    'a timetable stored with periods numbered from 1 warns only of a real clash ($case)',
    async ({ here, warned }) => {
      const { ada, ben, chi, dan, schoolId } = await school();
      // JSS 1 B has Ben in the second Monday period only.
      const other = await gql(chi.token, GET_OR_CREATE_CLASS_TIMETABLE, {
        input: { classSection: ID.sectionB },
      });
      const secondOnly = other.constraints.map((d: any) => ({
        day: d.day,
        periods: d.periods.map((p: any, i: number) => ({
          ...p,
          events:
            i === 1 ? [{ event: '', type: 'lecture', subject: ID.maths, teacher: ben.id }] : [],
        })),
      }));
      await gql(chi.token, SAVE_CLASS_TIMETABLE, {
        input: { id: other.id, constraints: secondOnly },
      });
      // JSS 1 A's approved timetable, kept from before with its periods numbered 1 and 2.
      const lessonOf = (withBen: boolean) => [
        withBen
          ? { event: '', type: 'lecture', subject: ID.maths, teacher: ben.id }
          : { event: '', type: 'lecture', subject: ID.english, teacher: dan.id },
      ];
      await suite.server.control('POST', '/seed', {
        schoolId,
        records: {
          timetables: [
            {
              id: 'c0ffee0000000000000000aa',
              class: ID.sectionA,
              status: 'APPROVED',
              version: 1,
              constraints: [
                {
                  day: 'MONDAY',
                  periods: [
                    { ...period('08:00 AM', '08:40 AM'), number: 1, events: lessonOf(here[0]) },
                    { ...period('08:40 AM', '09:20 AM'), number: 2, events: lessonOf(here[1]) },
                  ],
                },
              ],
            },
          ],
        },
      });

      mount(ada.token, ada, ID.sectionA);
      await screen.findByText('Availability checked live — warnings are current.');
      // The Monday cells in their order in the day, whatever their slot names.
      const monday = () => [...document.querySelectorAll<HTMLElement>('[data-slot^="MONDAY-"]')];
      await until(() => monday().length === 2 && !!within(monday()[0]).queryByText('Ben Eze'));
      expect(monday().map((c) => within(c).queryByText('Possible conflict') !== null)).toEqual(
        warned,
      );
      expect(monday().map((c) => c.dataset.slot)).toEqual(['MONDAY-0', 'MONDAY-1']);
      expect(within(monday()[0]).getByText(/^P0/)).toBeTruthy();
    },
  );

  it('an approved timetable is submitted again only once a lesson changes', async () => {
    const { ada, schoolId } = await school();
    await suite.server.control('POST', '/seed', {
      schoolId,
      records: {
        timetables: [
          {
            id: 'c0ffee0000000000000000ab',
            class: ID.sectionA,
            status: 'APPROVED',
            version: 1,
            constraints: [
              {
                day: 'MONDAY',
                periods: [period('08:00 AM', '08:40 AM'), period('08:40 AM', '09:20 AM')],
              },
            ],
          },
        ],
      },
    });
    mount(ada.token, ada, ID.sectionA);
    await screen.findByText('Approved');
    const submit = () =>
      screen.getByRole('button', { name: 'Submit for approval' }) as HTMLButtonElement;
    await until(() => !!cell('MONDAY-0'));
    expect(submit().disabled).toBe(true);
    expect(submit().title).toBe('Already approved — change a lesson to submit again');
    await pickLecture('MONDAY-0', ID.maths);
    fireEvent.click(within(editor()).getByRole('button', { name: 'Apply' }));
    await until(() => !submit().disabled);
  });

  it('lists changed periods and accepts them', async () => {
    const { admin, ada } = await school();
    await gql(ada.token, GET_OR_CREATE_CLASS_TIMETABLE, { input: { classSection: ID.sectionA } });
    await gql(admin, MODIFY_TIMETABLE_CONSTRAINT, {
      input: {
        category: 'Junior',
        enforce: false,
        constraints: [{ day: 'MONDAY', periods: [period('08:00 AM', '08:50 AM')] }],
      },
    });
    mount(ada.token, ada, ID.sectionA);
    await screen.findByText("The school's periods have changed");
    expect(
      screen.getByText(/^2 changes to accept\. Your lessons stay in their periods\.$/),
    ).toBeTruthy();
    expect(screen.getByText('Monday: Period 1 now runs 08:00 am – 08:50 am.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Accept changes' }));
    await screen.findByText("Your timetable now follows the school's periods.");
    expect(screen.queryByText("The school's periods have changed")).toBeNull();
    expect(cell('MONDAY-1')).toBeNull();
  });
});
