// @vitest-environment page
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { DB } from '@/db';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { freshPageDb, openPageDb, type HookWorld } from '@test/support/hookHarness';
import { shows, until } from '@test/support/serverPageWorld';
import { NO_CLASS_TEACHER } from './useClassReportActions';
import { ClassWeeklyReports, NO_TERM } from './ClassWeeklyReports';

import {
  SEC,
  TERM,
  TEACHER,
  ADA,
  BOLA,
  mountClassTab,
  seedClass as seedTab,
  type Seeded,
} from '../classTab/classTabWorld';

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

// A Wednesday; its week runs from Monday 5 October.
const NOW = new Date(2026, 9, 7, 10, 0);
const MONDAY_MS = new Date(2026, 9, 5).getTime();
const WEEK = '2026-10-05';

const seedClass = (opts?: Parameters<typeof seedTab>[2]) => seedTab(suite, 'weekly_reports', opts);
const mount = (seed: Seeded, how: { online: boolean; as: 'admin' | 'teacher' }) =>
  mountClassTab(suite, seed, <ClassWeeklyReports now={() => NOW} />, how);

const toasted = (world: HookWorld, text: string) => () => world.toasts.some(([, m]) => m === text);
const button = (name: string) => screen.getByRole('button', { name });
const card = (name: string) => screen.getByRole('listitem', { name });
/** Whether the student's card shows the text (false while the card is not drawn yet). */
const cardShows = (name: string, text: string) => () => {
  const found = screen.queryByRole('listitem', { name });
  return !!found && !!within(found).queryByText(text);
};
const classReads = () => suite.server.requests('GetClassWeeklyReports');
const weekRows = async (student: string) =>
  (
    (await DB.getByField('weekly_reports', 'student_id', student)) as Record<string, unknown>[]
  ).filter((r) => String(r.weekStart).startsWith(WEEK));
const unsent = async () =>
  (await DB._getDb()!.select(
    "SELECT record_id, operation FROM sync_log WHERE store_name = 'weekly_reports' AND status != 'synced'",
  )) as { record_id: string; operation: string }[];
const serverReports = async () =>
  (
    (await suite.server.control('GET', '/records?store=weekly_reports')) as {
      records: Record<string, unknown>[];
    }
  ).records.filter((r) => !r._deleted);

