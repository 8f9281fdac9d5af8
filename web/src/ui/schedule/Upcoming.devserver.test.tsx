// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { devserverSuite } from '@test/support/devserverSuite';
import { hookWorld, openPageDb } from '@test/support/hookHarness';
import type { SqlBridge } from '@test/sqlbridge';
import { Upcoming } from './Upcoming';

const suite = devserverSuite();
let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
afterEach(() => cleanup());

// Wednesday 4 March 2026, on this computer's calendar and on the server's.
const now = new Date(2026, 2, 4, 12);
const PAPERS = ['d0000000000000000000000a', 'd0000000000000000000000b'];
const on = (day: number, hour = 9) => new Date(2026, 2, day, hour).toISOString();

async function mount(online: boolean, events: Record<string, unknown>[], records = {}) {
  const seed = await suite.server.seed({ records: { events, ...records } });
  await suite.server.control('POST', '/clock', { dateSkewMs: now.getTime() - Date.now() });
  const world = hookWorld({ online });
  render(
    <ApolloProvider client={suite.client(seed.school.token).client}>
      {world.wrapAll(<Upcoming now={() => now} />)}
    </ApolloProvider>,
  );
  return seed;
}

describe('Coming up', { timeout: 90_000 }, () => {
  it('shows nothing offline, not even its heading', async () => {
    await mount(false, [{ title: 'PTA meeting', type: 'MEETING', startDate: '2026-03-05' }]);
    await new Promise((r) => setTimeout(r, 300));
    expect(screen.queryByText('Coming up (next 2 weeks)')).toBeNull();
    expect(await suite.server.requests('UpcomingSchoolItems')).toHaveLength(0);
  });

  it('heads the list with the next exam and shows six items until asked for all', async () => {
    const events = [
      ...['Sports day', 'PTA meeting', 'Debate', 'Open day', 'Staff meeting', 'Prize giving'].map(
        (title, i) => ({ title, type: 'MEETING', startDate: `2026-03-0${5 + (i % 4)}` }),
      ),
      ...PAPERS.map((id, i) => ({
        title: `Paper ${i + 1}`,
        type: 'EXAM',
        startDate: '2026-03-07',
        startTime: on(7 + i * 3),
        ref: { id, model: 'ExamType' },
      })),
    ];
    await mount(true, events, {
      exams: [{ id: 'd0000000000000000000000e', name: 'First Term Examination' }],
      exam_types: PAPERS.map((id) => ({ id, exam: 'd0000000000000000000000e' })),
    });
    expect(await screen.findByText('⏰ EXAMS IN 3 DAYS')).toBeTruthy();
    expect(screen.getByText('First Term Examination')).toBeTruthy();
    expect(screen.getByText('2 papers in the next two weeks')).toBeTruthy();
    expect(screen.getAllByRole('listitem')).toHaveLength(6);
    fireEvent.click(screen.getByRole('button', { name: 'Show all 8' }));
    expect(screen.getAllByRole('listitem')).toHaveLength(8);
    fireEvent.click(screen.getByRole('button', { name: 'Show fewer' }));
    expect(screen.getAllByRole('listitem')).toHaveLength(6);
    const [request] = await suite.server.requests('UpcomingSchoolItems');
    expect(request.variables).toMatchObject({ days: 14 });
  });

  it('opens the exam timetable from the banner and closes it again', async () => {
    await mount(
      true,
      [
        {
          title: 'Paper 1',
          type: 'EXAM',
          startDate: '2026-03-07',
          startTime: on(7),
          ref: { id: PAPERS[0], model: 'ExamType' },
        },
      ],
      {
        exams: [{ id: 'd0000000000000000000000e', name: 'First Term Examination' }],
        exam_types: [{ id: PAPERS[0], exam: 'd0000000000000000000000e', type: 'Paper 1' }],
      },
    );
    fireEvent.click(await screen.findByRole('button', { name: 'See the timetable ›' }));
    const dialog = await screen.findByRole('dialog', { name: 'First Term Examination' });
    expect(await within(dialog).findByText('Before it can be published:')).toBeTruthy();
    expect(within(dialog).getByText('"Paper 1" has no date and times yet.')).toBeTruthy();
    expect(within(dialog).getByText('No papers yet.')).toBeTruthy();
    const [sent] = await suite.server.requests('ExamTimetable');
    expect(sent.variables).toEqual({ id: 'd0000000000000000000000e' });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Close' }));
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('says when the calendar is empty', async () => {
    await mount(true, [{ title: 'Long ago', type: 'MEETING', startDate: '2026-01-05' }]);
    expect(
      await screen.findByText('Nothing on the school calendar for the next two weeks.'),
    ).toBeTruthy();
    expect(screen.queryByRole('button', { name: /Show all/ })).toBeNull();
  });
});
