// @vitest-environment page
import { fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { GET_ENGAGEMENT_OVERVIEW } from '@/sync/operations/engagementDocuments';
import { queryOrThrow } from '@/ui/data/serverCall';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { shows, until } from '@test/support/serverPageWorld';
import { awardsWorld, type School } from './awardsWorld';
import { EngagementOverview } from './EngagementOverview';

const suite = pageServerSuite();
const w = awardsWorld(suite);

const JSS1 = 'c0ffee000000000000006961';
const SEC = 'c0ffee000000000000006962';
const OTHER_SEC = 'c0ffee000000000000006963';
const DAY = 24 * 3600 * 1000;
const studentId = (i: number) => `c0ffee0000000000000070${String(i).padStart(2, '0')}`;

function school(count: number) {
  return w.school({
    classes: [{ id: JSS1, name: 'JSS 1', classNum: 0, sections: [SEC, OTHER_SEC] }],
    class_sections: [
      { id: SEC, class: JSS1, section: 'A' },
      { id: OTHER_SEC, class: JSS1, section: 'B' },
    ],
    students: Array.from({ length: count }, (_, i) => ({
      id: studentId(i),
      firstName: `Pupil${String(i).padStart(2, '0')}`,
      lastName: 'Test',
      studentId: `E${i}`,
      class: i === count - 1 ? OTHER_SEC : SEC,
    })),
  });
}

/** The server's own day, so the seeded last-active days do not depend on this clock. */
async function serverDay(s: School): Promise<string> {
  const { client } = suite.client(s.admin);
  const data = await queryOrThrow(client as never, GET_ENGAGEMENT_OVERVIEW, {
    schoolId: s.schoolId,
  });
  return data.engagementOverview.day;
}

const daysBefore = (day: string, n: number) =>
  new Date(Date.parse(day) - n * DAY).toISOString().slice(0, 10);

const member = (i: number, fields: Record<string, unknown>) =>
  suite.server.control('POST', '/engagement/member', { studentId: studentId(i), ...fields });

const figure = (label: string) =>
  screen.getByText(label, { selector: 'dt' }).nextElementSibling?.textContent;

describe('engagement overview', { timeout: 120_000 }, () => {
  it('counts the active, lists who needs a nudge and says when the list is cut short', async () => {
    const s = await school(35);
    const today = await serverDay(s);
    await member(0, { lastActiveDay: today, xp: 70 });
    const world = w.mount(s, <EngagementOverview />);
    await w.syncAll(world, ['classes', 'class_sections']);
    await until(shows('Showing 20 of 34. Pick a class to see more.'));
    expect([figure('Students'), figure('Active in the last 7 days')]).toEqual(['35', '1']);
    expect(figure('Inactive for over a week')).toBe('34');
    const [byClass] = screen.getAllByRole('table');
    const classRow = within(byClass).getByRole('cell', { name: 'JSS 1 A' }).closest('tr')!;
    expect([...classRow.querySelectorAll('td')].map((td) => td.textContent)).toEqual([
      'JSS 1 A',
      '34',
      '1 (3%)',
      '2',
    ]);
    expect(screen.getAllByRole('cell', { name: 'Never' })).toHaveLength(20);
  });

  it('reads one class when it is picked, with the days since and a lost streak', async () => {
    const s = await school(3);
    const today = await serverDay(s);
    await member(0, { lastActiveDay: today });
    await member(1, { lastActiveDay: daysBefore(today, 9), lostStreak: true, level: 3 });
    await member(2, { lastActiveDay: today });
    const world = w.mount(s, <EngagementOverview />);
    await w.syncAll(world, ['classes', 'class_sections']);
    await until(shows('9 days ago'));
    const row = screen.getByText('9 days ago').closest('tr')!;
    expect(within(row).getByText('lost a streak')).toBeTruthy();
    expect(within(row).getByRole('cell', { name: '3' })).toBeTruthy();
    expect(screen.queryByText(/Pick a class to see more/)).toBeNull();

    await until(() => screen.queryByRole('option', { name: 'JSS 1 B' }) !== null);
    fireEvent.change(screen.getByLabelText('Class'), { target: { value: OTHER_SEC } });
    await until(shows('Everyone has used the app in the last week.'));
    expect(figure('Students')).toBe('1');
    expect(screen.queryByText('9 days ago')).toBeNull();
  });

  it('says so when the overview cannot be read', async () => {
    const s = await school(1);
    w.mount(s, <EngagementOverview />, { online: false });
    await until(shows("Couldn't load engagement."));
  });
});
