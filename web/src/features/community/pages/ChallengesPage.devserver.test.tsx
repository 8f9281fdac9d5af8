// @vitest-environment page
import { fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { shows, until } from '@test/support/serverPageWorld';
import { awardsWorld, ID, toastSaid } from './awardsWorld';
import { ChallengesPage } from './ChallengesPage';

const suite = pageServerSuite();
const w = awardsWorld(suite);

// The pages' clock reads 2026-03-10 (UTC).
const JSS1 = 'c0ffee000000000000006971';
const SEC = 'c0ffee000000000000006972';

const challenge = (title: string, fields: Record<string, unknown>) => ({
  title,
  metric: 'COUNT',
  action: 'BOOK_COMPLETED',
  target: 3,
  reward: 30,
  audience: { type: 'SCHOOL', classSections: [], houses: [] },
  mode: 'INDIVIDUAL',
  isPublished: true,
  ...fields,
});

function school(challenges: Record<string, unknown>[] = []) {
  return w.school({
    classes: [{ id: JSS1, name: 'JSS 1', classNum: 0, sections: [SEC] }],
    class_sections: [{ id: SEC, class: JSS1, section: 'A' }],
    students: [
      { id: ID.ada, firstName: 'Ada', lastName: 'Obi', class: SEC },
      { id: ID.bola, firstName: 'Bola', lastName: 'Ade', class: SEC },
      { id: ID.chidi, firstName: 'Chidi', lastName: 'Eze' },
    ],
    school_challenges: challenges,
  });
}

/** What a student did in the app on a day, as the students' app records it on the server. */
const didInApp = (studentId: string, action: string, day: string, count: number, xp: number) =>
  suite.server.control('POST', '/engagement/activity', { studentId, action, day, count, xp });

const row = (title: string) => screen.getByText(title).closest('tr')!;
const cells = (title: string) => [...row(title).querySelectorAll('td')].map((td) => td.textContent);
const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;

describe('challenges page', { timeout: 120_000 }, () => {
  it('shows each challenge with its status by the UTC day, summary, audience and finishers', async () => {
    const s = await school([
      challenge('Reading sprint', { startDay: '2026-03-01', endDay: '2026-03-09' }),
      challenge('XP climb', {
        metric: 'XP',
        action: null,
        target: 500,
        startDay: '2026-03-11',
        endDay: '2026-03-20',
        audience: { type: 'CLASS', classSections: [SEC], houses: [] },
        mode: 'TEAM',
      }),
      challenge('Last day', { startDay: '2026-03-01', endDay: '2026-03-10' }),
    ]);
    // Chidi finishes three books on the last day; Ada and Bola's class earns 600 XP together.
    await didInApp(ID.chidi, 'BOOK_COMPLETED', '2026-03-10', 3, 60);
    await didInApp(ID.ada, 'QUIZ_RUSH', '2026-03-12', 10, 300);
    await didInApp(ID.bola, 'QUIZ_RUSH', '2026-03-13', 10, 300);
    w.mount(s, <ChallengesPage />);
    await until(shows('Reading sprint'));
    const table: [string, string][] = [
      ['Reading sprint', 'Ended'],
      ['XP climb', 'Upcoming'],
      ['Last day', 'Running'],
    ];
    for (const [title, status] of table) expect(within(row(title)).getByText(status)).toBeTruthy();
    expect(cells('Reading sprint').slice(1, 4)).toEqual(['Whole school', '30 XP', '0 students']);
    expect(
      within(row('Reading sprint')).getByText('Books finished: 3 · 2026-03-01 → 2026-03-09'),
    ).toBeTruthy();
    expect(within(row('XP climb')).getByText('Earn 500 XP · 2026-03-11 → 2026-03-20')).toBeTruthy();
    expect(within(row('XP climb')).getByText('Team goal')).toBeTruthy();
    expect(cells('XP climb').slice(1, 4)).toEqual(['1 class', '30 XP', '1 team · 2 students paid']);
    expect(cells('Last day')[3]).toBe('1 student');
  });

  it('creates a class challenge from the defaults, ending 13 days after today', async () => {
    const s = await school();
    const world = w.mount(s, <ChallengesPage />);
    await w.syncAll(world, ['classes', 'class_sections']);
    await until(shows('No challenges yet.'));
    fireEvent.click(screen.getByRole('button', { name: /New challenge/ }));
    await until(shows('Save challenge'));
    expect([field('Starts').value, field('Ends').value]).toEqual(['10/03/2026', '23/03/2026']);
    expect([field('Target').value, field('Reward (XP)').value]).toEqual(['3', '30']);
    expect(field('Some houses (add houses first)').disabled).toBe(true);
    fireEvent.change(field('Title'), { target: { value: 'Book fortnight' } });
    fireEvent.click(field('Some classes'));
    await until(shows('JSS 1 A'));
    fireEvent.click(field('JSS 1 A'));
    fireEvent.click(screen.getByRole('button', { name: 'Save challenge' }));
    await until(toastSaid(world, 'Challenge created.'));
    await until(shows('Book fortnight'));
    expect(cells('Book fortnight')[1]).toBe('1 class');
    const [held] = await w.serverRecords('school_challenges', s.schoolId);
    expect([held.title, held.metric, held.action, held.endDay, held.audience]).toEqual([
      'Book fortnight',
      'COUNT',
      'BOOK_COMPLETED',
      '2026-03-23',
      { type: 'CLASS', classSections: [SEC], houses: [] },
    ]);
  });

  it("keeps the form on the server's refusal, then edits and deletes", async () => {
    const s = await school([
      challenge('Reading sprint', { startDay: '2026-03-01', endDay: '2026-03-20' }),
    ]);
    const world = w.mount(s, <ChallengesPage />);
    await until(shows('Reading sprint'));
    fireEvent.click(within(row('Reading sprint')).getByRole('button', { name: /Edit/ }));
    await until(shows('Edit challenge'));
    fireEvent.change(field('Target'), { target: { value: '5000' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save challenge' }));
    await until(() => world.toasts.some(([kind]) => kind === 'error'));
    expect(world.toasts.find(([kind]) => kind === 'error')?.[1]).toMatch(/target/i);
    expect(field('Target').value).toBe('5000');
    fireEvent.change(field('Target'), { target: { value: '7' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save challenge' }));
    await until(toastSaid(world, 'Challenge updated.'));
    await until(shows('Books finished: 7 · 2026-03-01 → 2026-03-20'));
    expect(screen.queryByText('Edit challenge')).toBeNull();

    fireEvent.click(within(row('Reading sprint')).getByRole('button', { name: /Delete/ }));
    const question = await screen.findByRole('alertdialog');
    expect(question.textContent).toContain(
      'Delete challenge? “Reading sprint” will be removed. Students who already finished keep their points.',
    );
    fireEvent.click(within(question).getByRole('button', { name: 'Delete' }));
    await until(toastSaid(world, 'Challenge deleted.'));
    await until(shows('No challenges yet.'));
    expect(await w.serverRecords('school_challenges', s.schoolId)).toEqual([]);
  });
});
