/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// A school with students, staff, books and loans on the devserver, and the library pages mounted
// for its administrator in a shell whose engine syncs the library's stores.
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, render, screen } from '@testing-library/react';
import { Link, MemoryRouter, Route, Routes, useLocation } from 'react-router-dom';
import { adminSyncConfigs } from '@/sync/operations/library';
import { setSchool } from '@/ui/store';
import { hookWorld, type HookWorld } from '@test/support/hookHarness';
import type { pageServerSuite } from '@test/support/pageServerSuite';
import { LibraryBookPage } from './LibraryBookPage';
import { LibraryPage } from './LibraryPage';

type Suite = ReturnType<typeof pageServerSuite>;

export const ID = {
  tfa: 'b10000000000000000000001',
  arrow: 'b10000000000000000000002',
  sun: 'b10000000000000000000003',
  ada: 'a10000000000000000000001',
  bola: 'a10000000000000000000002',
  obinna: 'a10000000000000000000003',
  librarian: 'a10000000000000000000011',
};
export const STORES = ['students', 'teachers', 'non_teaching_staff', 'library_books', 'book_loans'];
const DAY = 86_400_000;
export const daysFromNow = (n: number) => new Date(Date.now() + n * DAY).toISOString();

const loan = (book: string, student: string, due: number, status = 'BORROWED') => ({
  book,
  borrower: { id: student, model: 'STUDENT' },
  issuedBy: { id: 'school', model: 'SCHOOL' },
  dateBorrowed: daysFromNow(-10),
  dueDate: daysFromNow(due),
  dateReturned: status === 'RETURNED' ? daysFromNow(-2) : null,
  status,
});

export interface School {
  schoolId: string;
  admin: string;
  librarian: string;
  plain: string;
  /** A member of the non-teaching staff with the library in their care. */
  staffLibrarian: { id: string; token: string };
}

export function libraryWorld(suite: Suite) {
  async function school(): Promise<School> {
    const seeded = (await suite.server.seed({
      teachers: [
        {
          id: ID.librarian,
          email: 'books@school.test',
          firstName: 'Bisi',
          lastName: 'Ola',
          permissions: ['MANAGE_LIBRARY'],
        },
        { email: 'plain@school.test', firstName: 'Pat', lastName: 'Ade' },
      ],
      staff: [
        {
          email: 'kemi@school.test',
          firstName: 'Kemi',
          lastName: 'Ude',
          role: 'Librarian',
          permissions: ['MANAGE_LIBRARY'],
        },
      ],
      records: {
        students: [
          { id: ID.ada, firstName: 'Ada', lastName: 'Obi', studentId: 'JS2-014' },
          { id: ID.bola, firstName: 'Bola', lastName: 'Obi', studentId: 'JS1-020' },
          { id: ID.obinna, firstName: 'Obinna', lastName: 'Eze', studentId: 'SS1-003' },
        ],
        library_books: [
          {
            id: ID.tfa,
            title: 'Things Fall Apart',
            author: 'Chinua Achebe',
            isbn: '978-0385474542',
            category: 'FICTION',
            totalCopies: 3,
            status: 'ACTIVE',
          },
          {
            id: ID.arrow,
            title: 'Arrow of God',
            category: 'NON_FICTION',
            totalCopies: 1,
            status: 'ACTIVE',
          },
          {
            id: ID.sun,
            title: 'Half of a Yellow Sun',
            category: 'TEXTBOOK',
            totalCopies: 2,
            status: 'ACTIVE',
          },
        ],
        book_loans: [
          loan(ID.tfa, ID.ada, -1),
          loan(ID.tfa, ID.bola, 0),
          loan(ID.tfa, ID.obinna, -5, 'RETURNED'),
          loan(ID.arrow, ID.obinna, 5),
        ],
      },
    })) as any;
    return {
      schoolId: seeded.school.id,
      admin: seeded.school.token,
      librarian: seeded.teachers[0].token,
      plain: seeded.teachers[1].token,
      staffLibrarian: { id: seeded.staff[0].id, token: seeded.staff[0].token },
    };
  }

  function Address() {
    return <output aria-label="address">{useLocation().pathname}</output>;
  }

  /** A way to the add route from within the mounted router, as the navigation bar gives one. */
  function ToNewBook() {
    return <Link to="/admin/assets/library/new">To the add route</Link>;
  }

  /** The library's routes in an administrator's shell; `online` sets the flag and the engine. */
  function mount(
    s: School,
    path = '/admin/assets/library',
    { online = true }: { online?: boolean } = {},
  ) {
    const h = suite.client(s.admin, { offline: !online });
    const world = hookWorld({
      online,
      client: h.client as never,
      configs: adminSyncConfigs().filter((c) => STORES.includes(c.storeName)),
      auth: { id: s.schoolId, type: 'admin' },
    });
    world.store.dispatch(setSchool({ id: s.schoolId } as never));
    render(
      <ApolloProvider client={h.client}>
        {world.wrapAll(
          <MemoryRouter initialEntries={[path]}>
            <Routes>
              <Route path="/admin/assets/library" element={<LibraryPage />} />
              <Route path="/admin/assets/library/new" element={<LibraryPage addOnOpen />} />
              <Route path="/admin/assets/library/edit/:id" element={<LibraryBookPage />} />
              <Route path="/admin/assets/library/:id" element={<LibraryBookPage />} />
            </Routes>
            <Address />
            <ToNewBook />
          </MemoryRouter>,
        )}
      </ApolloProvider>,
    );
    return world;
  }

  async function syncAll(world: HookWorld, stores = STORES) {
    for (const store of stores) await act(() => world.engine().syncOne(store));
  }

  /** The school's records brought to this computer, then the page mounted. */
  async function synced(s: School, path?: string, opts: { online?: boolean } = {}) {
    await syncAll(mount(s, '/nowhere'));
    cleanup();
    return mount(s, path, opts);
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

  return { school, mount, synced, syncAll, serverRecords, requests };
}

export const address = () => screen.getByLabelText('address').textContent;

export const toastSaid = (world: HookWorld, text: string) => () =>
  world.toasts.some(([, message]) => message === text);
