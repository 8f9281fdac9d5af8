// @vitest-environment page
import { fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { shows, until } from '@test/support/serverPageWorld';
import { awardsWorld, toastSaid } from './awardsWorld';
import { FactsPage } from './FactsPage';

const suite = pageServerSuite();
const w = awardsWorld(suite);

const row = (text: string) => screen.getByText(text).closest('tr')!;
const cells = (text: string) => [...row(text).querySelectorAll('td')].map((td) => td.textContent);
const listed = (text: string) => () => screen.queryByText(text) !== null;

describe('fact or fiction page', { timeout: 120_000 }, () => {
  it('adds a statement, publishes a waiting one and keeps another to the school', async () => {
    const s = await w.school({
      school_facts: [
        {
          statement: 'Lagos is the capital of Nigeria.',
          isTrue: false,
          explanation: 'Abuja has been since 1991.',
          level: 3,
          isPublished: false,
          isPublic: true,
        },
      ],
    });
    const world = w.mount(s, <FactsPage />);
    await until(listed('Lagos is the capital of Nigeria.'));
    expect(screen.getByText('1 waiting')).toBeTruthy();
    expect(cells('Lagos is the capital of Nigeria.').slice(1, 5)).toEqual([
      'Fiction',
      'Grades 7–9',
      'Waiting',
      'Other schools too',
    ]);

    const add = screen.getByRole('button', { name: 'Add statement' });
    expect(add).toHaveProperty('disabled', true);
    fireEvent.change(screen.getByLabelText('Statement'), {
      target: { value: 'Our school was founded in 1985.' },
    });
    fireEvent.click(add);
    await until(toastSaid(world, 'Statement added.'));
    await until(listed('Our school was founded in 1985.'));
    expect(cells('Our school was founded in 1985.').slice(1, 5)).toEqual([
      'Fact',
      'Everyone',
      'Live',
      'Other schools too',
    ]);
    expect((screen.getByLabelText('Statement') as HTMLInputElement).value).toBe('');

    const lagos = () => row('Lagos is the capital of Nigeria.');
    fireEvent.click(within(lagos()).getByRole('button', { name: 'Publish' }));
    await until(() => cells('Lagos is the capital of Nigeria.')[3] === 'Live');
    expect(screen.queryByText('1 waiting')).toBeNull();
    fireEvent.click(within(lagos()).getByRole('button', { name: 'Keep to school' }));
    await until(() => cells('Lagos is the capital of Nigeria.')[4] === 'This school only');
    expect(cells('Lagos is the capital of Nigeria.')[3]).toBe('Live');
    const held = (await w.serverRecords('school_facts', s.schoolId)).find((f) =>
      f.statement.startsWith('Lagos'),
    );
    expect([held.isPublished, held.isPublic]).toEqual([true, false]);
  });

  it('edits a statement with the form above the list, and deletes one', async () => {
    const s = await w.school({
      school_facts: [
        {
          statement: 'Owls can turn their heads all the way round.',
          isTrue: false,
          isPublished: true,
          isPublic: true,
        },
      ],
    });
    const world = w.mount(s, <FactsPage />);
    const owls = 'Owls can turn their heads all the way round.';
    await until(listed(owls));
    fireEvent.click(within(row(owls)).getByRole('button', { name: /Edit/ }));
    await until(shows('Edit statement'));
    expect((screen.getByLabelText('Statement') as HTMLInputElement).value).toBe(owls);
    fireEvent.change(screen.getByLabelText('Answer'), { target: { value: 'true' } });
    fireEvent.change(screen.getByLabelText('For'), { target: { value: '1' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save changes' }));
    await until(toastSaid(world, 'Statement updated.'));
    await until(() => cells(owls)[1] === 'Fact');
    expect(cells(owls)[2]).toBe('Grades 1–3');
    expect(screen.getByRole('button', { name: 'Add statement' })).toBeTruthy();

    fireEvent.click(within(row(owls)).getByRole('button', { name: /Delete/ }));
    const question = await screen.findByRole('alertdialog');
    expect(question.textContent).toContain(
      `Delete statement? “${owls}” will no longer be shown to students.`,
    );
    fireEvent.click(within(question).getByRole('button', { name: 'Delete' }));
    await until(toastSaid(world, 'Statement deleted.'));
    await until(shows('No statements yet.'));
  });
});
