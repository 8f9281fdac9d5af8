// @vitest-environment page
// The students by risk band, on a school whose weights this computer has never been sent: the
// analytics page and the server's School Health Report read the same school alike.
import { ApolloProvider } from '@apollo/client';
import { cleanup, render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { expect, test, vi } from 'vitest';
import { AnalyticsPage } from '@/features/analytics/pages/AnalyticsPage';
import { SchoolHealthReportPage } from '@/features/analytics/health/pages/SchoolHealthReportPage';
import { AtRiskDashboard } from '@/features/welfare/pages/AtRiskDashboard';
import { adminSyncConfigs } from '@/sync/operations/library';
import { setSchool } from '@/ui/store';
import { hookWorld } from '@test/support/hookHarness';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { shows, until } from '@test/support/serverPageWorld';

vi.setConfig({ testTimeout: 90_000 });

const suite = pageServerSuite();

const SESSION = 'bbbbbbbbbbbbbbbbbbbbbbb1';
const TERM = 'bbbbbbbbbbbbbbbbbbbbbbb2';
const CLASS = 'c0000000000000000000000a';
const SECTION = 'a0000000000000000000000a';
const STORES = [
  'school',
  'sessions',
  'terms',
  'classes',
  'class_sections',
  'students',
  'attendance',
];

const today = new Date();
const day = (n: number) =>
  new Date(Date.UTC(today.getUTCFullYear(), today.getUTCMonth(), 1 + n)).toISOString();

/** Three pupils of this term; one missed both days the register was taken. */
async function school() {
  const students = ['ada', 'bayo', 'chi'].map((firstName, i) => ({
    id: `d000000000000000000000${i + 1}0`,
    firstName,
    lastName: 'obi',
    studentId: `js00${i}`,
    class: SECTION,
    status: 'ACTIVE',
    isActive: true,
  }));
  const marks = students.flatMap((s, i) =>
    [0, 1].map((n) => ({
      student: s.id,
      class: SECTION,
      term: TERM,
      date: day(n),
      status: i === 0 ? 'ABSENT' : 'PRESENT',
    })),
  );
  return suite.server.seed({
    school: { email: 'head@school.test', password: 'secret1', session: SESSION },
    records: {
      sessions: [{ id: SESSION, year: today.getUTCFullYear(), terms: [TERM], currentTerm: 0 }],
      terms: [{ id: TERM, name: 'First Term', session: SESSION, start: day(0), end: day(27) }],
      classes: [{ id: CLASS, name: 'jss1', classNum: 0, sections: [SECTION] }],
      class_sections: [
        { id: SECTION, class: CLASS, section: 'A', students: students.map((s) => s.id) },
      ],
      students,
      attendance: marks,
    },
  });
}

async function mount(seed: Awaited<ReturnType<typeof school>>, path: string, page: JSX.Element) {
  const handle = suite.client(seed.school.token);
  const world = hookWorld({
    online: true,
    client: handle.client as never,
    configs: adminSyncConfigs().filter((c) => STORES.includes(c.storeName)),
    auth: { id: seed.school.id, type: 'admin' },
  });
  world.store.dispatch(setSchool({ id: seed.school.id, sessionId: SESSION }));
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(<MemoryRouter initialEntries={[path]}>{page}</MemoryRouter>)}
    </ApolloProvider>,
  );
  for (const store of STORES) await world.engine().syncOne(store);
  return world;
}

test('the analytics risk tiles count the bands the health report counts', async () => {
  const seed = await school();
  await mount(seed, '/admin/reports/health', <SchoolHealthReportPage />);
  await until(shows('Students at risk (3 students)'));
  const pills = ['High', 'Medium', 'Low'].map(
    (band) => screen.getByText(new RegExp(`^${band}: \\d+$`)).textContent,
  );
  expect(pills).toEqual(['High: 0', 'Medium: 1', 'Low: 2']);
  cleanup();

  await mount(seed, '/admin/analytics', <AnalyticsPage />);
  const card = () => screen.queryByRole('region', { name: 'Students at risk' });
  const tile = (label: string) =>
    within(card()!).getByText(label).closest('button, div')?.textContent ?? '';
  const bands = () => ['High risk', 'Medium risk', 'Low risk'].map(tile).join(' · ');
  await until(() => !!card() && bands() === '0High risk · 1Medium risk · 2Low risk');
  expect(
    within(screen.getByRole('group', { name: 'Headline figures' }))
      .getByText('High-risk students')
      .closest('button')?.textContent,
  ).toBe('0High-risk students');
  cleanup();

  // The early-warning list flags the one student in the medium band.
  await mount(seed, '/admin/reports/risk', <AtRiskDashboard />);
  await until(shows('1 flagged'));
  expect(screen.getByText('Ada Obi')).toBeTruthy();
});
