// @vitest-environment page
import { act, fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { shows, until } from '@test/support/serverPageWorld';
import { awardsWorld, ID, toastSaid } from './awardsWorld';
import { setSchool } from '@/ui/store';
import { BadgesPage } from './BadgesPage';

const suite = pageServerSuite();
const w = awardsWorld(suite);

const NO_AWARDS = 'To give an award with a badge, first create a student award in Awards.';
const row = (text: string) => screen.getByText(text).closest('tr')!;
const cells = (text: string) => [...row(text).querySelectorAll('td')].map((td) => td.textContent);
const builtInSelects = () =>
  screen.getAllByRole('combobox', { name: /^Gives award: / }) as HTMLSelectElement[];

describe('badges page', { timeout: 120_000 }, () => {
  it('without student awards, says so and keeps the built-in award selects disabled', async () => {
    const seeded = await suite.server.seed({
      school: { email: 'office@school.test', password: 'adminpass', name: 'Hill Top' },
      records: {
        awards: [
          {
            title: 'Best Teacher',
            description: 'Teaching',
            category: 'Staff',
            applicableTo: ['TEACHER'],
            isActive: true,
          },
        ],
      },
    });
    w.mount({ schoolId: seeded.school.id, admin: seeded.school.token }, <BadgesPage />);
    await until(shows(NO_AWARDS));
    await until(() => screen.queryAllByRole('combobox').length > 0);
    expect(builtInSelects().every((s) => s.disabled)).toBe(true);
    expect(screen.getByText('No badges of your own yet.')).toBeTruthy();
  });

  it('names the award a badge gives, links built-in badges and creates a badge', async () => {
    const s = await w.school({
      school_badges: [
        {
          title: 'Punctual Pro',
          icon: 'crown',
          metric: 'streak',
          target: 20,
          award: ID.punctual,
        },
        { title: 'Old Favourite', icon: 'unknown-icon', metric: 'xp', target: 500, award: 'gone' },
        { title: 'Just Reading', icon: 'trophy', metric: 'books', target: 5, award: null },
      ],
    });
    const world = w.mount(s, <BadgesPage />);
    await until(shows('Punctual Pro'));
    await until(() => screen.queryAllByRole('combobox').length > 0);
    const table: [string, string, string][] = [
      ['Punctual Pro', 'Days in a row: 20', 'Early Bird of the Term'],
      ['Old Favourite', 'XP earned: 500', 'An award'],
      ['Just Reading', 'Books finished: 5', '—'],
    ];
    await until(() => cells('Punctual Pro')[2] === 'Early Bird of the Term');
    for (const [title, earned, gives] of table)
      expect(cells(title).slice(1, 3)).toEqual([earned, gives]);
    expect(screen.queryByText(NO_AWARDS)).toBeNull();

    const [first] = builtInSelects();
    expect(first.disabled).toBe(false);
    fireEvent.change(first, { target: { value: ID.kind } });
    await until(toastSaid(world, 'Award linked.'));
    await until(() => builtInSelects()[0].value === ID.kind);
    fireEvent.change(builtInSelects()[0], { target: { value: '' } });
    await until(toastSaid(world, 'Award unlinked.'));
    await until(() => builtInSelects()[0].value === '');

    fireEvent.click(screen.getByRole('button', { name: /New badge/ }));
    await until(shows('Save badge'));
    fireEvent.change(screen.getByLabelText('Name'), { target: { value: 'Reading Champion' } });
    fireEvent.change(screen.getByLabelText('Gives this award (optional)'), {
      target: { value: ID.kind },
    });
    fireEvent.click(screen.getByRole('button', { name: 'Save badge' }));
    await until(toastSaid(world, 'Badge created.'));
    await until(() => screen.queryByText('Reading Champion') !== null);
    expect(cells('Reading Champion').slice(1, 3)).toEqual(['Books finished: 10', 'Kindness']);
    const made = (await w.serverRecords('school_badges', s.schoolId)).find(
      (b) => b.title === 'Reading Champion',
    );
    expect([made.icon, made.metric, made.target, made.award]).toEqual([
      'star-circle',
      'books',
      10,
      ID.kind,
    ]);

    fireEvent.click(within(row('Just Reading')).getByRole('button', { name: /Delete/ }));
    const question = await screen.findByRole('alertdialog');
    expect(question.textContent).toContain(
      "Delete badge? “Just Reading” can't be earned any more. Students who have it keep it.",
    );
    fireEvent.click(within(question).getByRole('button', { name: 'Delete' }));
    await until(toastSaid(world, 'Badge deleted.'));
    await until(() => screen.queryByText('Just Reading') === null);
  });

  it('offers no award to link while the school is not known, as the server needs it', async () => {
    const s = await w.school();
    const world = w.mount(s, <BadgesPage />);
    await until(() => screen.queryAllByRole('combobox').length > 0);
    await until(() => builtInSelects().every((select) => !select.disabled));
    act(() => {
      world.store.dispatch(setSchool(null));
    });
    await until(() => builtInSelects().every((select) => select.disabled));
  });
});
