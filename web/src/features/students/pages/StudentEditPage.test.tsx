// @vitest-environment page
import { ApolloClient, ApolloProvider, InMemoryCache } from '@apollo/client';
import { cleanup, render, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, expect, test } from 'vitest';
import { DB } from '@/db';
import { setSchool } from '@/ui/store';
import type { SqlBridge } from '@test/sqlbridge';
import { hookWorld, openPageDb } from '@test/support/hookHarness';
import { StudentEditPage } from './StudentEditPage';

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
  await DB.put('schools', { id: 'sch1', name: 'Hill Top', email: 'a@s.test' }, { queue: false });
  await DB.put(
    'students',
    {
      id: 'cand1',
      schoolId: 'sch1',
      firstName: 'ada',
      lastName: 'exam',
      studentId: 'ex01',
      isExternalCandidate: true,
      hobbies: ['chess', 'music'],
      dob: '2011-02-03T00:00:00.000Z',
    },
    { queue: false },
  );
});
afterAll(async () => {
  await bridge?.stop();
});
afterEach(cleanup);

function open(path: string) {
  const world = hookWorld({ online: false });
  world.store.dispatch(setSchool({ id: 'sch1' }));
  render(
    <ApolloProvider
      client={new ApolloClient({ cache: new InMemoryCache(), uri: 'http://unused.invalid' })}
    >
      {world.wrapAll(
        <MemoryRouter initialEntries={[path]}>
          <Routes>
            <Route path="/admin/students/:id/edit" element={<StudentEditPage />} />
          </Routes>
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
}

test('a candidate keeps the candidate form, filled from the record', async () => {
  open('/admin/students/cand1/edit');
  await screen.findByDisplayValue('ex01', {}, { timeout: 10_000 });
  expect(screen.getByDisplayValue('chess, music')).toBeTruthy();
  expect(await screen.findByDisplayValue('03/02/2011')).toBeTruthy();
  expect(screen.getByText('Exam paper')).toBeTruthy();
  expect(screen.queryByText('Contact info')).toBeNull();
  expect(screen.queryByText('Guardians')).toBeNull();
  expect(
    screen.getByText(
      "You're offline — changes will be saved locally and synced when you're back online.",
    ),
  ).toBeTruthy();
  expect(screen.getByRole('button', { name: 'Update student' })).toBeTruthy();
});

test('an id without a record says so, with a way back', async () => {
  open('/admin/students/nobody/edit');
  await screen.findByText('This student could not be found.', {}, { timeout: 10_000 });
  expect(screen.getByRole('button', { name: 'Go back' })).toBeTruthy();
});
