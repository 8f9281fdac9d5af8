// @vitest-environment page
// The class's "Personal Development Section" against the devserver, as the class teacher sees
// it: five students of whom four have a terminal report, ratings given to several at once,
// attendance set by hand, and one save of the changed reports.
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { DB } from '@/db';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { freshPageDb, openPageDb, type HookWorld } from '@test/support/hookHarness';
import { shows, until } from '@test/support/serverPageWorld';
import { mountClassTab, seedClass, type Seeded } from '../classTab/classTabWorld';
import { NO_CURRENT_TERM, PersonalDevelopmentPage } from './PersonalDevelopmentPage';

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

const CLASS = 'c0000000000000000000000a';
const SEC = 'a0000000000000000000000a';
const TERM = 'd0000000000000000000000a';
const SESSION = 'd0000000000000000000000b';
const TEACHER = 'e0000000000000000000000a';
const PUPILS = [
  ['50000000000000000000000a', 'Ada', 'Okon'],
  ['50000000000000000000000b', 'Bola', 'Ojo'],
  ['50000000000000000000000c', 'Chidi', 'Eze'],
  ['50000000000000000000000d', 'Dayo', 'Ade'],
  ['50000000000000000000000e', 'Émeka', 'Nwosu'],
] as const;
const reportId = (i: number) => `1000000000000000000000${i}a`;
const FULL = {
  affectiveAreas: {
    attentiveness: 4,
    attitude: 4,
    cooperation: 4,
    honesty: 4,
    leadershipSkills: 4,
    neatness: 2,
    politeness: 4,
    punctuality: 4,
    respect: 4,
    verbalFluency: 4,
  },
  psychomotorSkills: {
    craftSkills: 3,
    dance: 3,
    drama: 3,
    drawing: 3,
    handwriting: 3,
    musicalSkills: 3,
    physicalFitness: 3,
  },
  cognitiveSkills: { problemSolving: 5, criticalThinking: 5, creativity: 5 },
};
// Ada is fully rated, Bola and Chidi partly (neatness 2 and 5), Dayo not at all; Émeka has no
// report.
const RATINGS: Record<string, unknown>[] = [
  FULL,
  { affectiveAreas: { neatness: 2 } },
  { affectiveAreas: { neatness: 5 } },
  { attendance: { attendance: 60, daysPresent: 50, daysAbsent: 10 } },
];

async function seed(): Promise<Seeded> {
  const seeded = await suite.server.seed({
    teachers: [
      {
        id: TEACHER,
        email: 'grace@school.test',
        firstName: 'Grace',
        lastName: 'Eze',
        class: SEC,
        classSectionId: SEC,
      },
    ],
    records: {
      sessions: [{ id: SESSION, year: 2026, currentTerm: 0, terms: [TERM] }],
      terms: [
        { id: TERM, name: 'First Term', session: SESSION, start: '2026-09-07', end: '2026-12-11' },
      ],
      classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC] }],
      class_sections: [
        {
          id: SEC,
          class: CLASS,
          section: 'A',
          classTeacher: TEACHER,
          students: PUPILS.map((p) => p[0]),
        },
      ],
      students: PUPILS.map(([id, firstName, lastName]) => ({
        id,
        firstName,
        lastName,
        class: SEC,
      })),
      terminal_reports: RATINGS.map((extra, i) => ({
        id: reportId(i),
        student: PUPILS[i][0],
        class: SEC,
        term: TERM,
        status: 'AUTO_GENERATED',
        ...extra,
      })),
    },
  });
  const schoolId = seeded.school.id;
  await DB.put(
    'schools',
    {
      id: schoolId,
      name: 'Hill Top School',
      email: 'admin@school.test',
      sessionId: SESSION,
    } as never,
    { queue: false },
  );
  await DB.put('sessions', { id: SESSION, schoolId, year: 2026, currentTerm: 0 } as never, {
    queue: false,
  });
  await DB.put(
    'terms',
    {
      id: TERM,
      schoolId,
      sessionId: SESSION,
      name: 'First Term',
      start: '2026-09-07',
      end: '2026-12-11',
    } as never,
    { queue: false },
  );
  await DB.put('classes', { id: CLASS, schoolId, name: 'JSS 1' } as never, { queue: false });
  await DB.put(
    'class_sections',
    { id: SEC, schoolId, classId: CLASS, section: 'A', classTeacherId: TEACHER } as never,
    { queue: false },
  );
  for (const [i, [id, firstName, lastName]] of PUPILS.entries())
    await DB.put(
      'students',
      { id, firstName, lastName, studentId: `S-${i}`, schoolId, classId: SEC } as never,
      { queue: false },
    );
  return { adminToken: seeded.school.token, teacherToken: seeded.teachers[0].token, schoolId };
}

