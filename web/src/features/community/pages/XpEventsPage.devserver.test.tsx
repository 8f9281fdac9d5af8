// @vitest-environment page
import { fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { shows, until } from '@test/support/serverPageWorld';
import { awardsWorld, toastSaid } from './awardsWorld';
import { XpEventsPage } from './XpEventsPage';

const suite = pageServerSuite();
const w = awardsWorld(suite);

// The pages' clock reads 2026-03-10 (UTC).
const event = (title: string, fields: Record<string, unknown>) => ({
  title,
  multiplier: 2,
  actions: [],
  ...fields,
});

const row = (title: string) => screen.getByText(title).closest('tr')!;
const cells = (title: string) => [...row(title).querySelectorAll('td')].map((td) => td.textContent);
// The page's hint names a "Book Week" too: a listed event is a cell of its own.
const listed = (title: string) => () => screen.queryByText(title) !== null;
const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;

describe('double-XP events page', { timeout: 120_000 }, () => {
  it('lists each event with its status by the UTC day, boost and activities', async () => {
    const s = await w.school({
      xp_events: [
        event('Book Week', {
          multiplier: 3,
          actions: ['BOOK_COMPLETED', 'WORD_LOOKUP'],
          startDay: '2026-03-02',
          endDay: '2026-03-09',
        }),
        event('Revision camp', { multiplier: 1.5, startDay: '2026-03-11', endDay: '2026-03-14' }),
        event('Quiz days', {
          actions: ['QUIZ_RUSH'],
          startDay: '2026-03-10',
          endDay: '2026-03-10',
        }),
      ],
    });
    w.mount(s, <XpEventsPage />);
    await until(listed('Book Week'));
    const table: [string, string[]][] = [
      [
        'Book Week',
        ['Book WeekEnded', '2026-03-02 → 2026-03-09', '3×', 'Finishing books, Looking up words'],
      ],
      [
        'Revision camp',
        ['Revision campUpcoming', '2026-03-11 → 2026-03-14', '1.5×', 'All learning'],
      ],
      ['Quiz days', ['Quiz daysRunning', '2026-03-10 → 2026-03-10', '2×', 'Quiz Rush']],
    ];
    for (const [title, expected] of table) expect(cells(title).slice(0, 4)).toEqual(expected);
  });

  it('creates an event from the defaults, ending six days after today', async () => {
    const s = await w.school();
    const world = w.mount(s, <XpEventsPage />);
    await until(shows('No events yet.'));
    fireEvent.click(screen.getByRole('button', { name: /New event/ }));
    await until(shows('Save event'));
    expect([field('Starts').value, field('Ends (up to 31 days)').value]).toEqual([
      '10/03/2026',
      '16/03/2026',
    ]);
    expect((screen.getByLabelText('Points multiplier') as HTMLSelectElement).value).toBe('2');
    fireEvent.change(field('Name'), { target: { value: 'Book Week' } });
    fireEvent.click(field('Finishing books'));
    fireEvent.click(screen.getByRole('button', { name: 'Save event' }));
    await until(toastSaid(world, 'Event created.'));
    await until(listed('Book Week'));
    const [held] = await w.serverRecords('xp_events', s.schoolId);
    expect([held.title, held.multiplier, held.actions, held.startDay, held.endDay]).toEqual([
      'Book Week',
      2,
      ['BOOK_COMPLETED'],
      '2026-03-10',
      '2026-03-16',
    ]);
  });

  it("shows the server's refusal of a 40-day event and keeps the form, then deletes", async () => {
    const s = await w.school({
      xp_events: [event('Book Week', { startDay: '2026-03-10', endDay: '2026-03-12' })],
    });
    const world = w.mount(s, <XpEventsPage />);
    await until(listed('Book Week'));
    fireEvent.click(within(row('Book Week')).getByRole('button', { name: /Edit/ }));
    await until(shows('Edit event'));
    fireEvent.change(field('Ends (up to 31 days)'), { target: { value: '2026-04-18' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save event' }));
    await until(toastSaid(world, 'An event can last at most 31 days.'));
    expect(field('Ends (up to 31 days)').value).toBe('2026-04-18');
    expect(screen.getByText('Edit event')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    await until(() => screen.queryByText('Edit event') === null);

    fireEvent.click(within(row('Book Week')).getByRole('button', { name: /Delete/ }));
    const question = await screen.findByRole('alertdialog');
    expect(question.textContent).toContain(
      'Delete event? “Book Week” will stop. Points already earned are kept.',
    );
    fireEvent.click(within(question).getByRole('button', { name: 'Delete' }));
    await until(toastSaid(world, 'Event deleted.'));
    await until(shows('No events yet.'));
  });
});
