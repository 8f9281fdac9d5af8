// @vitest-environment page
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { shows, until } from '@test/support/serverPageWorld';
import { awardsWorld, ID, type School } from './awardsWorld';
import { AddHouseForm } from '../engagement/AddHouseForm';
import { HousesPage } from './HousesPage';

const suite = pageServerSuite();
const w = awardsWorld(suite);

/** Ada and Bola in Red (written in other capitals), Chidi in Blue, with their XP. */
async function school(houses: { id: string; name: string; color: string }[]): Promise<School> {
  const seeded = await suite.server.seed({
    school: {
      email: 'office@school.test',
      password: 'adminpass',
      name: 'Hill Top',
      session: ID.session,
      sessionId: ID.session,
      houses,
    },
    records: {
      sessions: [{ id: ID.session, year: 2025, currentTerm: 0, terms: [ID.term] }],
      terms: [{ id: ID.term, session: ID.session, name: 'Second Term' }],
      students: [
        { id: ID.ada, firstName: 'Ada', lastName: 'Obi', studentId: 'S1', house: 'RED' },
        { id: ID.bola, firstName: 'Bola', lastName: 'Ade', studentId: 'S2', house: 'red' },
        { id: ID.chidi, firstName: 'Chidi', lastName: 'Eze', studentId: 'S3', house: 'Blue' },
      ],
    },
  });
  for (const [student, xp] of [
    [ID.ada, 100],
    [ID.bola, 50],
    [ID.chidi, 40],
  ] as const)
    await suite.server.control('POST', '/engagement/member', { studentId: student, xp });
  return { schoolId: seeded.school.id, admin: seeded.school.token };
}

const HOUSES = [
  { id: 'red', name: 'Red', color: '#dc2626' },
  { id: 'blue', name: 'Blue', color: '#2563eb' },
];

const cupRow = (name: string) =>
  within(screen.getAllByRole('table')[0]).getByText(name, { selector: 'td span' }).closest('tr')!;
const cells = (tr: Element) =>
  [...tr.querySelectorAll('td')].slice(0, 6).map((td) => td.textContent);
const input = (label: string) => screen.getByLabelText(label) as HTMLInputElement;

describe('houses page', { timeout: 120_000 }, () => {
  it("gives house points: a loss takes the total below the members' XP", async () => {
    const s = await school(HOUSES);
    await suite.server.control('POST', '/engagement/house-points', {
      schoolId: s.schoolId,
      houseId: 'red',
      amount: -5,
      reason: 'Disciplinary record',
      source: 'DISCIPLINARY',
    });
    const world = w.mount(s, <HousesPage />);
    await until(shows('House Cup — this term'));
    await until(() => screen.queryAllByRole('row').length > 2);
    expect(cells(cupRow('Red'))).toEqual(['1', 'Red', '2', '150', '-5', '145']);
    expect(cells(cupRow('Blue'))).toEqual(['2', 'Blue', '1', '40', '0', '40']);

    fireEvent.click(within(cupRow('Red')).getByRole('button', { name: /Give points/ }));
    await until(shows('House points for Red'));
    const panel = screen.getByRole('region', { name: 'House points for Red' });
    await until(() => within(panel).queryByText('Disciplinary record') !== null);
    const automatic = within(panel).getByText('Disciplinary record').closest('tr')!;
    expect(within(automatic).getByText('automatic')).toBeTruthy();
    expect(input('Points (−50 to 50)').value).toBe('10');
    const save = within(panel).getByRole('button', { name: 'Save house points' });
    fireEvent.change(input('Reason'), { target: { value: '   ' } });
    expect(save).toHaveProperty('disabled', true);

    fireEvent.change(input('Points (−50 to 50)'), { target: { value: '-20' } });
    fireEvent.change(input('Reason'), { target: { value: 'Litter after the match' } });
    expect(save).toHaveProperty('disabled', false);
    fireEvent.click(save);
    await until(() => world.toasts.some(([, text]) => text === 'House points saved.'));
    await until(() => cells(cupRow('Red'))[4] === '-25');
    // The house's total falls below its members' XP.
    expect(cells(cupRow('Red'))).toEqual(['1', 'Red', '2', '150', '-25', '125']);
    expect([input('Points (−50 to 50)').value, input('Reason').value]).toEqual(['10', '']);
    await until(() => within(panel).queryByText('Litter after the match') !== null);
    const given = within(panel).getByText('Litter after the match').closest('tr')!;
    expect(within(given).getByText('-20')).toBeTruthy();
  });

  it('adds and removes houses, and says when there are none', async () => {
    const s = await school([]);
    const world = w.mount(s, <HousesPage />);
    await until(shows('No houses yet. Add one below.'));
    const add = screen.getByRole('button', { name: 'Add house' });
    expect(add).toHaveProperty('disabled', true);
    fireEvent.change(input('Name'), { target: { value: 'Red' } });
    fireEvent.change(input('Motto (optional)'), { target: { value: 'Bold' } });
    fireEvent.click(add);
    await until(() => world.toasts.some(([, text]) => text === 'Added Red.'));
    await until(() => screen.queryAllByRole('row').length > 1);
    expect(cells(cupRow('Red'))).toEqual(['1', 'Red', '2', '150', '0', '150']);
    expect(input('Name').value).toBe('');

    // The server refuses a second house of the same name; the form keeps what was typed.
    fireEvent.change(input('Name'), { target: { value: 'red' } });
    fireEvent.click(add);
    await until(() => world.toasts.some(([kind]) => kind === 'error'));
    expect(input('Name').value).toBe('red');

    fireEvent.click(within(cupRow('Red')).getByRole('button', { name: /Remove/ }));
    const question = await screen.findByRole('alertdialog');
    expect(question.textContent).toContain(
      'Remove house? Red will be removed from the House Cup. Students keep their own points.',
    );
    fireEvent.click(within(question).getByRole('button', { name: 'Remove' }));
    await until(() => world.toasts.some(([, text]) => text === 'Removed Red.'));
    await until(shows('No houses yet. Add one below.'));
  });

  it('offers no house to add while the school is not known, as the server needs it', async () => {
    const s = await school([]);
    w.mount(s, <AddHouseForm schoolId={null} onAdded={() => undefined} />);
    fireEvent.change(input('Name'), { target: { value: 'Red' } });
    expect(screen.getByRole('button', { name: 'Add house' })).toHaveProperty('disabled', true);
    cleanup();
    w.mount(s, <AddHouseForm schoolId={s.schoolId} onAdded={() => undefined} />);
    fireEvent.change(input('Name'), { target: { value: 'Red' } });
    expect(screen.getByRole('button', { name: 'Add house' })).toHaveProperty('disabled', false);
  });
});
