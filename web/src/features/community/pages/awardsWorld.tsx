/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// A school with three students, a session and awards on the devserver, and the awards and
// voting pages mounted for its administrator in a shell whose engine syncs what they read.
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, render } from '@testing-library/react';
import type { ReactElement } from 'react';
import { MemoryRouter } from 'react-router-dom';
import { adminSyncConfigs } from '@/sync/operations/library';
import { setSchool } from '@/ui/store';
import { hookWorld, type HookWorld } from '@test/support/hookHarness';
import type { pageServerSuite } from '@test/support/pageServerSuite';
import { ClockContext } from '../model/clock';

export type Suite = ReturnType<typeof pageServerSuite>;

export const ID = {
  session: 'c0ffee000000000000006901',
  term: 'c0ffee000000000000006902',
  ada: 'c0ffee000000000000006911',
  bola: 'c0ffee000000000000006912',
  chidi: 'c0ffee000000000000006913',
  punctual: 'c0ffee000000000000006921',
  kind: 'c0ffee000000000000006922',
};
export const NOW = Date.parse('2026-03-10T12:00:00.000Z');
export const STORES = [
  'sessions',
  'terms',
  'students',
  'attendance',
  'awards',
  'award_assignments',
  'vote_sessions',
  'classes',
  'class_sections',
];

export const student = (id: string) => ({ id, model: 'Student' });

export interface School {
  schoolId: string;
  admin: string;
}

export function awardsWorld(suite: Suite) {
  async function school(records: Record<string, unknown[]> = {}): Promise<School> {
    const seeded = await suite.server.seed({
      school: {
        email: 'office@school.test',
        password: 'adminpass',
        name: 'Hill Top',
        session: { id: ID.session },
      },
      records: {
        sessions: [{ id: ID.session, year: 2025, currentTerm: 0 }],
        terms: [{ id: ID.term, session: ID.session, name: 'Second Term' }],
        students: [
          { id: ID.ada, firstName: 'Ada', lastName: 'Obi', studentId: 'S1' },
          { id: ID.bola, firstName: 'Bola', lastName: 'Ade', studentId: 'S2' },
          { id: ID.chidi, firstName: 'Chidi', lastName: 'Eze', studentId: 'S3' },
        ],
        awards: [
          {
            id: ID.punctual,
            title: 'Early Bird of the Term',
            description: 'Always on time',
            category: 'Character',
            applicableTo: ['STUDENT'],
            criteria: { basedOn: 'Punctuality' },
            isActive: true,
          },
          {
            id: ID.kind,
            title: 'Kindness',
            description: 'Helps others',
            category: 'Character',
            applicableTo: ['STUDENT'],
            criteria: null,
            isActive: true,
          },
        ],
        ...records,
      },
    });
    return { schoolId: seeded.school.id, admin: seeded.school.token };
  }

  /** The page in an administrator's shell; `online` sets the flag and the engine's reach. */
  function mount(s: School, page: ReactElement, { online = true }: { online?: boolean } = {}) {
    const h = suite.client(s.admin, { offline: !online, sockets: true });
    const world = hookWorld({
      online,
      client: h.client as never,
      configs: adminSyncConfigs().filter((c) => STORES.includes(c.storeName)),
      auth: { id: s.schoolId, type: 'admin' },
    });
    world.store.dispatch(setSchool({ id: s.schoolId, session: ID.session } as never));
    render(
      <ApolloProvider client={h.client}>
        {world.wrapAll(
          <ClockContext.Provider value={() => NOW}>
            <MemoryRouter>{page}</MemoryRouter>
          </ClockContext.Provider>,
        )}
      </ApolloProvider>,
    );
    return world;
  }

  async function syncAll(world: HookWorld, stores = STORES) {
    for (const store of stores) await act(() => world.engine().syncOne(store));
  }

  /** Offline pages read what an online sync stored before. */
  async function syncedThenOffline(s: School, page: ReactElement) {
    await syncAll(mount(s, <></>));
    cleanup();
    return mount(s, page, { online: false });
  }

  async function serverRecords(store: string, schoolId: string): Promise<any[]> {
    const { records } = (await suite.server.control(
      'GET',
      `/records?store=${store}&school=${schoolId}`,
    )) as { records: any[] };
    return records.filter((r) => !r._deleted);
  }

  async function requests(pattern: RegExp): Promise<string[]> {
    const { requests } = (await suite.server.control('GET', '/requests')) as {
      requests: { operation: string }[];
    };
    return requests.map((r) => r.operation).filter((op) => pattern.test(op));
  }

  return { school, mount, syncAll, syncedThenOffline, serverRecords, requests };
}

export const toastSaid = (world: HookWorld, text: string) =>
  Object.assign(() => world.toasts.some(([, message]) => message === text), {
    waitedFor: `the toast "${text}"`,
  });
