// @vitest-environment page
import { fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { shows, until } from '@test/support/serverPageWorld';
import { awardsWorld, ID, toastSaid } from './awardsWorld';
import { PrizesPage } from './PrizesPage';

const suite = pageServerSuite();
const w = awardsWorld(suite);

const PRIZE = 'c0ffee000000000000006981';
const row = (text: string) => screen.getByText(text).closest('tr')!;
const cells = (text: string) => [...row(text).querySelectorAll('td')].map((td) => td.textContent);
// The shop's row of a prize, or none while the shop's own read has not drawn its table (the
// requests below, read apart, may be drawn first and name the same prize).
const shopCells = (title: string) => {
  const shop = screen
    .queryAllByRole('table')
    .find((t) => within(t).queryByRole('columnheader', { name: 'Left' }));
  const row = shop ? within(shop).queryByText(title)?.closest('tr') : null;
  return row ? [...row.querySelectorAll('td')].map((td) => td.textContent) : [];
};
const requests = () => screen.getByRole('region', { name: 'Requests' });

describe('prizes page', { timeout: 120_000 }, () => {
  it('adds a prize from the defaults and shows it in the shop', async () => {
    const s = await w.school();
    const world = w.mount(s, <PrizesPage />);
    await until(shows('No prizes yet.'));
    fireEvent.click(screen.getByRole('button', { name: /New prize/ }));
    await until(shows('Save prize'));
    fireEvent.change(screen.getByLabelText('Name'), {
      target: { value: 'Lunch with the principal' },
    });
    fireEvent.click(screen.getByLabelText('Show in the shop'));
    fireEvent.click(screen.getByRole('button', { name: 'Save prize' }));
    await until(toastSaid(world, 'Prize added.'));
    await until(() => screen.queryByText('Lunch with the principal') !== null);
    expect(cells('Lunch with the principal').slice(0, 5)).toEqual([
      'Lunch with the principalHidden',
      '200',
      'No limit',
      '0',
      '0',
    ]);
    const [held] = await w.serverRecords('shop_prizes', s.schoolId);
    expect([held.cost, held.stock, held.maxPerStudent, held.isActive]).toEqual([
      200,
      null,
      1,
      false,
    ]);
  });

  it('cancels a request and gives the coins back, and marks another collected', async () => {
    const s = await w.school({
      shop_prizes: [
        { id: PRIZE, title: 'Front seat', cost: 150, stock: 5, maxPerStudent: 1, isActive: true },
      ],
    });
    await suite.server.control('POST', '/engagement/member', { studentId: ID.ada, coins: 0 });
    for (const student of [ID.ada, ID.bola])
      await suite.server.control('POST', '/engagement/prize-request', {
        prizeId: PRIZE,
        studentId: student,
      });
    const world = w.mount(s, <PrizesPage />);
    await until(() => screen.queryByText('Ada Obi') !== null);
    expect(within(requests()).getByRole('button', { name: 'Waiting' })).toHaveProperty(
      'ariaPressed',
      'true',
    );
    await until(() => shopCells('Front seat')[3] === '2');

    fireEvent.click(within(row('Ada Obi')).getByRole('button', { name: /Cancel/ }));
    const question = await screen.findByRole('alertdialog');
    expect(question.textContent).toContain('Cancel request? Ada Obi gets their 150 coins back.');
    fireEvent.click(within(question).getByRole('button', { name: 'Cancel request' }));
    await until(toastSaid(world, 'Cancelled — 150 coins returned to Ada Obi.'));
    await until(() => screen.queryByText('Ada Obi') === null);
    const [member] = (await w.serverRecords('engagement_members', s.schoolId)).filter(
      (m) => m.student === ID.ada,
    );
    expect(member.coins).toBe(150);

    fireEvent.click(within(row('Bola Ade')).getByRole('button', { name: /Mark collected/ }));
    await until(toastSaid(world, 'Marked collected by Bola Ade.'));
    await until(shows('Nothing here.'));
    await until(() => shopCells('Front seat')[3] === '0' && shopCells('Front seat')[4] === '1');

    fireEvent.click(within(requests()).getByRole('button', { name: 'Cancelled' }));
    await until(() => screen.queryByText('Ada Obi') !== null);
    expect(within(row('Ada Obi')).queryByRole('button', { name: /Mark collected/ })).toBeNull();
  });
});