describe('the class tab of weekly reports', { timeout: 120_000 }, () => {
  it('fetches an empty week once, again only on "Refresh", and generates the class on the server', async () => {
    const seed = await seedClass();
    const world = mount(seed, { online: true, as: 'admin' });
    await until(shows('Week of 05 Oct 2026 – 09 Oct 2026'));
    await until(async () => (await classReads()).length === 1);
    expect((await classReads())[0].variables).toEqual({
      input: { class: SEC, term: TERM, weekStart: WEEK, limit: 200 },
    });
    expect(within(card('Ada Okon')).getByText('No report this week')).toBeTruthy();
    expect(shows('2 of 2 students')()).toBe(true);

    fireEvent.click(button('Next week'));
    await until(shows('Week of 12 Oct 2026 – 16 Oct 2026'));
    await until(async () => (await classReads()).length === 2);
    fireEvent.click(button('Previous week'));
    await until(shows('Week of 05 Oct 2026 – 09 Oct 2026'));
    await until(() => screen.queryAllByText('No report this week').length === 2);
    fireEvent.click(screen.getByRole('button', { name: /Refresh/ }));
    await until(toasted(world, 'Fetching reports…'));
    await until(() => !shows('Fetching…')());
    // Going back to a week already fetched asked nothing; "Refresh" asked once more.
    expect(
      (await classReads()).map(
        (r) => (r.variables as { input: { weekStart: string } }).input.weekStart,
      ),
    ).toEqual([WEEK, '2026-10-12', WEEK]);

    fireEvent.click(button('Auto-Generate All'));
    await until(toasted(world, 'Generated 2 report(s), skipped 0'));
    await until(() => screen.queryAllByText('No report this week').length === 0);
    expect(await serverReports()).toHaveLength(2);
    expect(shows('Auto-Generated')()).toBe(true);
    // The week's attendance says it is out of the school week, not of the days recorded.
    const days = within(card('Ada Okon')).getByText(/^0 \/5 days/);
    expect(days.textContent).toBe("0 /5 daysOut of the week's school days (Monday to Friday)");
  });

  it('makes one local draft per student and week offline, and generating online leaves one report', async () => {
    const seed = await seedClass();
    const offline = mount(seed, { online: false, as: 'admin' });
    await until(shows('No report this week'));
    fireEvent.click(button('Generate report for Ada Okon'));
    await until(toasted(offline, 'Report generated for Ada Okon'));
    expect(offline.toasts.map(([, m]) => m)).toContain(
      'Draft created locally — will auto-generate when online',
    );
    const draftId = `local_${ADA}_${MONDAY_MS}`;
    expect(await DB.get('weekly_reports', draftId)).toMatchObject({
      status: 'DRAFT',
      isDirty: 1,
      classId: SEC,
      teacherId: TEACHER,
      termId: TERM,
      weekEnd: '2026-10-09',
      behavioralNotes: {
        attendance: { daysPresent: 0, totalSchoolDays: 5 },
        conduct: 'SATISFACTORY',
        behavioralPoints: 100,
      },
    });
    await until(cardShows('Ada Okon', 'Draft'));

    // A second offline generation makes nothing and says why.
    fireEvent.click(button('Generate report for Ada Okon'));
    await until(
      toasted(offline, 'Generating needs a connection. Edit the existing report instead.'),
    );
    expect(offline.toasts.filter(([, m]) => m === 'Report generated for Ada Okon')).toHaveLength(1);

    // Saving offline keeps the draft's id.
    fireEvent.click(button('Edit report of Ada Okon'));
    fireEvent.change(screen.getByLabelText('Teacher Comments'), {
      target: { value: 'Settled in well.' },
    });
    fireEvent.change(screen.getByLabelText('Save as'), { target: { value: 'SUBMITTED' } });
    fireEvent.click(button('Save Report'));
    await until(toasted(offline, 'Report saved'));
    expect(offline.toasts.map(([, m]) => m)).toContain('Saved locally — will sync when online');
    expect((await weekRows(ADA)).map((r) => r.id)).toEqual([draftId]);
    expect(await DB.get('weekly_reports', draftId)).toMatchObject({
      status: 'SUBMITTED',
      teacherComments: 'Settled in well.',
    });
    expect(shows('“Settled in well.”')()).toBe(true);
    cleanup();

    const online = mount(seed, { online: true, as: 'admin' });
    await until(cardShows('Ada Okon', 'Submitted'));
    fireEvent.click(button('Generate report for Ada Okon'));
    await until(toasted(online, 'Report generated for Ada Okon'));
    const rows = await weekRows(ADA);
    expect(rows).toHaveLength(1);
    expect(rows[0].id).toMatch(/^[0-9a-f]{24}$/);
    expect(await unsent()).toEqual([]);
  });

  it('creates a report from the class editor online, after refusing points over 100', async () => {
    const seed = await seedClass();
    const world = mount(seed, { online: true, as: 'admin' });
    await until(async () => (await classReads()).length === 1);
    await until(() => screen.queryAllByText('No report this week').length === 2);
    fireEvent.click(button('Edit report of Bola Ojo'));
    expect(shows('No subjects recorded. Auto-generate to populate from grades.')()).toBe(true);
    fireEvent.change(screen.getByLabelText('Behavioral Points'), { target: { value: '150' } });
    fireEvent.click(button('Save Report'));
    expect(screen.getByRole('alert').textContent).toBe('Behavioral points must be from 0 to 100.');

    fireEvent.change(screen.getByLabelText('Behavioral Points'), { target: { value: '90' } });
    const strength = screen.getByLabelText('New strengths item');
    fireEvent.change(strength, { target: { value: '  Reading  ' } });
    fireEvent.keyDown(strength, { key: 'Enter' });
    fireEvent.change(strength, { target: { value: '   ' } });
    fireEvent.keyDown(strength, { key: 'Enter' });
    fireEvent.change(screen.getByLabelText('Teacher Comments'), { target: { value: 'Good week' } });
    expect(shows('9/2000')()).toBe(true);
    fireEvent.change(screen.getByLabelText('Overall Performance'), { target: { value: 'GOOD' } });
    fireEvent.change(screen.getByLabelText('Save as'), { target: { value: 'SUBMITTED' } });
    fireEvent.click(button('Save Report'));
    await until(toasted(world, 'Report saved'));

    const [onServer] = await serverReports();
    expect(onServer).toMatchObject({
      student: BOLA,
      status: 'SUBMITTED',
      teacherComments: 'Good week',
      strengths: ['Reading'],
      overallPerformance: 'GOOD',
      weekStart: WEEK,
      behavioralNotes: { behavioralPoints: 90, conduct: 'SATISFACTORY' },
    });
    expect(await DB.get('weekly_reports', onServer.id)).toMatchObject({ isDirty: 0 });
    await until(cardShows('Bola Ojo', 'Submitted'));
    // The rating reads as words on the card, never as its stored code.
    expect(cardShows('Bola Ojo', 'Good')()).toBe(true);
    expect(cardShows('Bola Ojo', 'GOOD')()).toBe(false);

    // A submitted report cannot be deleted; a generated one can, after asking.
    expect(screen.queryByRole('button', { name: 'Delete report of Bola Ojo' })).toBeNull();
    fireEvent.click(button('Generate report for Ada Okon'));
    await until(toasted(world, 'Report generated for Ada Okon'));
    fireEvent.click(button('Delete report of Ada Okon'));
    const dialog = screen.getByRole('dialog', { name: 'Delete Report?' });
    expect(
      within(dialog).getByText('Delete the report for Ada Okon? This cannot be undone.'),
    ).toBeTruthy();
    fireEvent.click(within(dialog).getByRole('button', { name: 'Delete' }));
    await until(toasted(world, 'Report deleted'));
    expect((await serverReports()).map((r) => r.student)).toEqual([BOLA]);
    expect(await weekRows(ADA)).toEqual([]);
  });

  it('keeps an acknowledged report from the teacher, not from the administrator', async () => {
    const seed = await seedClass({
      reports: [
        {
          id: '10000000000000000000000a',
          student: ADA,
          class: SEC,
          term: TERM,
          teacher: TEACHER,
          weekStart: WEEK,
          weekEnd: '2026-10-09',
          status: 'ACKNOWLEDGED',
          teacherComments: 'Signed off.',
        },
      ],
    });
    const teacherWorld = mount(seed, { online: true, as: 'teacher' });
    await until(cardShows('Ada Okon', 'Acknowledged · admin only'));
    expect(screen.queryByRole('button', { name: 'Generate report for Ada Okon' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Edit report of Ada Okon' })).toBeNull();
    expect(within(card('Ada Okon')).getByText('Acknowledged · admin only').title).toBe(
      'Only the school admin can change an acknowledged report.',
    );
    fireEvent.click(screen.getByRole('button', { name: 'Generate report for Bola Ojo' }));
    await until(toasted(teacherWorld, 'Report generated for Bola Ojo'));
    await until(cardShows('Bola Ojo', 'Auto-Generated'));
    cleanup();

    mount(seed, { online: true, as: 'admin' });
    await until(cardShows('Ada Okon', 'Acknowledged'));
    fireEvent.click(button('Edit report of Ada Okon'));
    expect((screen.getByLabelText('Teacher Comments') as HTMLTextAreaElement).value).toBe(
      'Signed off.',
    );
  });

  it('stops every generation and save when the class has no class teacher', async () => {
    const seed = await seedClass({ classTeacher: false });
    const world = mount(seed, { online: false, as: 'admin' });
    await until(() => screen.queryAllByText('No report this week').length === 2);
    fireEvent.click(button('Generate report for Ada Okon'));
    await until(toasted(world, NO_CLASS_TEACHER));
    fireEvent.click(button('Auto-Generate All'));
    await until(() => world.toasts.filter(([, m]) => m === NO_CLASS_TEACHER).length === 2);
    fireEvent.click(button('Edit report of Bola Ojo'));
    fireEvent.click(button('Save Report'));
    await until(() => world.toasts.filter(([, m]) => m === NO_CLASS_TEACHER).length === 3);
    expect(await weekRows(ADA)).toEqual([]);
    expect(await weekRows(BOLA)).toEqual([]);
  });

  it.each(['admin', 'teacher'] as const)(
    'on the %s page of a school without a current term, says so and offers nothing to generate for the class',
    async (as) => {
      mount(await seedClass({ session: false }), { online: true, as });
      await until(shows(NO_TERM));
      // The week's roll still shows.
      expect(within(card('Ada Okon')).getByText('No report this week')).toBeTruthy();
      const generateAll = button('Auto-Generate All') as HTMLButtonElement;
      expect(generateAll.disabled).toBe(true);
      expect(generateAll.title).toBe(NO_TERM);
      expect(generateAll.getAttribute('aria-busy')).toBe('false');
      // Nor for one student: neither generated nor written by hand, and the buttons say why.
      for (const name of ['Generate report for Ada Okon', 'Edit report of Ada Okon']) {
        const one = within(card('Ada Okon')).getByRole('button', { name }) as HTMLButtonElement;
        expect([one.disabled, one.title]).toEqual([true, NO_TERM]);
      }
    },
  );
});
