// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import type { SqlBridge } from '@test/sqlbridge';
import { storeHarness } from '@test/support/appStore';
import { devserverSuite } from '@test/support/devserverSuite';
import { openPageDb } from '@test/support/hookHarness';
import { until as waitFor } from '@test/support/serverPageWorld';
import { ClassContext } from '@/ui/classArea';
import { OnlineFlagProvider } from '@/ui/data/onlineFlag';
import type { EnqueueRequest } from '@/ui/downloads';
import { setSchool } from '@/ui/store/schoolSlice';
import { setTeacher } from '@/ui/store/personSlices';
import { TeacherClassCheckIn, type CheckInTabDeps } from './TeacherClassCheckIn';

const suite = devserverSuite();
afterEach(cleanup);

const CLASS = 'c0000000000000000000000a';
const SECTION = 'a0000000000000000000000a';
const TEACHER = 'e0000000000000000000000a';
const KIDS = [
  ['50000000000000000000000a', 'amaka', 'obi'],
  ['50000000000000000000000b', 'bayo', 'ade'],
  ['50000000000000000000000c', 'chidi', 'eze'],
  ['50000000000000000000000d', 'dayo', 'ola'],
] as const;

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
  await DB.put('classes', { id: CLASS, name: 'JSS 1', classNum: 0 }, { queue: false });
  await DB.put(
    'class_sections',
    { id: SECTION, classId: CLASS, section: 'A', classTeacherId: TEACHER },
    { queue: false },
  );
  for (const [id, firstName, lastName] of KIDS)
    await DB.put(
      'students',
      { id, firstName, lastName, classId: SECTION, studentId: `hts-${id.slice(-1)}` },
      { queue: false },
    );
});
afterAll(async () => {
  await bridge?.stop();
});

async function seedServer() {
  const seeded = await suite.server.seed({
    teachers: [{ id: TEACHER, email: 't@school.test', password: 'teachpass', class: SECTION }],
    records: {
      classes: [{ id: CLASS, name: 'JSS 1', sections: [SECTION] }],
      class_sections: [{ id: SECTION, class: CLASS, section: 'A', classTeacher: TEACHER }],
      students: KIDS.map(([id, firstName, lastName]) => ({
        id,
        firstName,
        lastName,
        class: SECTION,
      })),
    },
  });
  return seeded;
}

function renderTab(
  token: string,
  { admin, schoolId, deps = {} }: { admin: boolean; schoolId: string; deps?: CheckInTabDeps },
) {
  const h = storeHarness();
  const client = suite.client(token).client;
  if (admin) h.store.dispatch(setSchool({ id: schoolId }));
  else
    h.store.dispatch(
      setTeacher({ id: TEACHER, classSectionId: SECTION, school: { id: schoolId } }),
    );
  const tab = <TeacherClassCheckIn deps={deps} />;
  render(
    h.wrap(
      <ApolloProvider client={client}>
        <OnlineFlagProvider online>
          <MemoryRouter>
            {admin ? (
              <ClassContext.Provider
                value={{ classSectionId: SECTION, schoolId, studentBasePath: '/admin/students' }}
              >
                {tab}
              </ClassContext.Provider>
            ) : (
              tab
            )}
          </MemoryRouter>
        </OnlineFlagProvider>
      </ApolloProvider>,
    ),
  );
  return h;
}

// jsdom's Blob hands its bytes out only through a FileReader.
function bytesOf(blob: Blob): Promise<Uint8Array> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(new Uint8Array(reader.result as ArrayBuffer));
    reader.onerror = () => reject(reader.error);
    reader.readAsArrayBuffer(blob);
  });
}

const box = (name: string) => screen.getByRole('checkbox', { name }) as HTMLInputElement;

test('a teacher without a class is told so', async () => {
  const seeded = await seedServer();
  const h = storeHarness();
  h.store.dispatch(setTeacher({ id: TEACHER, school: { id: seeded.school.id } }));
  render(
    h.wrap(
      <ApolloProvider client={suite.client(seeded.teachers[0].token).client}>
        <MemoryRouter>
          <TeacherClassCheckIn />
        </MemoryRouter>
      </ApolloProvider>,
    ),
  );
  expect(screen.getByText('You are not assigned as a class teacher.')).toBeTruthy();
});

