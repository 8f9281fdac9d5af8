/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// A school with one mathematics teacher on the devserver, and the teacher's "Lesson Notes" page
// mounted for her in a teacher's shell whose engine syncs the stores the page reads.
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { teacherSyncConfigs } from '@/sync/operations/library';
import { setTeacher } from '@/ui/store/personSlices';
import { hookWorld, type HookWorld } from '@test/support/hookHarness';
import type { pageServerSuite } from '@test/support/pageServerSuite';
import { until } from '@test/support/serverPageWorld';
import { TeacherLessonNotes } from './TeacherLessonNotes';

export type Suite = ReturnType<typeof pageServerSuite>;

export const ID = {
  maths: 'c0ffee000000000000000701',
  session: 'c0ffee000000000000000702',
  term: 'c0ffee000000000000000703',
  jss1: 'c0ffee000000000000000704',
  jss1a: 'c0ffee000000000000000705',
  jss1b: 'c0ffee000000000000000706',
  term2: 'c0ffee000000000000000707',
  term3: 'c0ffee000000000000000708',
};
const STORES = ['schools', 'sessions', 'terms', 'classes', 'class_sections', 'lesson_notes'];
const MATHS = { subject: { id: ID.maths, name: 'Mathematics' }, classes: [0] };
export const SERVER_ID = /^[0-9a-f]{24}$/;

export interface SchoolOptions {
  /** Notes of the teacher in JSS 1 A, mathematics, the first term. */
  notes?: Record<string, unknown>[];
  /** The session's terms in order (the first term of 2027 when not given). */
  terms?: Record<string, unknown>[];
  /** Which of the terms is the current one. */
  currentTerm?: number;
  /** Further sections of JSS 1 the teacher teaches. */
  moreSections?: Record<string, unknown>[];
}

export const FIRST_TERM = {
  id: ID.term,
  session: ID.session,
  name: 'First Term',
  start: '2027-01-04',
  end: '2027-03-26',
};

export interface School {
  schoolId: string;
  /** The school's own (administrator's) token. */
  admin: string;
  ada: { id: string; token: string };
}

export function lessonNotesWorld(suite: Suite) {
  async function school({
    notes = [],
    terms = [FIRST_TERM],
    currentTerm = 0,
    moreSections = [],
  }: SchoolOptions = {}): Promise<School> {
    const seeded = await suite.server.seed({
      school: {
        email: 'office@school.test',
        password: 'adminpass',
        name: 'Hill Top',
        session: { id: ID.session },
        educationSystem: { classes: ['JSS 1'] },
      },
      teachers: [
        { email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi', subjects: [MATHS] },
      ],
      records: {
        subjects: [MATHS.subject],
        sessions: [{ id: ID.session, year: 2026, currentTerm }],
        terms,
        classes: [{ id: ID.jss1, name: 'JSS 1', classNum: 0, status: 'ACTIVE' }],
        class_sections: [{ id: ID.jss1a, class: ID.jss1, section: 'A' }, ...moreSections],
      },
    });
    const [ada] = seeded.teachers;
    if (notes.length)
      await suite.server.control('POST', '/seed', {
        schoolId: seeded.school.id,
        records: {
          lesson_notes: notes.map((n) => ({
            teacher: ada.id,
            classSection: ID.jss1a,
            subject: ID.maths,
            term: ID.term,
            content: '',
            flags: [],
            hasOpenFlag: false,
            ...n,
          })),
        },
      });
    return { schoolId: seeded.school.id, admin: seeded.school.token, ada };
  }

  async function gql(token: string, query: string, variables: object) {
    const res = await fetch(`${suite.server.url}/graphql`, {
      method: 'POST',
      headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
      body: JSON.stringify({ query, variables }),
    });
    const body = (await res.json()) as { data: Record<string, any>; errors?: unknown[] };
    if (body.errors) throw new Error(JSON.stringify(body.errors));
    return Object.values(body.data)[0];
  }

  const serverNotes = async (s: School): Promise<any[]> =>
    (
      await gql(
        s.admin,
        'query($i: LessonNoteQueryInput!) { lessonNotes(input: $i) { items { id weekNumber content reviewStatus classSection { id } attachment { url fileName kind } } } }',
        { i: { limit: 100 } },
      )
    ).items;

  /** The page in a teacher's shell, its stores synced first when online. */
  async function mount(s: School, { online = true }: { online?: boolean } = {}) {
    const h = suite.client(s.ada.token, { offline: !online });
    const world = hookWorld({
      online,
      client: h.client as never,
      configs: teacherSyncConfigs().filter((c) => STORES.includes(c.storeName)),
      auth: { id: s.ada.id, type: 'teacher' },
    });
    world.store.dispatch(
      setTeacher({ id: s.ada.id, schoolId: s.schoolId, firstName: 'Ada', subjects: [MATHS] }),
    );
    render(
      <ApolloProvider client={h.client}>
        {world.wrapAll(
          <MemoryRouter initialEntries={['/teacher/lessonNotes']}>
            <TeacherLessonNotes />
          </MemoryRouter>,
        )}
      </ApolloProvider>,
    );
    return { world, handle: h };
  }

  /** Syncs the stores online (offline tests sync them first in an online world). */
  async function syncAll(world: HookWorld) {
    for (const store of STORES) await act(() => world.engine().syncOne(store));
  }

  /** Mathematics, then waits for the current term and the only (or the first) class. */
  async function choose(term = ID.term) {
    fireEvent.change(await screen.findByLabelText('Subject'), { target: { value: ID.maths } });
    await until(() => (screen.getByLabelText('Term') as HTMLSelectElement).value === term);
    const klass = screen.getByLabelText('Class') as HTMLSelectElement;
    await until(() => [...klass.options].some((o) => o.value === ID.jss1a));
    if (!klass.value) fireEvent.change(klass, { target: { value: ID.jss1a } });
    await until(() => klass.value === ID.jss1a);
  }

  /** Offline worlds read what an online sync stored before: one synced world, then the page. */
  async function syncedThenOffline(s: School) {
    const first = await mount(s);
    await syncAll(first.world);
    cleanup();
    return mount(s, { online: false });
  }

  return { school, gql, serverNotes, mount, syncAll, choose, syncedThenOffline };
}

/** A lesson-note file uploaded as the teacher holding `token`: the attachment the server keeps. */
export async function uploadLessonFile(
  serverUrl: string,
  token: string,
  name: string,
  bytes: string,
) {
  // Written out by hand: the page's jsdom form data cannot be sent by Node's own fetch.
  const boundary = 'lesson-note-boundary';
  const body = [
    `--${boundary}`,
    `Content-Disposition: form-data; name="file"; filename="${name}"`,
    'Content-Type: application/octet-stream',
    '',
    bytes,
    `--${boundary}--`,
    '',
  ].join('\r\n');
  const res = await fetch(`${serverUrl}/lesson-note-file`, {
    method: 'POST',
    body,
    headers: {
      authorization: `Bearer ${token}`,
      'content-type': `multipart/form-data; boundary=${boundary}`,
    },
  });
  const reading = (await res.json()) as { link: string; kind: string };
  return { url: reading.link, fileName: name, kind: reading.kind };
}

export const toastSaid = (world: HookWorld, text: string) => () =>
  world.toasts.some(([, message]) => message === text);
export const editor = (title: string) => screen.getByRole('region', { name: title });
