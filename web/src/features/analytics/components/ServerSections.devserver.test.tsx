// @vitest-environment page
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { useLocation } from 'react-router-dom';
import { afterEach, describe, expect, it } from 'vitest';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { devserverSuite } from '@test/support/devserverSuite';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { useServerSections } from '../server/useServerSections';
import { ServerSections } from './ServerSections';

const suite = devserverSuite();
afterEach(() => cleanup());

const LOCAL_ONLY = ['lessons', 'duties', 'lessonNotes'];
const STUDENT = 'ccccccccccccccccccccccc1';
const SESSION = 'bbbbbbbbbbbbbbbbbbbbbbb1';
const TERM = 'bbbbbbbbbbbbbbbbbbbbbbb2';
const OFFLINE_TEXT = 'Needs a connection. These numbers are kept on the server only.';

function Where() {
  return <output data-testid="where">{useLocation().pathname}</output>;
}

/** The server part of the analytics page, as the page mounts it. */
function Harness({
  sessionId = null,
  termId = null,
}: {
  sessionId?: string | null;
  termId?: string | null;
}) {
  const online = useIsOnline();
  const server = useServerSections({
    schoolId: 'school',
    sessionId,
    termId,
    ready: true,
    online,
    exclude: LOCAL_ONLY,
  });
  return (
    <>
      <ServerSections states={server.states} onOpenDetail={() => undefined} />
      <button type="button" onClick={server.refresh}>
        Refresh
      </button>
      <Where />
    </>
  );
}

/** A school whose gate phone scanned one student in late in its first term. */
async function lateArrival() {
  const seed = await suite.server.seed({
    records: {
      sessions: [{ id: SESSION, year: 2025, terms: [TERM], currentTerm: 0 }],
      terms: [
        { id: TERM, name: 'First', session: SESSION, start: '2025-09-08', end: '2025-12-12' },
      ],
      students: [{ id: STUDENT, firstName: 'Ada', lastName: 'Obi' }],
    },
  });
  await suite.server.control('POST', '/gate-scan', {
    student: STUDENT,
    at: '2025-09-10T08:20:00.000Z',
    late: true,
  });
  return seed;
}

describe('the server-only sections of the analytics page', { timeout: 120_000 }, () => {
  it('asks with the filter and the local-only keys, and links a best entry to its student', async () => {
    const seed = await lateArrival();
    mountServerPage(suite, seed.school.token, <Harness sessionId={SESSION} termId={TERM} />);
    await until(shows('Most late arrivals'));
    const [request] = await suite.server.requests('SchoolAnalyticsOnline');
    expect(request.variables).toEqual({ sessionId: SESSION, termId: TERM, exclude: LOCAL_ONLY });
    // The five cards in their order.
    expect(screen.getAllByRole('heading', { level: 2 }).map((h) => h.textContent)).toEqual([
      'Gate scans and absence texts',
      'Learning Centre and self-quizzes',
      'Student points and games',
      'Interhouse sports',
      'Parents, website and social',
    ]);
    // Sections with nothing recorded say so.
    expect(screen.getAllByText('Nothing recorded here for this filter yet.')).toHaveLength(4);

    const card = screen.getByRole('region', { name: 'Gate scans and absence texts' });
    fireEvent.click(within(card).getByRole('button', { name: /Most late arrivals/ }));
    expect(screen.getByTestId('where').textContent).toBe(`/admin/students/${STUDENT}`);
    fireEvent.click(within(card).getByRole('button', { name: 'Open attendance reports' }));
    expect(screen.getByTestId('where').textContent).toBe('/admin/attendance/reports');
  });

  it('shows a failed query under every server section, and asks again on refresh', async () => {
    const seed = await lateArrival();
    await suite.server.control('POST', '/fail', {
      operation: 'SchoolAnalyticsOnline',
      code: 'INTERNAL_SERVER_ERROR',
      message: 'The analytics store is unavailable.',
    });
    mountServerPage(suite, seed.school.token, <Harness />);
    const failed = "Couldn't load this section: The analytics store is unavailable.";
    await until(shows(failed));
    expect(screen.getAllByText(failed)).toHaveLength(5);
    fireEvent.click(screen.getByRole('button', { name: 'Refresh' }));
    await until(shows('Most late arrivals'));
    expect(document.body.textContent).not.toContain(failed);
  });

  it('offline, every server section says it needs a connection, and nothing is sent', async () => {
    const seed = await lateArrival();
    mountServerPage(suite, seed.school.token, <Harness />, { online: false });
    await until(shows(OFFLINE_TEXT));
    expect(screen.getAllByText(OFFLINE_TEXT)).toHaveLength(5);
    fireEvent.click(screen.getByRole('button', { name: 'Refresh' }));
    expect(await suite.server.requests('SchoolAnalyticsOnline')).toEqual([]);
  });
});