test('the class teacher chooses 3 of 4 students, which disables the fourth, and saves', async () => {
  const seeded = await seedServer();
  const h = renderTab(seeded.teachers[0].token, { admin: false, schoolId: seeded.school.id });
  await waitFor(() => screen.queryByText('Lesson check-in · JSS 1 Section A') !== null);
  expect(
    screen.getByText(
      "How teachers prove they came to JSS 1 Section A's lessons. What your school requires is set in Settings → Teacher Attendance.",
    ),
  ).toBeTruthy();
  await waitFor(() => screen.queryByRole('checkbox', { name: 'Amaka Obi' }) !== null);
  // The teacher's own pages have no classroom code or screens.
  expect(screen.queryByText('Classroom code')).toBeNull();
  expect(screen.queryByText('Classroom screens')).toBeNull();
  expect(screen.getByText('0 of 3 chosen')).toBeTruthy();

  for (const name of ['Amaka Obi', 'Bayo Ade', 'Chidi Eze']) fireEvent.click(box(name));
  expect(screen.getByText('3 of 3 chosen')).toBeTruthy();
  expect(box('Dayo Ola').disabled).toBe(true);
  expect(box('Amaka Obi').disabled).toBe(false);
  fireEvent.click(box('Amaka Obi'));
  expect(box('Dayo Ola').disabled).toBe(false);
  fireEvent.click(box('Dayo Ola'));

  fireEvent.click(screen.getByRole('button', { name: 'Save class reps' }));
  await waitFor(() => h.toasts.some(([, m]) => m === 'Class reps saved.'));
  const [sent] = await suite.server.requests('SetClassReps');
  expect(sent.variables).toEqual({
    classSection: SECTION,
    students: [KIDS[1][0], KIDS[2][0], KIDS[3][0]],
  });
});

test("the saved reps come back as the tab's selection", async () => {
  const seeded = await seedServer();
  await suite.server.control('POST', '/edit', {
    store: 'class_sections',
    id: SECTION,
    set: { classReps: [KIDS[0][0], KIDS[3][0]] },
  });
  renderTab(seeded.school.token, { admin: true, schoolId: seeded.school.id });
  await waitFor(() => screen.queryByText('2 of 3 chosen') !== null);
  expect(box('Amaka Obi').checked).toBe(true);
  expect(box('Dayo Ola').checked).toBe(true);
  expect(box('Bayo Ade').checked).toBe(false);
});

test("a refused save shows the server's message", async () => {
  const seeded = await seedServer();
  await suite.server.control('POST', '/fail', {
    operation: 'SetClassReps',
    code: 'BAD_USER_INPUT',
    message: 'A class can have at most 3 class reps.',
  });
  const h = renderTab(seeded.school.token, { admin: true, schoolId: seeded.school.id });
  await waitFor(() => screen.queryByRole('checkbox', { name: 'Amaka Obi' }) !== null);
  fireEvent.click(box('Amaka Obi'));
  fireEvent.click(screen.getByRole('button', { name: 'Save class reps' }));
  await waitFor(() =>
    h.toasts.some(([r, m]) => r === 'error' && m === 'A class can have at most 3 class reps.'),
  );
});

test('the printed code prints the class sheet and saves as "Classroom code - <label>.png"', async () => {
  const seeded = await seedServer();
  const print = vi.fn(async (_html: string) => undefined);
  const enqueued: EnqueueRequest[] = [];
  renderTab(seeded.school.token, {
    admin: true,
    schoolId: seeded.school.id,
    deps: { print, enqueue: (r) => (enqueued.push(r), 'd1') },
  });
  await waitFor(() => screen.queryByAltText('Classroom code for JSS 1 Section A') !== null);
  const image = screen.getByAltText('Classroom code for JSS 1 Section A').getAttribute('src')!;
  expect(image).toMatch(/^data:image\/png;base64,/);

  fireEvent.click(screen.getByRole('button', { name: 'Print' }));
  await waitFor(() => print.mock.calls.length === 1);
  const sheet = new DOMParser().parseFromString(print.mock.calls[0][0], 'text/html');
  expect(sheet.title).toBe('JSS 1 Section A');
  expect(sheet.querySelector('p')?.textContent).toBe(
    'Teachers: scan this with the TVH staff app to check in.',
  );
  expect(sheet.querySelector('img')?.getAttribute('src')).toBe(image);

  fireEvent.click(screen.getByRole('button', { name: 'Save image' }));
  expect(enqueued).toHaveLength(1);
  expect(enqueued[0]).toMatchObject({
    kind: 'blob',
    fileName: 'Classroom code - JSS 1 Section A.png',
  });
  const bytes = await bytesOf(enqueued[0].blob as Blob);
  expect([...bytes.subarray(0, 4)]).toEqual([0x89, 0x50, 0x4e, 0x47]);
  expect(Buffer.from(bytes).toString('base64')).toBe(image.split(',')[1]);
});

