// @vitest-environment page
// Generating one student's weekly or mid-term report replaces what is there; over a draft the
// teacher typed, the class tab asks first.
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import type { ReactElement } from 'react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { freshPageDb, openPageDb, type HookWorld } from '@test/support/hookHarness';
import { until } from '@test/support/serverPageWorld';
import { ClassMidTermReports } from '../midTerm/ClassMidTermReports';
import { ClassWeeklyReports } from '../weekly/ClassWeeklyReports';
import { ADA, mountClassTab, seedClass } from './classTabWorld';

const suite = devserverSuite();
let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(freshPageDb);
afterEach(() => cleanup());

const NOW = new Date(2026, 9, 7, 10, 0);
const QUESTION = "Replace Ada's draft with a generated report? What you typed will be lost.";

interface Tab {
  store: string;
  page: ReactElement;
  /** The card's button that opens the editor on a student without a report. */
  write: string;
  generation: string;
  /** The attendance key the editor's "Days Present" is stored under. */
  present: string;
}

const TABS: [string, Tab][] = [
  [
    'weekly',
    {
      store: 'weekly_reports',
      page: <ClassWeeklyReports now={() => NOW} />,
      write: 'Edit report of Ada Okon',
      generation: 'AutoGenerateStudentWeeklyReport',
      present: 'daysPresent',
    },
  ],
  [
    'mid-term',
    {
      store: 'mid_term_reports',
      page: <ClassMidTermReports now={() => NOW} />,
      write: 'Write report for Ada Okon',
      generation: 'AutoGenerateStudentMidTermReport',
      present: 'totalDaysPresent',
    },
  ],
];

const toasts = (world: HookWorld, text: string) =>
  world.toasts.filter(([, m]) => m === text).length;
const button = (name: string) => screen.getByRole('button', { name });
const cardShows = (text: string) => () => {
  const found = screen.queryByRole('listitem', { name: 'Ada Okon' });
  return !!found && !!within(found).queryByText(text);
};
const question = () => screen.queryByRole('alertdialog', { name: QUESTION });

async function adasReport(store: string) {
  const { records } = (await suite.server.control('GET', `/records?store=${store}`)) as {
    records: Record<string, unknown>[];
  };
  const mine = records.filter((r) => !r._deleted && r.student === ADA);
  expect(mine).toHaveLength(1);
  return mine[0];
}

describe('generating one student over a typed draft', { timeout: 120_000 }, () => {
  it.each(TABS)(
    'the %s tab asks first: Cancel keeps the draft, confirming replaces it, and an auto-generated report is replaced without asking',
    async (_name, tab) => {
      const seed = await seedClass(suite, tab.store, {
        termDates: { startDate: '2026-09-07', endDate: '2026-12-11' },
      });
      const world = mountClassTab(suite, seed, tab.page, { online: true, as: 'teacher' });

      // The teacher writes Ada's draft by hand.
      await until(() => !!screen.queryByRole('button', { name: tab.write }));
      fireEvent.click(button(tab.write));
      fireEvent.change(screen.getByLabelText('Days Present'), { target: { value: '4' } });
      fireEvent.change(screen.getByLabelText('Teacher Comments'), {
        target: { value: 'Settled in well.' },
      });
      fireEvent.click(button('Save Report'));
      await until(() => toasts(world, 'Report saved') === 1);
      await until(cardShows('Draft'));
      const typed = await adasReport(tab.store);
      expect(typed).toMatchObject({ status: 'DRAFT', teacherComments: 'Settled in well.' });
      expect((typed.behavioralNotes as { attendance: Record<string, unknown> }).attendance).toEqual(
        expect.objectContaining({ [tab.present]: 4 }),
      );

      // Cancel: nothing is sent and the draft stays as typed, here and on the server.
      fireEvent.click(button('Generate report for Ada Okon'));
      await until(() => !!question());
      fireEvent.click(within(question()!).getByRole('button', { name: 'Cancel' }));
      await until(() => !screen.queryByRole('alertdialog'));
      await until(() => !(button('Generate report for Ada Okon') as HTMLButtonElement).disabled);
      expect(await suite.server.requests(tab.generation)).toEqual([]);
      expect(await adasReport(tab.store)).toEqual(typed);
      expect(cardShows('Draft')()).toBe(true);

      // Confirming replaces it with the generated report.
      fireEvent.click(button('Generate report for Ada Okon'));
      await until(() => !!question());
      fireEvent.click(within(question()!).getByRole('button', { name: 'Replace draft' }));
      await until(() => toasts(world, 'Report generated for Ada Okon') === 1);
      expect(await suite.server.requests(tab.generation)).toHaveLength(1);
      expect(await adasReport(tab.store)).toMatchObject({
        id: typed.id,
        status: 'AUTO_GENERATED',
        isAutoGenerated: true,
      });
      await until(cardShows('Auto-Generated'));

      // Over an auto-generated report there is nothing typed to lose: no question. (Were one
      // asked, the generation would wait on it and the second toast would never come.)
      fireEvent.click(button('Generate report for Ada Okon'));
      await until(() => toasts(world, 'Report generated for Ada Okon') === 2);
      expect(screen.queryByRole('alertdialog')).toBeNull();
      expect(await suite.server.requests(tab.generation)).toHaveLength(2);
    },
  );
});
