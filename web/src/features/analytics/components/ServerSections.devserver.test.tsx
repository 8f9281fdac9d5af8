// @vitest-environment page
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { useLocation } from 'react-router-dom';
import { afterEach, describe, expect, it } from 'vitest';
import { useIsOnline } from '../../../ui/data/onlineFlag';
import { devserverSuite } from '../../../../test/support/devserverSuite';
import { mountServerPage, shows, until } from '../../../../test/support/serverPageWorld';
import { useServerSections } from '../server/useServerSections';
import { ServerSections } from './ServerSections';

const suite = devserverSuite();
afterEach(() => cleanup());

const LOCAL_ONLY = ['lessons', 'duties', 'lessonNotes'];
const TEACHER = 'aaaaaaaaaaaaaaaaaaaaaaa1';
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

const gate = {
  key: 'gate',
  title: 'Gate scans and absence texts',
  tiles: [{ label: 'Scans today', value: '1,204' }],
  bests: [
    { label: 'Most scans', name: 'Mr Ade Obi', value: '300', tone: 'best', teacherId: TEACHER },
  ],
};

describe('the server-only sections of the analytics page', { timeout: 120_000 }, () => {
  it('asks with the filter and the local-only keys, and links a stored best entry to its teacher', async () => {
    const seed = await suite.server.seed({
      records: {
        school_analytics_sections: [gate, { key: 'extra', title: 'Something new', tiles: [] }],
      },
    });
    mountServerPage(suite, seed.school.token, <Harness sessionId={SESSION} termId={TERM} />);
    await until(shows('Scans today'));
    const [request] = await suite.server.requests('SchoolAnalyticsOnline');
    expect(request.variables).toEqual({ sessionId: SESSION, termId: TERM, exclude: LOCAL_ONLY });
    // The five cards in their order; a key of the server's own is not shown.
    expect(screen.getAllByRole('heading', { level: 2 }).map((h) => h.textContent)).toEqual([
      'Gate scans and absence texts',
      'Learning Centre and self-quizzes',
      'Student points and games',
      'Interhouse sports',
      'Parents, website and social',
    ]);
    expect(document.body.textContent).not.toContain('Something new');
    // Sections kept nowhere say so.
    expect(screen.getAllByText('Nothing recorded here for this filter yet.')).toHaveLength(4);

    const card = screen.getByRole('region', { name: 'Gate scans and absence texts' });
    fireEvent.click(within(card).getByRole('button', { name: /Most scans/ }));
    expect(screen.getByTestId('where').textContent).toBe(`/admin/staff/teachers/${TEACHER}`);
    fireEvent.click(within(card).getByRole('button', { name: 'Open attendance reports' }));
    expect(screen.getByTestId('where').textContent).toBe('/admin/attendance/reports');
  });

  it('shows a failed query under every server section, and asks again on refresh', async () => {
    const seed = await suite.server.seed({ records: { school_analytics_sections: [gate] } });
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
    await until(shows('Scans today'));
    expect(document.body.textContent).not.toContain(failed);
  });

  it('offline, every server section says it needs a connection, and nothing is sent', async () => {
    const seed = await suite.server.seed({ records: { school_analytics_sections: [gate] } });
    mountServerPage(suite, seed.school.token, <Harness />, { online: false });
    await until(shows(OFFLINE_TEXT));
    expect(screen.getAllByText(OFFLINE_TEXT)).toHaveLength(5);
    fireEvent.click(screen.getByRole('button', { name: 'Refresh' }));
    expect(await suite.server.requests('SchoolAnalyticsOnline')).toEqual([]);
  });
});