test('a screen is set up, is "Not opened yet" until its page opens, and its link copies', async () => {
  const seeded = await seedServer();
  const copied: string[] = [];
  const h = renderTab(seeded.school.token, {
    admin: true,
    schoolId: seeded.school.id,
    deps: { copy: async (text) => void copied.push(text) },
  });
  await waitFor(() => screen.queryByRole('button', { name: 'Set up a screen' }) !== null);
  fireEvent.click(screen.getByRole('button', { name: 'Set up a screen' }));
  await waitFor(() => h.toasts.some(([, m]) => m === 'Classroom screen set up.'));
  await waitFor(() => screen.queryByRole('button', { name: 'Add another screen' }) !== null);
  expect(screen.getByText('JSS 1 Section A screen')).toBeTruthy();
  expect(screen.getByText('Not opened yet')).toBeTruthy();
  const [created] = await suite.server.requests('CreateClassroomDevice');
  expect(created.variables).toEqual({
    input: {
      school: seeded.school.id,
      label: 'JSS 1 Section A screen',
      type: 'CLASSROOM',
      classSection: SECTION,
    },
  });

  const path = screen.getByText(/^\/kiosk\/class\/[0-9a-f]{32}$/).textContent!;
  fireEvent.click(screen.getByRole('button', { name: 'Copy link' }));
  await waitFor(() => h.toasts.some(([, m]) => m === 'Copied.'));
  expect(copied).toEqual([path]);

  // The screen's page opens: the next read of the tab shows when.
  const key = path.split('/').pop();
  await fetch(`${suite.server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({
      query:
        'query ClassroomDeviceInfo($k: String!) { classroomDeviceInfo(deviceKey: $k) { deviceId } }',
      variables: { k: key },
    }),
  });
  cleanup();
  renderTab(seeded.school.token, { admin: true, schoolId: seeded.school.id });
  await waitFor(() => screen.queryByText(/^Last on /) !== null);
  expect(screen.queryByText('Not opened yet')).toBeNull();
});

test('a refused copy says nothing; a failed set-up shows an error, not success', async () => {
  const seeded = await seedServer();
  const h = renderTab(seeded.school.token, {
    admin: true,
    schoolId: seeded.school.id,
    deps: {
      copy: async () => {
        throw new Error('denied');
      },
    },
  });
  await waitFor(() => screen.queryByRole('button', { name: 'Set up a screen' }) !== null);
  await suite.server.control('POST', '/fail', { operation: 'CreateClassroomDevice', drop: true });
  fireEvent.click(screen.getByRole('button', { name: 'Set up a screen' }));
  await waitFor(() => h.toasts.some(([r]) => r === 'error'));
  expect(h.toasts.filter(([r]) => r === 'error').map(([, m]) => m)).not.toContain(
    'Classroom screen set up.',
  );
  fireEvent.click(screen.getByRole('button', { name: 'Set up a screen' }));
  await waitFor(() => screen.queryByRole('button', { name: 'Copy link' }) !== null);
  const before = h.toasts.length;
  fireEvent.click(screen.getByRole('button', { name: 'Copy link' }));
  await act(() => new Promise((r) => setTimeout(r, 50)));
  expect(h.toasts.slice(before).map(([, m]) => m)).not.toContain('Copied.');
});

test("each section's read failure shows in its own place", async () => {
  const seeded = await seedServer();
  await suite.server.control('POST', '/fail', {
    operation: 'ClassroomQrCodes',
    code: 'INTERNAL_SERVER_ERROR',
    message: 'Codes are unavailable.',
  });
  renderTab(seeded.school.token, { admin: true, schoolId: seeded.school.id });
  await waitFor(() => screen.queryByText('Codes are unavailable.') !== null);
  await waitFor(() => screen.queryByRole('button', { name: 'Set up a screen' }) !== null);
  await waitFor(() => screen.queryByRole('checkbox', { name: 'Amaka Obi' }) !== null);
});