async function mount(): Promise<HookWorld> {
  const world = mountClassTab(suite, await seed(), <PersonalDevelopmentPage />, {
    online: true,
    as: 'teacher',
  });
  await until(() => screen.queryAllByRole('listitem').length === PUPILS.length);
  return world;
}

const student = (name: string) => screen.getByRole('listitem', { name });
const tickOf = (name: string) => screen.getByLabelText(`Tick ${name}`) as HTMLInputElement;
const traitRow = (trait: string) => screen.getByRole('row', { name: trait });
const pressed = (trait: string) =>
  within(traitRow(trait))
    .getAllByRole('button')
    .filter((b) => b.getAttribute('aria-pressed') === 'true')
    .map((b) => b.textContent);
const filterButton = (label: string) =>
  within(screen.getByRole('group', { name: 'Rating state' })).getByRole('button', {
    name: new RegExp(`^${label} `),
  });
const toasted = (world: HookWorld, text: string) => () => world.toasts.some(([, m]) => m === text);

describe('the personal development tab', () => {
  it('says there is no current term once everything is read, rather than to wait', async () => {
    const seeded = await seedClass(suite, 'terminal_reports', { session: false });
    mountClassTab(suite, seeded, <PersonalDevelopmentPage />, { online: true, as: 'teacher' });
    await until(shows(NO_CURRENT_TERM));
    expect(shows("Term details aren't loaded yet")()).toBe(false);
  });

  it('counts the rating states and keeps a student without a report out of the ticks', async () => {
    await mount();
    expect(shows('Personal Development · JSS 1 Section A')()).toBe(true);
    expect(
      ['All', 'Not rated', 'Partly rated', 'Rated'].map((l) => filterButton(l).textContent),
    ).toEqual(['All 5', 'Not rated 1', 'Partly rated 2', 'Rated 1']);
    expect(within(student('Ada Okon')).getByText('Done')).toBeTruthy();
    expect(within(student('Bola Ojo')).getByText('1 of 20 rated')).toBeTruthy();
    expect(within(student('Émeka Nwosu')).getByText('No terminal report yet')).toBeTruthy();
    expect(tickOf('Émeka Nwosu').disabled).toBe(true);
    fireEvent.click(filterButton('Not rated'));
    expect(screen.getAllByRole('listitem').map((li) => li.getAttribute('aria-label'))).toEqual([
      'Dayo Ade',
    ]);
    fireEvent.click(filterButton('All'));
    // Searching ignores case and accents.
    fireEvent.change(screen.getByLabelText('Search students'), { target: { value: 'emeka' } });
    expect(screen.getAllByRole('listitem')).toHaveLength(1);
  });

  it('rates three at once, resets, and saves the three changed in one call', async () => {
    const world = await mount();
    expect(shows('Pick a student')()).toBe(true);
    for (const name of ['Ada Okon', 'Bola Ojo', 'Chidi Eze']) fireEvent.click(tickOf(name));
    expect(shows('3 students')()).toBe(true);
    expect(shows('3 ticked')()).toBe(true);
    // Neatness 2, 2 and 5: no button is chosen.
    expect(pressed('Neatness')).toEqual([]);
    fireEvent.click(within(traitRow('Neatness')).getByRole('button', { name: '3' }));
    expect(pressed('Neatness')).toEqual(['3']);
    for (const name of ['Ada Okon', 'Bola Ojo', 'Chidi Eze'])
      expect(within(student(name)).getByText('Unsaved')).toBeTruthy();
    expect(screen.getByRole('button', { name: /Save 3 changed/ })).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: /Reset/ }));
    expect(pressed('Neatness')).toEqual([]);
    expect(screen.queryByText('Unsaved')).toBeNull();

    fireEvent.click(within(traitRow('Neatness')).getByRole('button', { name: '3' }));
    fireEvent.click(within(traitRow('Sports participation')).getByRole('button', { name: 'Good' }));
    fireEvent.click(screen.getByRole('button', { name: /Save 3 changed/ }));
    await until(toasted(world, 'Personal development saved for 3 students'));
    const sent = await suite.server.requests('ModifyTerminalReports');
    expect(sent).toHaveLength(1);
    const reports = (sent[0].variables as { input: { reports: Record<string, unknown>[] } }).input
      .reports;
    expect(reports.map((r) => r.id).sort()).toEqual([reportId(0), reportId(1), reportId(2)]);
    expect(JSON.stringify(reports)).not.toContain('__typename');
    const stored = (
      await suite.server.control<{
        records: Array<{
          id: string;
          affectiveAreas?: { neatness?: number };
          extracurricularActivities?: { sportsParticipation?: string };
        }>;
      }>('GET', '/records?store=terminal_reports')
    ).records;
    expect(
      stored.map((r) => [
        r.id,
        r.affectiveAreas?.neatness,
        r.extracurricularActivities?.sportsParticipation,
      ]),
    ).toContainEqual([reportId(2), 3, 'good']);
    await until(() => !!screen.queryByRole('button', { name: /Saved/ }));
    expect(screen.queryByText('Unsaved')).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: /Saved/ }));
    await until(toasted(world, 'No changes made to save'));
    expect(await suite.server.requests('ModifyTerminalReports')).toHaveLength(1);
  });

  it('refuses attendance out of bounds and keeps an accepted value', async () => {
    const world = await mount();
    const enter = (label: string, value: string) => {
      const box = screen.getByLabelText(label) as HTMLInputElement;
      fireEvent.change(box, { target: { value } });
      fireEvent.blur(box);
      return box;
    };
    // Chidi has no total yet: days present needs one first.
    fireEvent.click(within(student('Chidi Eze')).getByRole('button', { name: 'Chidi Eze' }));
    fireEvent.change(screen.getByLabelText('Change Type'), { target: { value: 'MANUAL' } });
    expect((screen.getByLabelText('Total Attendance') as HTMLInputElement).value).toBe('40');
    enter('Days Present', '5');
    await until(toasted(world, 'Enter total attendance first'));

    fireEvent.click(within(student('Dayo Ade')).getByRole('button', { name: 'Dayo Ade' }));
    fireEvent.change(screen.getByLabelText('Change Type'), { target: { value: 'MANUAL' } });
    expect(enter('Total Attendance', '35').value).toBe('60');
    await until(toasted(world, "Total attendance can't be less than 40"));
    enter('Total Attendance', '70');
    await until(toasted(world, "Total attendance can't be more than 69, the term's school days."));
    enter('Days Present', '61');
    await until(
      toasted(world, "Days present can't be more than the total attendance - 60 for this term"),
    );
    enter('Days Present', '-1');
    await until(toasted(world, "Days present can't be less than 0"));
    expect(screen.queryByText('Unsaved')).toBeNull();
    enter('Days Present', '58');
    await until(() => !!within(student('Dayo Ade')).queryByText('Unsaved'));
  });

  it('says a save could not reach the server, and keeps the change', async () => {
    const world = await mount();
    fireEvent.click(within(student('Bola Ojo')).getByRole('button', { name: 'Bola Ojo' }));
    expect(shows('1 of 20 traits rated')()).toBe(true);
    fireEvent.click(within(traitRow('Honesty')).getByRole('button', { name: '4' }));
    await suite.server.control('POST', '/fail', { operation: 'ModifyTerminalReports', drop: true });
    fireEvent.click(screen.getByRole('button', { name: /Save 1 changed/ }));
    await until(toasted(world, 'Could not save. Check your internet connection and try again'));
    expect(within(student('Bola Ojo')).getByText('Unsaved')).toBeTruthy();
  });
});
